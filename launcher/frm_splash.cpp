#include "launcher/frm_splash.h"

#include "catalogue/frm_contents.h"
#include "launcher/frm_video.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/window_kind.h"
#include "resources/resources.h"
#include "workbook/module1.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Inner size of the window, in twips: 794 x 595 pixels, so the 800 x 600 picture loses its last
// 6 columns and 5 rows.
constexpr double kClientWidth = 11910;
constexpr double kClientHeight = 8925;
// The raised dialog border around the picture, in pixels.
constexpr int kBorder = 2;

// An invisible area over one option word. It takes the whole click itself (a click that also
// reached the picture below would close the window as well), and reports it only when the button
// goes down and up inside it.
class OptionArea : public QLabel {
    Q_OBJECT
public:
    OptionArea(const QString &name, const QRect &geometry, QWidget *parent) : QLabel(parent) {
        setObjectName(name);
        setGeometry(geometry);
        setAttribute(Qt::WA_TranslucentBackground);
        setAutoFillBackground(false);
        setCursor(qm::HandCursor());
    }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton)
            m_pressed = true;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        event->accept();
        const bool wasPressed = m_pressed;
        m_pressed = false;
        if (event->button() == Qt::LeftButton && wasPressed && rect().contains(event->position().toPoint()))
            emit clicked();
    }

private:
    bool m_pressed = false;
};

// A solid black rectangle that hides an option's word. Clicks go through it to what lies below.
QFrame *makeCover(const QString &name, const QRect &geometry, bool shown, QWidget *parent) {
    auto *cover = new QFrame(parent);
    cover->setObjectName(name);
    cover->setGeometry(geometry);
    cover->setFrameShape(QFrame::NoFrame);
    QPalette pal = cover->palette();
    pal.setColor(QPalette::Window, Qt::black);
    cover->setPalette(pal);
    cover->setAutoFillBackground(true);
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover->setVisible(shown);
    return cover;
}

} // namespace

frmSplash::frmSplash(frmContents &contents, frmVideo &video, QObject *parent)
    : launcher::InfoForm(parent), m_contents(contents), m_video(video) {
    OpenFile = [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    EndProgram = [] { QCoreApplication::exit(0); };
}

frmSplash::~frmSplash() = default;

QString frmSplash::VideoFileName() {
    return frmVideo::VideoFileName();
}

namespace {
// What marks a program folder as an installed one. The installation folder is named with it, so
// that a copy started from where the program looks for one counts as installed.
const QString kInstalledMark = QStringLiteral("Program");
} // namespace

QString frmSplash::InstalledProgramFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
           kInstalledMark + QStringLiteral(" Files/Quillmarsden Qoa/Quillmarsden Interactive Software");
}

QString frmSplash::DefaultInstalledProgramPath() {
    return InstalledProgramFolder() + QStringLiteral("/quillmarsden");
}

bool frmSplash::RunsInstalled(const QString &programFolder) {
    return programFolder.contains(kInstalledMark);
}

bool frmSplash::IsProgramInstalled() const {
    return Module1::FileExists(InstalledProgramPath);
}

QWidget *frmSplash::Client() const {
    return m_client.data();
}

QWidget *frmSplash::BuildWindow() {
    auto *w = new QFrame(nullptr, Qt::Window | Qt::FramelessWindowHint);
    w->setObjectName(QStringLiteral("frmSplash"));
    w->setWindowTitle(QString());
    w->setWindowIcon(qm::ProgramIcon());
    platform::LeaveOutOfTaskBar(w);
    w->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    w->setLineWidth(kBorder);
    w->setFocusPolicy(Qt::StrongFocus);

    m_client = new launcher::PictureWindow(QStringLiteral(":/images/splash.jpg"), w);
    m_client->setObjectName(QStringLiteral("Picture"));
    const QRect client = platform::ToPixels({0, 0, kClientWidth, kClientHeight});
    m_client->setGeometry(kBorder, kBorder, client.width(), client.height());
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::Window, Qt::black);
    m_client->setPalette(pal);
    m_client->setAutoFillBackground(true);
    m_client->installEventFilter(this);
    w->setFixedSize(client.width() + 2 * kBorder, client.height() + 2 * kBorder);

    using platform::ToPixels;
    m_shpCoverInstall =
        makeCover(QStringLiteral("shpCoverInstall"), ToPixels({240, 8160, 3135, 345}), false, m_client);
    m_shpCoverWelcomeVideo =
        makeCover(QStringLiteral("shpCoverWelcomeVideo"), ToPixels({3360, 8160, 2415, 375}), true, m_client);
    m_shpCoverRunFromCD =
        makeCover(QStringLiteral("shpCoverRunFromCD"), ToPixels({6000, 8160, 3135, 345}), false, m_client);
    m_shpCoverEnter =
        makeCover(QStringLiteral("shpCoverEnter"), ToPixels({9120, 8160, 1680, 345}), false, m_client);

    auto *install =
        new OptionArea(QStringLiteral("lblInstallToDisk"), ToPixels({240, 8100, 2295, 390}), m_client);
    auto *video =
        new OptionArea(QStringLiteral("lblWelcomeVideo"), ToPixels({3360, 8160, 2415, 255}), m_client);
    auto *runFromCD =
        new OptionArea(QStringLiteral("lblRunFromCD"), ToPixels({6480, 8130, 2175, 345}), m_client);
    auto *enter = new OptionArea(QStringLiteral("lblEnter"), ToPixels({9360, 8115, 1050, 345}), m_client);
    auto *exit = new OptionArea(QStringLiteral("lblExit"), ToPixels({10920, 8130, 900, 345}), m_client);
    connect(install, &OptionArea::clicked, this, &frmSplash::lblInstallToDisk_Click);
    connect(video, &OptionArea::clicked, this, &frmSplash::lblWelcomeVideo_Click);
    connect(runFromCD, &OptionArea::clicked, this, &frmSplash::lblRunFromCD_Click);
    connect(enter, &OptionArea::clicked, this, &frmSplash::lblEnter_Click);
    connect(exit, &OptionArea::clicked, this, &frmSplash::lblExit_Click);
    m_lblInstallToDisk = install;
    m_lblWelcomeVideo = video;
    m_lblRunFromCD = runFromCD;
    m_lblEnter = enter;
    m_lblExit = exit;
    return w;
}

void frmSplash::Form_Load() {
    m_pressedOnPicture = false;
    const QString programFolder = platform::ProgramFolder();

    const bool haveVideo = Module1::FileExists(QDir(programFolder).filePath(VideoFileName()));
    m_shpCoverWelcomeVideo->setVisible(!haveVideo);
    m_lblWelcomeVideo->setEnabled(haveVideo);

    if (RunsInstalled(programFolder)) {
        m_shpCoverInstall->setVisible(true);
        m_shpCoverRunFromCD->setVisible(true);
        m_lblInstallToDisk->setEnabled(false);
        m_lblRunFromCD->setEnabled(false);
        m_lblEnter->setEnabled(true);
    } else {
        m_shpCoverEnter->setVisible(true);
        m_lblRunFromCD->setEnabled(true);
        m_lblEnter->setEnabled(false);
        const bool installed = IsProgramInstalled();
        m_shpCoverInstall->setVisible(installed);
        m_lblInstallToDisk->setEnabled(!installed);
    }
}

void frmSplash::Form_Unload() {
    m_pressedOnPicture = false;
    m_contents.Show();
}

void frmSplash::closeWindow() {
    // Closed as by its close box, so the catalogue is shown while this window is still on the
    // screen: the program never sees a moment without a window, which would end it.
    if (QWidget *w = window())
        w->close();
}

void frmSplash::Form_Click() {
    closeWindow();
}

void frmSplash::Form_KeyPress(const QString &text) {
    if (!text.isEmpty())
        closeWindow();
}

void frmSplash::lblEnter_Click() {
    closeWindow();
}

void frmSplash::lblRunFromCD_Click() {
    closeWindow();
}

void frmSplash::lblWelcomeVideo_Click() {
    m_video.Show(true);
}

void frmSplash::lblInstallToDisk_Click() {
    const QString folder = platform::CurrentFolder();
    const QString installer = QDir(folder).filePath(InstallerFileName());
    QString problem;
    if (!Module1::FileExists(installer))
        problem = QStringLiteral("The installer \"%1\" is not in the folder %2.")
                      .arg(InstallerFileName(), QDir::toNativeSeparators(folder));
    else if (!OpenFile || !OpenFile(installer))
        problem = QStringLiteral("The installer \"%1\" could not be started.")
                      .arg(QDir::toNativeSeparators(installer));
    if (!problem.isEmpty()) {
        // Ending now would leave the user with nothing at all: stay, so that Run from CD or Enter
        // can still be chosen.
        QMessageBox::warning(window(), platform::appName(), problem);
        return;
    }
    if (EndProgram)
        EndProgram();
}

void frmSplash::lblExit_Click() {
    if (EndProgram)
        EndProgram();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event) {
    QWidget *w = window();
    if (w && watched == w && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (!text.isEmpty()) {
            Form_KeyPress(text);
            return true;
        }
    } else if (watched == m_client.data() &&
               (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        // A click on the picture, or on an option area that is disabled and so passes it on.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (event->type() == QEvent::MouseButtonPress) {
                m_pressedOnPicture = true;
            } else {
                const bool wasPressed = m_pressedOnPicture;
                m_pressedOnPicture = false;
                if (wasPressed && m_client->rect().contains(mouse->position().toPoint()))
                    Form_Click();
            }
        }
        return true;
    }
    return launcher::InfoForm::eventFilter(watched, event);
}

#include "frm_splash.moc"
