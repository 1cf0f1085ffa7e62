#pragma once

#include "launcher/window_parts.h"

#include <QPointer>

#include <QTextEdit>

// Shows the built-in Final Exam document.
class frmFinalExam : public launcher::InfoForm {
    Q_OBJECT
public:
    using launcher::InfoForm::InfoForm;

    void Command1_Click() { Unload(); }

    QTextEdit *RichTextBox1() const { return m_richTextBox1; }

protected:
    QWidget *BuildWindow() override;

private:
    QPointer<QTextEdit> m_richTextBox1;
};
