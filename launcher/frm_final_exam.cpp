#include "launcher/frm_final_exam.h"

#include "resources/resources.h"

#include <QPushButton>
#include <QTextEdit>

using launcher::TwipsRect;

QWidget *frmFinalExam::BuildWindow() {
    auto *w = new launcher::PictureWindow(QStringLiteral(":/images/globe_dialog.jpg"));
    w->setWindowTitle(QStringLiteral("The Final Exam"));
    w->setWindowIcon(qm::ProgramIcon());
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint);
    w->setFixedSize(TwipsRect(0, 0, 9165, 7335).size());

    m_richTextBox1 = new QTextEdit(w);
    m_richTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    m_richTextBox1->setGeometry(TwipsRect(240, 195, 8670, 6450));
    m_richTextBox1->setFont(launcher::SansSerif(8.25));
    m_richTextBox1->setReadOnly(true);
    m_richTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Not a tab stop; a click still gives it the keyboard for scrolling.
    m_richTextBox1->setFocusPolicy(Qt::ClickFocus);
    launcher::LoadDocument(m_richTextBox1, QStringLiteral(":/docs/final_exam.html"));

    auto *command1 = new QPushButton(QStringLiteral("OK"), w);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(TwipsRect(8145, 6840, 735, 315));
    connect(command1, &QPushButton::clicked, this, &frmFinalExam::Command1_Click);
    return w;
}
