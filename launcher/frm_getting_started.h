#pragma once

#include "launcher/window_parts.h"

// Shows the built-in Getting Started document.
class frmGettingStarted : public launcher::DocumentForm {
    Q_OBJECT
public:
    explicit frmGettingStarted(QObject *parent = nullptr);
};
