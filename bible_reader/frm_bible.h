#pragma once

#include "bible_reader/bible_files.h"
#include "bible_reader/notes.h"
#include "platform/form.h"

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QTextBrowser>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace panel {
class XPContainer;
}

// The page view: shows the written reader page. Pages are Windows-1252 without a charset, so the
// page is decoded here rather than taken as UTF-8, and local pictures (the body background) are
// read from their files.
class ReaderPageView : public QTextBrowser {
    Q_OBJECT
public:
    explicit ReaderPageView(QWidget *parent = nullptr);
    // Shows the page at a local path, reading it afresh even when the path is the one shown.
    void Navigate(const QString &path);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QImage m_image;
    QString m_imagePath;
    QDateTime m_imageModified;
    qint64 m_imageSize = -1;
};

// The Bible reader window.
class frmBible : public platform::Form {
    Q_OBJECT
public:
    explicit frmBible(QObject *parent = nullptr);
    ~frmBible() override;

    // Printing goes to the default printer; tests hand in a printer of their own (a PDF file).
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    void SetPrinterFactory(PrinterFactory factory);

    // The window's members, kept while the window is closed.
    const bible::ReaderState &State() const { return m_state; }
    const QString &Translation() const { return m_state.Translation; }
    const QString &CurrentBook() const { return m_state.CurrentBook; }
    const QString &CurrentChapter() const { return m_state.CurrentChapter; }
    const QString &ChapterCount() const { return m_state.ChapterCount; }
    const QString &TempPagePath() const { return m_tempPagePath; }
    const QString &NotesFile() const { return m_notes.NotesFile(); }
    // True while a find builds its page.
    bool FindRunning() const { return m_findRunning; }

    // The handlers, callable by other windows and by tests as the events would call them.
    void cmdOkay_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void cboVersion_Click();
    void tvwIndex_NodeClick(QTreeWidgetItem *node);
    void txtVerse_KeyUp(int keyCode);
    void txtNotes_Change();
    void cmdPrint_Click();
    void mnuFileExit_Click();
    void SetTranslation(const QString &code);

    // The controls, null while the window is not loaded.
    QPointer<panel::XPContainer> pnlIndex;      // Index
    QPointer<panel::XPContainer> pnlScripture;  // Scripture Text
    QPointer<panel::XPContainer> pnlNavigation; // Navigation
    QPointer<panel::XPContainer> pnlNotes;      // Notes
    QPointer<QComboBox> cboVersion;
    QPointer<QLineEdit> txtVerse;
    QPointer<QPushButton> cmdOkay;
    QPointer<QPushButton> cmdPrev;
    QPointer<QPushButton> cmdNext;
    QPointer<QTreeWidget> tvwIndex;
    QPointer<ReaderPageView> webPage;
    QPointer<QPushButton> cmdPrint;
    QPointer<QPlainTextEdit> txtNotes;
    QPointer<QStatusBar> sbrStatus;
    QPointer<QLabel> lblStatusTranslation; // the translation code
    QPointer<QLabel> lblStatusMessage;     // messages
    QPointer<QProgressBar> prgPage;

    // Lays the window out again from its client area; the window calls it on every resize.
    void Form_Resize();

protected:
    QWidget *BuildWindow() override;
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    void ShowWindow(QWidget *w) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadBooks();
    void ExpandBookNode(const QString &book, const QString &reference);
    void RunFind();
    void ShowReaderPage(const QString &page);
    void ShowNoPage();
    void LoadNotes();
    bool SaveNotes(QString *why = nullptr);
    // The box takes typing, and Print follows its text, only while it belongs to a passage.
    void SetNotesBoxState();
    // The notes box's text exactly as it stands (no-break spaces kept), lines broken by LF.
    QString NotesBoxText() const;
    void PrintNotes();
    // Messages of the notes are cleared by the next save that succeeds; every other message by
    // the next find that shows a page. A new message replaces the one shown.
    enum class StatusKind { Notes, Other };
    void ShowStatus(StatusKind kind, const QString &message);
    void ClearStatus(StatusKind kind);
    bool StillLoaded(quint64 generation) const;

    bible::ReaderState m_state;
    bible::PassageNotes m_notes;
    QString m_tempPagePath;
    PrinterFactory m_printerFactory;
    QPointer<QWidget> m_client;

    StatusKind m_statusKind = StatusKind::Other;
    // The translation whose index the tree shows.
    QString m_treeTranslation;
    // True while a find runs that a choice in the tree asked for.
    bool m_treeChoice = false;

    // The reference box before a chapter button or the tree replaced it: a find refused because
    // the notes cannot be saved puts it back, so the box keeps naming the passage shown.
    std::optional<QString> m_restoreBoxOnRefusal;

    bool m_findRunning = false;
    bool m_findPending = false;
    // Counts loads, so that a find that outlives its window leaves the next one alone.
    quint64 m_generation = 0;
};
