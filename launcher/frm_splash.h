#pragma once

#include "launcher/window_parts.h"

#include <QPointer>
#include <QString>
#include <functional>

class QFrame;
class QLabel;
class frmContents;
class frmVideo;

namespace launcher {
class PictureWindow;
}

// The start window: one picture with five option words in its bottom band and an invisible option
// area over each word. At load it decides which options apply (video beside the program, running
// from an installed folder, a copy already installed); the others are disabled and their words
// hidden under black covers. Closing it (Enter, Run from CD, a click on the picture, a typed
// character) shows the catalogue; Install to disk and Exit end the program without showing it.
class frmSplash : public launcher::InfoForm {
    Q_OBJECT
public:
    frmSplash(frmContents &contents, frmVideo &video, QObject *parent = nullptr);
    ~frmSplash() override;

    // The bare name of the welcome video, looked for in the program's own folder.
    static QString VideoFileName();
    // The installer, a bare name resolved against the current folder.
    static QString InstallerFileName() { return QStringLiteral("Setup.exe"); }
    // The folder an installed copy lies in, below the user's data folder. A program started from
    // it passes RunsInstalled.
    static QString InstalledProgramFolder();
    // Where an installed copy of the program lies: the program in the installation folder.
    static QString DefaultInstalledProgramPath();

    // The file whose existence means a copy is already installed. Tests point it elsewhere.
    QString InstalledProgramPath = DefaultInstalledProgramPath();
    // Asks the desktop to open a file; false when it could not be started. Replaceable so that
    // tests can watch it without starting anything.
    std::function<bool(const QString &path)> OpenFile;
    // Leaves the program's event loop at once, without closing the windows one by one.
    std::function<void()> EndProgram;

    // The installed-folder test on a program folder: "Program" anywhere, case-sensitive.
    static bool RunsInstalled(const QString &programFolder);
    bool IsProgramInstalled() const;

    void Form_Click();
    void Form_KeyPress(const QString &text);
    void lblEnter_Click();
    void lblRunFromCD_Click();
    void lblWelcomeVideo_Click();
    void lblInstallToDisk_Click();
    void lblExit_Click();

    // The controls while the window is loaded (null otherwise). The client is the 794 x 595
    // picture inside the window's border.
    QWidget *Client() const;
    QLabel *lblInstallToDisk() const { return m_lblInstallToDisk; }
    QLabel *lblWelcomeVideo() const { return m_lblWelcomeVideo; }
    QLabel *lblRunFromCD() const { return m_lblRunFromCD; }
    QLabel *lblEnter() const { return m_lblEnter; }
    QLabel *lblExit() const { return m_lblExit; }
    QFrame *shpCoverInstall() const { return m_shpCoverInstall; }
    QFrame *shpCoverEnter() const { return m_shpCoverEnter; }
    QFrame *shpCoverRunFromCD() const { return m_shpCoverRunFromCD; }
    QFrame *shpCoverWelcomeVideo() const { return m_shpCoverWelcomeVideo; }

protected:
    QWidget *BuildWindow() override;
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeWindow();

    frmContents &m_contents;
    frmVideo &m_video;
    bool m_pressedOnPicture = false;

    QPointer<launcher::PictureWindow> m_client;
    QPointer<QLabel> m_lblInstallToDisk;
    QPointer<QLabel> m_lblWelcomeVideo;
    QPointer<QLabel> m_lblRunFromCD;
    QPointer<QLabel> m_lblEnter;
    QPointer<QLabel> m_lblExit;
    QPointer<QFrame> m_shpCoverInstall;
    QPointer<QFrame> m_shpCoverEnter;
    QPointer<QFrame> m_shpCoverRunFromCD;
    QPointer<QFrame> m_shpCoverWelcomeVideo;
};
