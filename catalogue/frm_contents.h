#pragma once

#include "catalogue/contents_layout.h"
#include "platform/form.h"

#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QMainWindow;
class QPlainTextEdit;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class frmMain;

namespace panel {
class XPContainer;
}

// The study catalogue: the tree of the studies in the current folder with their lessons and
// parts, the chosen study's title and description, and the menu bar it shares with the workbook.
// A click on a part hands the part's StudyKey to the workbook and closes the catalogue.
//
// The owner of the forms also sets frmMain::CloseCatalogue so that the workbook's load closes
// this window: main.CloseCatalogue = [&contents] { contents.Unload(); };
class frmContents : public platform::Form {
    Q_OBJECT
public:
    // Item data of the tree's nodes (column 0).
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int TagRole = Qt::UserRole + 1;
    static constexpr int ImageRole = Qt::UserRole + 2; // the node's picture, counted from 1; 0: none

    explicit frmContents(frmMain &main, QObject *parent = nullptr);
    ~frmContents() override;

    // Shows the welcome window modal and waits for it, before the first part of a run while the
    // settings ask for it; set by whoever owns that window.
    std::function<void()> ShowWelcome;
    // True once the welcome window has been shown before a part in this run; kept across loads.
    bool WelcomeShown = false;

    // Run while the window is built to give it its menu bar; set by whoever owns the windows the
    // menus open. The menu bar's "mnuHelpVideo" item is enabled by each load.
    std::function<void(QMainWindow *)> BuildMenuBar;

    void tvwStudies_NodeClick(QTreeWidgetItem *node);
    void Form_Resize();
    void mnuFileExit_Click();

    // The window and its controls while loaded (null otherwise).
    QMainWindow *MainWindow() const;
    QWidget *Client() const { return m_client; }
    panel::XPContainer *pnlStudies() const { return m_pnlStudies; }
    QTreeWidget *tvwStudies() const { return m_tvwStudies; }
    QLabel *lblBack() const { return m_lblBack; }
    QLabel *picEmblem() const { return m_picEmblem; }
    QPlainTextEdit *lblStudy() const { return m_lblStudy; }
    QPlainTextEdit *txtDesc() const { return m_txtDesc; }
    QLabel *imgLogo() const { return m_imgLogo; }
    QStatusBar *sbrStatus() const { return m_sbrStatus; }
    QLabel *StatusText() const { return m_statusText; }

    // The description box's flag ("True" while a study title is shown above it).
    bool txtDescTag() const { return m_studyShown; }
    // Where the controls stand, in twips, as the last layout pass left them.
    const catalogue::ContentsLayout &Layout() const { return m_layout; }
    // The node with the key, or null.
    QTreeWidgetItem *Node(const QString &key) const;

protected:
    QWidget *BuildWindow() override;
    void Form_Load() override;
    void ShowWindow(QWidget *w) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openPart(const QString &key);
    void reportLoadFailure(const QString &key, const QString &why);
    void applyLayout();

    frmMain &m_main;
    catalogue::ContentsLayout m_layout;
    bool m_studyShown = false;
    bool m_inResize = false;

    QPointer<QWidget> m_client;
    panel::XPContainer *m_pnlStudies = nullptr;
    QTreeWidget *m_tvwStudies = nullptr;
    QLabel *m_lblBack = nullptr;
    QLabel *m_picEmblem = nullptr;
    QPlainTextEdit *m_lblStudy = nullptr;
    QPlainTextEdit *m_txtDesc = nullptr;
    QLabel *m_imgLogo = nullptr;
    QStatusBar *m_sbrStatus = nullptr;
    QLabel *m_statusText = nullptr;
};
