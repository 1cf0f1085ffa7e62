#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

// One window class of the program. The form lives for the whole run and keeps its members; its
// window exists only while the form is loaded. Showing a form that is not loaded builds the
// window and runs Form_Load; unloading (by code or by the close box) runs Form_Unload and
// destroys the window, keeping the form.
class Form : public QObject {
    Q_OBJECT
public:
    explicit Form(QObject *parent = nullptr);
    ~Form() override;

    // Loads when needed, then shows and activates; a minimised window comes back as it was before.
    // A modal show returns when the window has been unloaded.
    void Show(bool modal = false);
    // Builds the window and runs Form_Load without showing it; nothing when already loaded.
    void Load();
    // Runs Form_Unload and destroys the window; nothing when not loaded.
    void Unload();
    bool IsLoaded() const { return !m_window.isNull(); }
    // Null while the form is not loaded.
    QWidget *window() const { return m_window.data(); }

signals:
    void loaded();
    void unloaded();

protected:
    // The controls of the window, made anew on every load. The form owns the returned widget.
    virtual QWidget *BuildWindow() = 0;
    virtual void Form_Load() {}
    // Asked before the close box closes the window; false keeps it open.
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}
    // How a shown window first appears: maximised windows override this.
    virtual void ShowWindow(QWidget *w) { w->show(); }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finishUnload();

    QPointer<QWidget> m_window;
    bool m_unloading = false;
};

} // namespace platform
