#include "launcher/frm_welcome.h"

#include "platform/settings.h"
#include "resources/resources.h"

#include <QCheckBox>
#include <QPushButton>

using launcher::TwipsRect;

namespace {
const QString kSection = QStringLiteral("Parameters");
const QString kKey = QStringLiteral("showhelp");
} // namespace

void frmWelcome::Show(bool modal) {
    QWidget *w = window();
    if (modal && w && w->isVisible() && !w->isModal()) {
        // Modality can change only while the window is hidden; hiding it does not unload it.
        w->hide();
    }
    launcher::InfoForm::Show(modal);
}

QWidget *frmWelcome::BuildWindow() {
    auto *w = new launcher::PictureWindow(QStringLiteral(":/images/globe_dialog.jpg"));
    w->setWindowTitle(QStringLiteral("Welcome"));
    w->setWindowIcon(qm::ProgramIcon());
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint);
    w->resize(TwipsRect(0, 0, 7545, 1860).size());

    // Created first so that it is first in the tab order.
    auto *command1 = new QPushButton(QStringLiteral("OK"), w);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(TwipsRect(6465, 1395, 735, 300));
    // Outside a dialog a push button takes only Space; Enter must press it too while it has the focus.
    command1->setAutoDefault(true);
    connect(command1, &QPushButton::clicked, this, &frmWelcome::Command1_Click);

    m_check1 = new QCheckBox(w);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(TwipsRect(195, 1440, 240, 225));

    auto *label1 = new QLabel(
        QStringLiteral(
            "Welcome to the Quillmarsden Interactive Bible Study program.  Click on the Help menu and "
            "then \"Getting Started\" to learn how to use this software program."),
        w);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(TwipsRect(615, 375, 6240, 840));
    label1->setFont(launcher::SansSerif(9.75));
    label1->setWordWrap(true);
    label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *label2 = new launcher::ClickableLabel(QStringLiteral("Don't show me this again"), w);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(TwipsRect(450, 1455, 2010, 285));
    label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(label2, &launcher::ClickableLabel::clicked, this, &frmWelcome::Label2_Click);

    // Labels lie on the window's own surface, beneath its other controls.
    for (QLabel *label : {label1, static_cast<QLabel *>(label2)}) {
        launcher::FitLabel(label);
        label->lower();
    }
    return w;
}

void frmWelcome::Form_Load() {
    // Read without a default and compared exactly: only "false" ticks the box.
    const QString showhelp = platform::GetSetting(platform::appName(), kSection, kKey);
    m_check1->setChecked(showhelp == QLatin1String("false"));
}

void frmWelcome::Label2_Click() {
    if (m_check1)
        m_check1->setChecked(!m_check1->isChecked());
}

void frmWelcome::Command1_Click() {
    if (!m_check1)
        return;
    platform::SaveSetting(platform::appName(), kSection, kKey,
                          m_check1->isChecked() ? QStringLiteral("false") : QStringLiteral("true"));
    Unload();
}
