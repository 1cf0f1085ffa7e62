#pragma once

#include "launcher/window_parts.h"

// The about window: the program's title, version and the publisher's notice.
class frmAbout : public launcher::InfoForm {
    Q_OBJECT
public:
    using launcher::InfoForm::InfoForm;

    void cmdOK_Click() { Unload(); }

protected:
    QWidget *BuildWindow() override;
};
