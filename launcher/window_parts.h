#pragma once

#include "platform/form.h"
#include "platform/picture_surface.h"
#include "platform/twips.h"
#include "platform/window_kind.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QTextEdit>
#include <QWidget>

namespace launcher {

// Where a video clip of the given size lies on an area: at its own size and centred when it fits,
// otherwise scaled down to fit, keeping its shape, and centred. A clip of unknown size fills the
// area until its first picture tells its size.
QRect ClipPlace(const QSize &clip, const QSize &area);

// The font a window's controls use unless they name their own.
QFont DefaultFont();

// The named fonts are substituted here by wider ones: a label keeps its place but grows to show
// its whole text (wider when on one line, taller when wrapped).
void FitLabel(QLabel *label);

// Fills a read-only rich text box with a built-in document (Qt rich text compiled into the
// program). Returns false, leaving the box empty, when the document is not there.
bool LoadDocument(QTextEdit *box, const QString &resourcePath);

// A top-level window that draws its picture from its top-left corner at the picture's own size;
// the picture is cut at the window's edges and the rest shows the window's background.
class PictureWindow : public platform::PictureSurface {
    Q_OBJECT
public:
    explicit PictureWindow(const QString &picturePath, QWidget *parent = nullptr);
};

// A label that reports a click, for words that act on a control beside them.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// An information window: opens centred on the screen.
class InfoForm : public platform::Form {
    Q_OBJECT
public:
    using platform::Form::Form;

protected:
    void ShowWindow(QWidget *w) override;
};

// What sets the two windows that show a built-in document apart; places are in twips.
struct DocumentLayout {
    QString picture;
    QString title;
    Qt::WindowType kind;
    platform::TaskBar taskBar;
    QSizeF size;
    platform::TwipRect box;
    platform::TwipRect okButton;
    QString document;
    bool boxIsTabStop;
};

// A window showing a built-in document in a read-only rich text box, with an OK button.
class DocumentForm : public InfoForm {
    Q_OBJECT
public:
    void cmdOK_Click() { Unload(); }

    QTextEdit *rtfDocument() const { return m_rtfDocument; }

protected:
    DocumentForm(DocumentLayout layout, QObject *parent);
    QWidget *BuildWindow() override;

private:
    DocumentLayout m_layout;
    QPointer<QTextEdit> m_rtfDocument;
};

} // namespace launcher
