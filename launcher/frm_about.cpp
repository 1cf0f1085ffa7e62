/*
 * Builds the about window: a fixed-size picture window on the faded globe, with an emblem, three
 * labels and an OK button. Its paint override draws a grey separator line across the picture.
 * Every place and size is given in twips and turned into pixels by ToPixels. Enter, Esc and
 * clicking OK all end in cmdOK_Click, which unloads the form.
 */
#include "launcher/frm_about.h"

#include "platform/fonts.h"
#include "resources/resources.h"

#include <QPainter>
#include <QPushButton>
#include <QShortcut>

using platform::ToPixels;

namespace {

// The about window's surface: the faded globe with the grey separator line drawn on it.
class AboutWindow : public launcher::PictureWindow {
public:
    AboutWindow() : launcher::PictureWindow(QStringLiteral(":/images/globe_dialog.jpg")) {}

protected:
    void paintEvent(QPaintEvent *event) override {
        launcher::PictureWindow::paintEvent(event);
        QPainter p(this);
        p.setPen(QColor(128, 128, 128));
        // Zero-size rectangles are used only to convert points: the line runs from x 75 to x 7560
        // twips at y 1755, between the version text and the notice.
        const QRect from = ToPixels({75, 1755, 0, 0});
        const QRect to = ToPixels({7560, 1755, 0, 0});
        p.drawLine(from.topLeft(), to.topLeft());
    }
};

// Each label gets the same bold 9.75-point sans-serif font and is anchored top-left, so FitLabel's
// resizing does not move the text.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &r) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(r);
    label->setFont(platform::SansSerif(9.75, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

QWidget *frmAbout::BuildWindow() {
    auto *w = new AboutWindow;
    w->setWindowTitle(QStringLiteral("About Quillmarsden Interactive Bible Study"));
    w->setWindowIcon(qm::ProgramIcon());
    platform::SetWindowKind(w, Qt::Window, platform::TitleButtons::Close, platform::TaskBar::Left);
    // The window cannot be resized. It stays 7710 by 2340 twips, which is wide enough for the
    // separator line that ends at 7560.
    w->setFixedSize(ToPixels({0, 0, 7710, 2340}).size());

    auto *cmdOK = new QPushButton(QStringLiteral("OK"), w);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(ToPixels({6780, 1890, 750, 345}));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    // The default and the cancel button at once: Enter and Esc both press it.
    for (const QKeySequence &key :
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Escape)}) {
        // The shortcuts are children of the window, so they go away with it. Each one clicks the
        // button, so every key follows the same path as a mouse click.
        auto *shortcut = new QShortcut(key, w);
        connect(shortcut, &QShortcut::activated, cmdOK, &QPushButton::click);
    }

    auto *picIcon = new QLabel(w);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    const QPixmap emblem(QStringLiteral(":/images/emblem_about.jpg"));
    picIcon->setPixmap(emblem);
    // Sized to its picture.
    picIcon->setGeometry(QRect(ToPixels({240, 240, 0, 0}).topLeft(), emblem.size()));

    // Only the title and version are set in dark blue. The notice keeps the palette's default text
    // colour.
    const QColor darkBlue(0, 0, 192);
    QLabel *lblTitle = makeLabel(w, "lblTitle", QStringLiteral("Quillmarsden Interactive Bible Study"),
                                 ToPixels({1050, 240, 3885, 345}));
    QLabel *lblVersion = makeLabel(w, "lblVersion", QStringLiteral("Version 2.0    3/31/06"),
                                   ToPixels({1065, 495, 3885, 225}));
    for (QLabel *label : {lblTitle, lblVersion}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, darkBlue);
        label->setPalette(pal);
    }
    QLabel *lblNotice =
        makeLabel(w, "lblNotice",
                  QStringLiteral("Copyright Quillmarsden Interactive Software. All rights reserved. "
                                 "Copying without the publisher's permission is forbidden."),
                  ToPixels({645, 975, 6510, 585}));
    // The notice wraps inside its 6510-twip width instead of running past the window's edge.
    lblNotice->setWordWrap(true);

    // Labels lie on the window's own surface, beneath its other controls.
    for (QLabel *label : {lblTitle, lblVersion, lblNotice}) {
        launcher::FitLabel(label);
        label->lower();
    }
    return w;
}
