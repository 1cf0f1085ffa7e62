#pragma once

#include "launcher/window_parts.h"

#include <QPointer>

#include <QCheckBox>

// The welcome window: greets the user and keeps the setting "Parameters" / "showhelp", which
// decides whether it is shown before the first lesson part of a run.
class frmWelcome : public launcher::InfoForm {
    Q_OBJECT
public:
    using launcher::InfoForm::InfoForm;

    // A modal request while the window is already open modeless turns the open window modal (it
    // keeps what the user has ticked) and waits for it to close.
    void Show(bool modal = false);

    void lblDontShow_Click();
    void cmdOK_Click();

    QCheckBox *chkDontShow() const { return m_chkDontShow; }

protected:
    QWidget *BuildWindow() override;
    void Form_Load() override;

private:
    QPointer<QCheckBox> m_chkDontShow;
};
