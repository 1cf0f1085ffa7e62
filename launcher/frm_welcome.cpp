#include "launcher/frm_welcome.h"

#include "platform/fonts.h"
#include "platform/settings.h"
#include "resources/resources.h"

#include <QCheckBox>
#include <QPushButton>

using platform::ToPixels;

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
    platform::SetWindowKind(w, Qt::Window, platform::TitleButtons::Close, platform::TaskBar::Listed);
    w->resize(ToPixels({0, 0, 7545, 1860}).size());

    // Created first so that it is first in the tab order.
    auto *cmdOK = new QPushButton(QStringLiteral("OK"), w);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(ToPixels({6465, 1395, 735, 300}));
    // Outside a dialog a push button takes only Space; Enter must press it too while it has the focus.
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmWelcome::cmdOK_Click);

    m_chkDontShow = new QCheckBox(w);
    m_chkDontShow->setObjectName(QStringLiteral("chkDontShow"));
    m_chkDontShow->setGeometry(ToPixels({195, 1440, 240, 225}));

    auto *lblWelcome = new QLabel(
        QStringLiteral(
            "Welcome to the Quillmarsden Interactive Bible Study program.  Click on the Help menu and "
            "then \"Getting Started\" to learn how to use this software program."),
        w);
    lblWelcome->setObjectName(QStringLiteral("lblWelcome"));
    lblWelcome->setGeometry(ToPixels({615, 375, 6240, 840}));
    lblWelcome->setFont(platform::SansSerif(9.75));
    lblWelcome->setWordWrap(true);
    lblWelcome->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *lblDontShow = new launcher::ClickableLabel(QStringLiteral("Don't show me this again"), w);
    lblDontShow->setObjectName(QStringLiteral("lblDontShow"));
    lblDontShow->setGeometry(ToPixels({450, 1455, 2010, 285}));
    lblDontShow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(lblDontShow, &launcher::ClickableLabel::clicked, this, &frmWelcome::lblDontShow_Click);

    // Labels lie on the window's own surface, beneath its other controls.
    for (QLabel *label : {lblWelcome, static_cast<QLabel *>(lblDontShow)}) {
        launcher::FitLabel(label);
        label->lower();
    }
    return w;
}

void frmWelcome::Form_Load() {
    // Read without a default and compared exactly: only "false" ticks the box.
    const QString showhelp = platform::GetSetting(platform::appName(), kSection, kKey);
    m_chkDontShow->setChecked(showhelp == QLatin1String("false"));
}

void frmWelcome::lblDontShow_Click() {
    if (m_chkDontShow)
        m_chkDontShow->setChecked(!m_chkDontShow->isChecked());
}

void frmWelcome::cmdOK_Click() {
    if (!m_chkDontShow)
        return;
    platform::SaveSetting(platform::appName(), kSection, kKey,
                          m_chkDontShow->isChecked() ? QStringLiteral("false") : QStringLiteral("true"));
    Unload();
}
