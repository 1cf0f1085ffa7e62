#pragma once

#include "launcher/window_parts.h"

// Shows the built-in Final Exam document.
class frmFinalExam : public launcher::DocumentForm {
    Q_OBJECT
public:
    explicit frmFinalExam(QObject *parent = nullptr);
};
