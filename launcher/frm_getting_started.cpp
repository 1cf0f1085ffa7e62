#include "launcher/frm_getting_started.h"

#include "resources/resources.h"

#include <QPushButton>
#include <QTextEdit>

using launcher::TwipsRect;

QWidget *frmGettingStarted::BuildWindow() {
    auto *w = new launcher::PictureWindow(QStringLiteral(":/images/globe_dialog_large.jpg"));
    w->setWindowTitle(QStringLiteral("Getting Started"));
    w->setWindowIcon(qm::ProgramIcon());
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint);
    w->setFixedSize(TwipsRect(0, 0, 9900, 8205).size());

    m_richTextBox1 = new QTextEdit(w);
    m_richTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    m_richTextBox1->setGeometry(TwipsRect(165, 255, 9570, 7320));
    m_richTextBox1->setFont(launcher::SansSerif(8.25));
    // The document is shown afresh on every opening, so typing into it would only be lost.
    m_richTextBox1->setReadOnly(true);
    m_richTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_richTextBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    launcher::LoadDocument(m_richTextBox1, QStringLiteral(":/docs/getting_started.html"));

    auto *command1 = new QPushButton(QStringLiteral("OK"), w);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(TwipsRect(8895, 7755, 840, 315));
    connect(command1, &QPushButton::clicked, this, &frmGettingStarted::Command1_Click);
    return w;
}
