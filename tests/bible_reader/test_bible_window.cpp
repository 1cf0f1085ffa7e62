#include "app/forms.h"
#include "bible_reader/bible_layout.h"
#include "bible_reader/frm_bible.h"
#include "bible_reader/notes.h"
#include "bible_reader/reader_page.h"
#include "panel/xpcontainer.h"
#include "platform/colors.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "tests/app/program_loop.h"
#include "tests/common/event_loop.h"
#include "tests/common/files.h"
#include "tests/common/permissions.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

QString setting(const char *key) {
    return platform::GetSetting(platform::appName(), "biblereader", QLatin1String(key), "<none>");
}

QString notesPath(const QString &name) {
    return bible::NotesFolder() + "/" + name;
}

QTreeWidgetItem *findNode(QTreeWidget *tree, const QString &key) {
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

void clickNode(QTreeWidget *tree, QTreeWidgetItem *item) {
    if (item->parent())
        item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    const QRect r = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
}

// A private copy of one fixture program folder.
bool copyFixture(const QString &name, const QString &to) {
    const QString from = QStringLiteral(QM_FIXTURES_DIR "/") + name;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

QStringList filesUnder(const QString &folder) {
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Calls back when a watched widget is shown.
class ShowWatcher : public QObject {
public:
    ShowWatcher(QWidget *w, std::function<void()> onShow) : m_onShow(std::move(onShow)) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Show && m_onShow)
            m_onShow();
        return false;
    }

private:
    std::function<void()> m_onShow;
};

// Prints go to a PDF file of the given name (an empty name is Qt's printer without a file).
// Given `printable`, the printer has margins as a real one has, where it cannot print, and
// `printable` gets the rectangle inside them, in points from the paper's top left.
void printToPdf(frmBible &f, const QString &file, QRectF *printable = nullptr) {
    f.SetPrinterFactory([file, printable] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(file);
        if (printable) {
            p->setPageMargins(QMarginsF(12, 15, 18, 20), QPageLayout::Millimeter);
            *printable = p->pageLayout().paintRectPoints();
        }
        return p;
    });
}

// The words of a PDF with their boxes, in points, as poppler's pdftotext finds them.
struct PdfWord {
    QString text;
    QRectF box;
};
struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
};
QList<PdfPage> pdfPages(const QString &pdf, QString *error) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-bbox", pdf, "-"});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitStatus() != QProcess::NormalExit ||
        pdftotext.exitCode() != 0) {
        *error = "pdftotext (poppler-utils) did not read " + pdf + ": " + pdftotext.errorString() +
                 QString::fromLocal8Bit(pdftotext.readAllStandardError());
        return {};
    }
    QList<PdfPage> pages;
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    auto number = [&xml](const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.append({QSizeF(number("width"), number("height")), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QRectF box(QPointF(number("xMin"), number("yMin")),
                             QPointF(number("xMax"), number("yMax")));
            pages.last().words.append({xml.readElementText(), box});
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return pages;
}

// The words that do not lie wholly inside the printable rectangle of their page.
QStringList wordsOffThePage(const QList<PdfPage> &pages, const QRectF &printable) {
    QStringList off;
    for (int p = 0; p < pages.size(); ++p)
        for (const PdfWord &w : pages.at(p).words)
            if (!printable.contains(w.box))
                off << QString("page %1: \"%2\" at %3..%4")
                           .arg(p + 1)
                           .arg(w.text)
                           .arg(w.box.left())
                           .arg(w.box.right());
    return off;
}

// Gives a file or folder its permissions back however the test ends, so it can be cleaned up.
class PermissionsBack {
public:
    explicit PermissionsBack(const QString &path) : m_path(path), m_permissions(QFile::permissions(path)) {}
    ~PermissionsBack() { QFile::setPermissions(m_path, m_permissions); }

private:
    QString m_path;
    QFile::Permissions m_permissions;
};

} // namespace

class TestBibleWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_program;
    QString m_printFolder;

    // What a find leaves behind: the temporary page and the box.
    static QByteArray page(frmBible &f) { return readBytes(f.TempPagePath()); }

    void typeReference(frmBible &f, const QString &text) {
        f.txtVerse->clear();
        QTest::keyClicks(f.txtVerse, text);
        QTest::keyClick(f.txtVerse, Qt::Key_Return);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_program.isValid());
        const QString fixtures = QStringLiteral(QM_FIXTURES_DIR "/window");
        QDirIterator it(fixtures, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = m_program.filePath(QDir(fixtures).relativeFilePath(from));
            QDir().mkpath(QFileInfo(to).path());
            QVERIFY(QFile::copy(from, to));
        }
        QImage bg(64, 64, QImage::Format_RGB32);
        bg.fill(QColor(250, 240, 200));
        QVERIFY(bg.save(m_program.filePath("bg.jpg")));
        platform::SetProgramFolder(m_program.path());
    }

    void init() {
        platform::SetProgramFolder(m_program.path());
        platform::DeleteSetting(platform::appName(), "biblereader");
        QDir(bible::NotesParentFolder()).removeRecursively();
    }

    // The first start: the default reference in the King James text, written as a page in the
    // temporary folder and shown, with the chapter buttons leading to the neighbouring chapters.
    void firstStartShowsJohn316() {
        frmBible f;
        f.Show();
        QVERIFY(f.IsLoaded());
        QCOMPARE(f.window()->windowTitle(), QString("Quillmarsden Bible Reader"));
        QVERIFY(f.window()->isMaximized());
        QCOMPARE(f.txtVerse->text(), QString("John 3:16"));

        const QFileInfo pageFile(f.TempPagePath());
        QCOMPARE(pageFile.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QVERIFY(pageFile.fileName().endsWith(".htm"));
        QVERIFY(pageFile.permissions() & QFileDevice::ReadOwner);
        QVERIFY(!(pageFile.permissions() & QFileDevice::ReadOther));

        const QByteArray expected =
            "<html><head><title>Bible Reader</title>\r\n"
            "<script language=\"JavaScript\">\r\n"
            "<!--\r\n"
            "document.oncontextmenu = function(){return false}\r\n"
            "//-->\r\n"
            "</script>\r\n"
            "</head>\r\n"
            "<body background=\"" +
            bible::BackgroundAddress(m_program.path()).toLatin1() +
            "\">\r\n"
            "<font size=2 face=\"verdana\">\r\n"
            "<p><a name=chapter3><p><b><font face=\"Arial\" color=darkblue>Chapter 3</font></b><p>\r\n"
            "<sup>16</sup>&nbsp;For God so loved the world, that he gave his only begotten Son, "
            "that whosoever believeth in him should not perish.  <p>\r\n"
            "</body></html>";
        QCOMPARE(page(f), expected);
        QVERIFY(f.webPage->toPlainText().contains("For God so loved the world"));
        QCOMPARE(f.webPage->source(), QUrl::fromLocalFile(f.TempPagePath()));

        QVERIFY(f.cmdPrev->isEnabled());
        QCOMPARE(f.cmdPrev->toolTip(), QString("John 2"));
        QVERIFY(f.cmdNext->isEnabled());
        QCOMPARE(f.cmdNext->toolTip(), QString("John 4"));
        QCOMPARE(f.pnlScripture->Caption(), QString("John"));
        QCOMPARE(f.pnlNotes->Caption(), QString("Notes for John 3"));
        QCOMPARE(f.lblStatusTranslation->text(), QString("KJV"));
        QVERIFY(f.prgPage->isHidden());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(f.cboVersion->currentIndex(), 0);
        QCOMPARE(setting("translation"), QString("kjv"));
        QCOMPARE(setting("search"), QString("John 3:16"));
        // The book's own node is open, the others closed.
        QVERIFY(findNode(f.tvwIndex, "john")->isExpanded());
        QVERIFY(!findNode(f.tvwIndex, "genesis")->isExpanded());
        QCOMPARE(findNode(f.tvwIndex, "john 3")->text(0), QString("Chapter 3"));
        f.Unload();
    }

    void nextAndPreviousChapter() {
        frmBible f;
        f.Show();
        QTest::mouseClick(f.cmdNext, Qt::LeftButton);
        QCOMPARE(f.txtVerse->text(), QString("John 4"));
        // Verse texts are Windows-1252 in the file and on the page.
        QVERIFY(page(f).contains("Chapter 4"));
        QVERIFY(page(f).contains("r\xe9sum\xe9"));
        QVERIFY(f.webPage->toPlainText().contains(QString::fromUtf8("r\u00e9sum\u00e9")));
        QCOMPARE(setting("search"), QString("John 4"));
        QCOMPARE(f.cmdNext->toolTip(), QString("John 5"));

        QTest::mouseClick(f.cmdNext, Qt::LeftButton);
        QCOMPARE(f.CurrentChapter(), QString("5"));
        QVERIFY(!f.cmdNext->isEnabled());
        QCOMPARE(f.cmdNext->toolTip(), QString());

        QTest::mouseClick(f.cmdPrev, Qt::LeftButton);
        QCOMPARE(f.txtVerse->text(), QString("John 4"));
        f.Unload();
    }

    // Clicking the tree puts the node's key into the box and finds it.
    void treeClick_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("prevTip");
        QTest::addColumn<QString>("nextTip");
        QTest::addColumn<QByteArray>("pageHolds");
        QTest::newRow("whole book") << "genesis"
                                    << "Genesis"
                                    << ""
                                    << ""
                                    << QByteArray(
                                           "Chapter 3</font></b><p>\r\n<sup>1</sup>&nbsp;Now the serpent");
        QTest::newRow("first chapter") << "genesis 1"
                                       << "Genesis 1"
                                       << ""
                                       << "Genesis 2" << QByteArray("Chapter 1");
        QTest::newRow("last chapter") << "john 5"
                                      << "John 5"
                                      << "John 4"
                                      << "" << QByteArray("Chapter 5");
        QTest::newRow("book with a number") << "1 john 2"
                                            << "1 john 2"
                                            << "1 John 1"
                                            << "" << QByteArray("My little children");
    }
    void treeClick() {
        QFETCH(QString, key);
        QFETCH(QString, box);
        QFETCH(QString, prevTip);
        QFETCH(QString, nextTip);
        QFETCH(QByteArray, pageHolds);
        frmBible f;
        f.Show();
        QTreeWidgetItem *node = findNode(f.tvwIndex, key);
        QVERIFY(node);
        clickNode(f.tvwIndex, node);
        QCOMPARE(f.txtVerse->text(), box);
        QCOMPARE(f.tvwIndex->currentItem(), node);
        QVERIFY(page(f).contains(pageHolds));
        QCOMPARE(f.cmdPrev->isEnabled(), !prevTip.isEmpty());
        QCOMPARE(f.cmdPrev->toolTip(), prevTip);
        QCOMPARE(f.cmdNext->isEnabled(), !nextTip.isEmpty());
        QCOMPARE(f.cmdNext->toolTip(), nextTip);
        QCOMPARE(setting("search"), box);
        // The book's node is open, whichever node was clicked.
        QTreeWidgetItem *book = node->parent() ? node->parent() : node;
        QVERIFY(book->isExpanded());
        f.Unload();
    }

    // A book the index does not know only empties the box.
    void unknownBookEmptiesTheBox() {
        frmBible f;
        f.Show();
        const QByteArray before = page(f);
        f.txtNotes->setPlainText("kept");
        typeReference(f, "Jonh 3");
        QCOMPARE(f.txtVerse->text(), QString());
        QCOMPARE(page(f), before);
        QCOMPARE(setting("search"), QString("John 3:16"));
        QCOMPARE(f.cmdNext->toolTip(), QString("John 4"));
        QCOMPARE(f.pnlNotes->Caption(), QString("Notes for John 3"));
        QCOMPARE(f.txtNotes->toPlainText(), QString("kept"));
        for (int i = 0; i < f.tvwIndex->topLevelItemCount(); ++i)
            QVERIFY(!f.tvwIndex->topLevelItem(i)->isExpanded());
        // The notes still belong to John 3 and go there on close; nothing is named after the typing.
        f.Unload();
        QCOMPARE(readBytes(notesPath("John3.dat")), QByteArray("kept"));
        QVERIFY(!QFile::exists(notesPath("jonh3.dat")));
        QVERIFY(!QFile::exists(notesPath("jonh 3.dat")));
    }

    // A lookup that finds no book says nothing of its own, and leaves no word of the find before
    // it to read as its answer. A word about the notes stays while the notes stay as they were.
    void failedLookupLeavesNoOldWord_data() {
        QTest::addColumn<bool>("notesUnreadable"); // the notes of John 3 cannot be read
        QTest::addColumn<QString>("found");        // the reference found before; "" the opening one
        QTest::addColumn<QString>("typed");
        QTest::newRow("verse part not a number") << false << "John 3:99"
                                                 << "John 3:x";
        QTest::newRow("chapter and verse not numbers") << false << "John 3:99"
                                                       << "John x:y";
        QTest::newRow("book not in the index") << false << "John 99"
                                               << "Foo 3";
        QTest::newRow("the notes' word stays") << true << ""
                                               << "Foo 3";
    }
    void failedLookupLeavesNoOldWord() {
        QFETCH(bool, notesUnreadable);
        QFETCH(QString, found);
        QFETCH(QString, typed);
        std::optional<PermissionsBack> back;
        if (notesUnreadable) {
            QVERIFY(permissionBitsApply());
            QVERIFY(bible::EnsureNotesFolders());
            QVERIFY(writeFile(notesPath("John3.dat"), "precious notes"));
            back.emplace(notesPath("John3.dat"));
            QVERIFY(QFile::setPermissions(notesPath("John3.dat"), QFile::WriteOwner));
        }
        frmBible f;
        f.Show();
        if (!found.isEmpty())
            typeReference(f, found);
        const QString word = f.lblStatusMessage->text();
        QVERIFY(!word.isEmpty());
        const QByteArray before = page(f);
        const QString search = setting("search");
        typeReference(f, typed);
        QCOMPARE(f.txtVerse->text(), QString());
        QCOMPARE(f.lblStatusMessage->text(), notesUnreadable ? word : QString());
        QCOMPARE(page(f), before);
        QCOMPARE(setting("search"), search);
        f.Unload();
    }

    // Fewer than two characters: nothing happens, not even a save of the notes.
    void shortReferenceDoesNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("one character") << "J";
    }
    void shortReferenceDoesNothing() {
        QFETCH(QString, typed);
        frmBible f;
        f.Show();
        const QByteArray before = page(f);
        f.txtNotes->setPlainText("not yet saved");
        typeReference(f, typed);
        QCOMPARE(f.txtVerse->text(), typed);
        QCOMPARE(page(f), before);
        QVERIFY(!QFile::exists(notesPath("John3.dat")));
        f.Unload();
    }

    void referenceIsNormalisedInTheBox() {
        frmBible f;
        f.Show();
        typeReference(f, "   john   3");
        QCOMPARE(f.txtVerse->text(), QString("John  3"));
        QVERIFY(page(f).contains("Chapter 3"));
        QVERIFY(page(f).contains("<sup>17</sup>"));
        QCOMPARE(setting("search"), QString("John  3"));
        f.Unload();
    }

    // What the user types reaches the panel captions as text, never as markup.
    void typedMarkupStaysText() {
        frmBible f;
        f.Show();
        typeReference(f, "John 3<b>3");
        QCOMPARE(f.pnlNotes->Caption(), QString("Notes for John 3<b>3"));
        QCOMPARE(f.pnlNotes->CaptionLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(f.pnlScripture->CaptionLabel()->textFormat(), Qt::PlainText);
        f.Unload();
    }

    // Blanks only: the whole first book; at the next load the empty box shows the blank page.
    void blanksOnlyShowsTheFirstBook() {
        {
            frmBible f;
            f.Show();
            typeReference(f, "   ");
            QCOMPARE(f.txtVerse->text(), QString());
            QVERIFY(page(f).contains("In the beginning God created"));
            QVERIFY(page(f).contains("Chapter 3"));
            QCOMPARE(setting("search"), QString(""));
            QVERIFY(!f.cmdPrev->isEnabled());
            QVERIFY(!f.cmdNext->isEnabled());
            f.Unload();
        }
        frmBible f;
        f.Show();
        QCOMPARE(f.txtVerse->text(), QString());
        QCOMPARE(page(f), bible::PageBytes(bible::BlankPage(m_program.path())));
        QVERIFY(!f.cmdPrev->isEnabled());
        QVERIFY(!f.cmdNext->isEnabled());
        QCOMPARE(f.pnlNotes->Caption(), QString("Notes"));
        f.Unload();
    }

    // Choosing the other translation shows the same reference from its files.
    void switchingToNasb() {
        frmBible f;
        f.Show();
        typeReference(f, "John 3");
        QVERIFY(page(f).contains("that whosoever"));
        f.cboVersion->setFocus();
        QTest::keyClick(f.cboVersion, Qt::Key_Down);
        QCOMPARE(f.cboVersion->currentIndex(), 1);
        QCOMPARE(f.Translation(), QString("nasb"));
        QCOMPARE(f.lblStatusTranslation->text(), QString("NASB"));
        QCOMPARE(setting("translation"), QString("nasb"));
        const QByteArray p = page(f);
        QVERIFY(p.contains("He gave His only begotten Son,   <sup>17</sup>&nbsp;For God did not send"));
        QVERIFY(!p.contains("<p>\r\n</body>"));
        QVERIFY(p.endsWith("judge the world.   </body></html>"));
        f.Unload();

        // The next load opens in the stored translation.
        frmBible again;
        again.Show();
        QCOMPARE(again.cboVersion->currentIndex(), 1);
        QVERIFY(page(again).contains("He gave His"));
        again.Unload();
    }

    // Notes are saved when the passage changes and when the window closes, and come back.
    void notesFollowThePassage() {
        {
            frmBible f;
            f.Show();
            QCOMPARE(f.txtNotes->toPlainText(), QString());
            QVERIFY(!f.cmdPrint->isEnabled());
            QVERIFY(!QFile::exists(notesPath("John3.dat")));
            f.txtNotes->setFocus();
            QTest::keyClicks(f.txtNotes, "Love");
            QTest::keyClick(f.txtNotes, Qt::Key_Return);
            QTest::keyClicks(f.txtNotes, "caf");
            f.txtNotes->insertPlainText(QString::fromUtf8("\u00e9"));
            QVERIFY(f.cmdPrint->isEnabled());

            QTest::mouseClick(f.cmdNext, Qt::LeftButton);
            QCOMPARE(readBytes(notesPath("John3.dat")), QByteArray("Love\r\ncaf\xe9"));
            QCOMPARE(f.pnlNotes->Caption(), QString("Notes for John 4"));
            QCOMPARE(f.txtNotes->toPlainText(), QString());
            QVERIFY(!QFile::exists(notesPath("John4.dat")));

            // John 3:17 keeps the notes of John 3.
            typeReference(f, "John 3:17");
            QCOMPARE(f.txtNotes->toPlainText(), QString::fromUtf8("Love\ncaf\u00e9"));
            QVERIFY(QFile::exists(notesPath("John4.dat")));
            QCOMPARE(readBytes(notesPath("John4.dat")), QByteArray());

            typeReference(f, "John");
            QCOMPARE(f.pnlNotes->Caption(), QString("Notes for John"));
            f.txtNotes->setPlainText("whole book");
            f.Unload();
        }
        QCOMPARE(readBytes(notesPath("John.dat")), QByteArray("whole book"));

        frmBible f;
        f.Show();
        QCOMPARE(f.txtVerse->text(), QString("John"));
        QCOMPARE(f.txtNotes->toPlainText(), QString("whole book"));
        QCOMPARE(f.NotesFile(), notesPath("John.dat"));
        f.Unload();
    }

    // Notes that cannot be written stay in the box, and the find that would replace them waits.
    void notesThatCannotBeSavedAreKept() {
        frmBible f;
        f.Show();
        QVERIFY(QDir().mkpath(notesPath("John3.dat"))); // a folder where the file should go
        f.txtNotes->setPlainText("precious");
        QTest::mouseClick(f.cmdNext, Qt::LeftButton);
        QCOMPARE(f.txtNotes->toPlainText(), QString("precious"));
        QCOMPARE(f.pnlNotes->Caption(), QString("Notes for John 3"));
        // One message, said once.
        const QString message = f.lblStatusMessage->text();
        QVERIFY2(message.startsWith("The notes could not be saved to \"" +
                                    QDir::toNativeSeparators(notesPath("John3.dat")) + "\": "),
                 qPrintable(message));
        QCOMPARE(message.count("could not be saved"), 1);
        QCOMPARE(setting("search"), QString("John 3:16"));
        // Once the notes can be saved, the reader goes on and the message goes.
        QVERIFY(QDir(notesPath("John3.dat")).removeRecursively());
        QTest::mouseClick(f.cmdNext, Qt::LeftButton);
        QCOMPARE(f.pnlNotes->Caption(), QString("Notes for John 4"));
        QCOMPARE(readBytes(notesPath("John3.dat")), QByteArray("precious"));
        QCOMPARE(f.lblStatusMessage->text(), QString());
        f.Unload();
    }

    // Print follows the notes: blanks only leave it off, a line break alone turns it on.
    void printButtonRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("line break") << "\n" << true;
        QTest::newRow("word") << "  a  " << true;
    }
    void printButtonRule() {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        frmBible f;
        f.Show();
        f.txtNotes->setPlainText(text);
        QCOMPARE(f.cmdPrint->isEnabled(), enabled);
        f.Unload();
    }

    // The page file lives exactly as long as its window; every load takes a new one.
    void pageFileIsDeletedOnClose() {
        frmBible f;
        f.Show();
        const QString first = f.TempPagePath();
        QVERIFY(QFile::exists(first));
        // File, Exit closes the window.
        auto *main = qobject_cast<QMainWindow *>(f.window());
        QVERIFY(main);
        const QList<QAction *> menus = main->menuBar()->actions();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first()->text(), QString("&File"));
        const QList<QAction *> items = menus.first()->menu()->actions();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first()->text(), QString("E&xit"));
        items.first()->trigger();
        QVERIFY(!f.IsLoaded());
        QVERIFY(!QFile::exists(first));
        f.Show();
        QVERIFY(f.TempPagePath() != first);
        QVERIFY(QFile::exists(f.TempPagePath()));
        QVERIFY(f.TempPagePath().endsWith(".htm"));
        const QString second = f.TempPagePath();
        f.window()->close(); // the close box
        QVERIFY(!f.IsLoaded());
        QVERIFY(!QFile::exists(second));
    }

    // Runs the action at the first yield of the find that the typed reference starts: the find
    // writes the normalised reference back into the box before it looks the book up.
    void duringFind(frmBible &f, const QString &normalised, const std::function<void()> &action) {
        auto *armed = new QObject(this);
        connect(f.txtVerse, &QLineEdit::textChanged, armed, [armed, normalised, action](const QString &t) {
            if (t != normalised)
                return;
            QTimer::singleShot(0, action);
            armed->deleteLater();
        });
        // Yields are skipped when the last one was only a moment ago.
        QTest::qWait(20);
    }

    // A find asked for while another builds its page waits for it and then runs once.
    void findDuringFindIsDeferred() {
        frmBible f;
        f.Show();
        bool sawRunning = false;
        QStringList order;
        duringFind(f, "John 4", [&] {
            sawRunning = f.FindRunning();
            f.txtVerse->setText("Genesis 2");
            f.cmdOkay_Click();
            f.cmdOkay_Click();
            order << "request";
        });
        typeReference(f, "john 4");
        order << "find returned";
        QVERIFY(sawRunning);
        QCOMPARE(order, QStringList({"request", "find returned"}));
        QCOMPARE(f.txtVerse->text(), QString("Genesis 2"));
        QVERIFY(page(f).contains("Thus the heavens"));
        QCOMPARE(setting("search"), QString("Genesis 2"));
        QVERIFY(!f.FindRunning());
        f.Unload();
    }

    // Closing the window while a find builds its page ends that find quietly.
    void closeDuringFind() {
        frmBible f;
        f.Show();
        const QString pagePath = f.TempPagePath();
        bool sawRunning = false;
        duringFind(f, "John 4", [&] {
            sawRunning = f.FindRunning();
            f.Unload();
        });
        typeReference(f, "john 4");
        QVERIFY(sawRunning);
        QVERIFY(!f.IsLoaded());
        QVERIFY(!QFile::exists(pagePath));
        QCOMPARE(setting("search"), QString("John 3:16"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!f.FindRunning());
        f.Show();
        QVERIFY(QFile::exists(f.TempPagePath()));
        QVERIFY(page(f).contains("For God so loved"));
        f.Unload();
    }

    // Notes longer than a page go on to further pages.
    void printsToThePrinter_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<int>("pages");
        QTest::newRow("short") << "In the beginning\nwas the Word, and the Word was with God." << 1;
        QString many;
        for (int i = 1; i <= 150; ++i)
            many += QString("Line %1 of the notes\n").arg(i);
        QTest::newRow("three pages") << many << 3;
    }
    void printsToThePrinter() {
        QFETCH(QString, notes);
        QFETCH(int, pages);
        frmBible f;
        const QString pdf = QDir::temp().filePath("notes.pdf");
        QFile::remove(pdf);
        printToPdf(f, pdf);
        f.Show();
        f.txtNotes->setPlainText(notes);
        QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
        const QByteArray bytes = readBytes(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY2(bytes.contains(QByteArray("/Count ").append(QByteArray::number(pages))),
                 bytes.left(2000).constData());
        QVERIFY(f.cmdPrint->isEnabled());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        f.Unload();
    }

    // No printer, or one that refuses the job: a clear message, the pointer back, Print on again.
    void printFailures_data() {
        QTest::addColumn<QString>("outputFile");
        QTest::addColumn<QString>("message");
        QTest::newRow("no printer") << ""
                                    << "No printer is available. The notes were not printed.";
        QTest::newRow("refused") << "/nonexistent-folder/notes.pdf"
                                 << "The printer refused the job. The notes were not printed.";
    }
    void printFailures() {
        QFETCH(QString, outputFile);
        QFETCH(QString, message);
        frmBible f;
        printToPdf(f, outputFile);
        f.Show();
        f.txtNotes->setPlainText("notes");
        QString shown;
        QObject scope;
        event_loop::WhenMessageBox(&scope, [&](QMessageBox *box) {
            shown = box->text();
            QVERIFY(QApplication::overrideCursor() == nullptr);
            box->accept();
        });
        f.cmdPrint_Click();
        QCOMPARE(shown, message);
        QVERIFY(f.cmdPrint->isEnabled());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(f.txtNotes->toPlainText(), QString("notes"));
        f.Unload();
    }

    // Tab order among the controls that take the focus; the tree and the page take none by Tab.
    void tabOrder() {
        frmBible f;
        f.Show();
        QList<QWidget *> order{f.txtVerse};
        for (QWidget *w = f.txtVerse->nextInFocusChain(); w != f.txtVerse.data(); w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible())
                order << w;
        const QList<QWidget *> expected = {f.txtVerse, f.cmdOkay,    f.txtNotes, f.cmdPrev,
                                           f.cmdNext,  f.cboVersion, f.cmdPrint};
        QCOMPARE(order, expected);
        f.Unload();
    }

    // The window lays its controls out from its client area at every size.
    void layoutFollowsTheWindow() {
        frmBible f;
        f.Show();
        f.window()->showNormal();
        f.window()->resize(1000, 700);
        QApplication::processEvents();
        QWidget *client = f.pnlNotes->parentWidget();
        QCOMPARE(f.pnlNotes->geometry().right() + 1, client->width() - 6);
        QCOMPARE(f.pnlNavigation->geometry().topLeft(), QPoint(6, 6));
        QVERIFY(f.cmdNext->geometry().right() < f.pnlNavigation->width());
        QVERIFY(f.cmdPrev->geometry().right() < f.cmdNext->geometry().left());
        // The print button sits in the Notes panel's header strip, above the notes box.
        QVERIFY(f.cmdPrint->geometry().bottom() < f.txtNotes->geometry().top());
        QCOMPARE(f.sbrStatus->geometry().bottom(), client->height() - 1);
        // A tiny window still lays out without negative sizes.
        f.window()->resize(60, 40);
        QApplication::processEvents();
        QVERIFY(f.txtNotes->width() >= 0 && f.txtNotes->height() >= 0);
        f.Unload();
    }

    // A translation without files and a book without its text file are named in the status
    // line; the page never shows another passage or translation; the reference stays in the box,
    // so that choosing the translation that has it shows it again; nothing is created.
    void missingBibleFilesAreReported() {
        QTemporaryDir dir;
        QVERIFY(copyFixture("incomplete", dir.path()));
        platform::SetProgramFolder(dir.path());
        const QStringList filesBefore = filesUnder(dir.path());
        const QString folder = QDir::toNativeSeparators(dir.path());
        const QByteArray blank = bible::PageBytes(bible::BlankPage(dir.path()));
        const QString nasbMissing = "The New American Standard cannot be shown: its book index \"" + folder +
                                    "/biblenasb.idx\" is missing.";

        struct Step {
            const char *what;
            std::function<void(frmBible &)> act;
            QString status;  // the message panel afterwards
            QString box;     // the reference box afterwards
            QByteArray page; // held by the page file; empty: the blank page
            QString search;  // the stored reference
        };
        auto chooseVersion = [](int index) {
            return [index](frmBible &f) {
                f.cboVersion->setFocus();
                QTest::keyClick(f.cboVersion, index == 1 ? Qt::Key_Down : Qt::Key_Up);
                QCOMPARE(f.cboVersion->currentIndex(), index);
            };
        };
        const QList<Step> steps = {
            {"open in kjv", [](frmBible &) {}, "", "John 3:16", "For God so loved", "John 3:16"},
            {"switch to nasb", chooseVersion(1), nasbMissing, "John 3:16", "", "John 3:16"},
            {"reopen in nasb",
             [](frmBible &f) {
                 f.Unload();
                 f.Show();
                 QCOMPARE(f.tvwIndex->topLevelItemCount(), 0);
             },
             nasbMissing, "John 3:16", "", "John 3:16"},
            {"switch back to kjv", chooseVersion(0), "", "John 3:16", "For God so loved", "John 3:16"},
            {"book without its file", [this](frmBible &f) { typeReference(f, "1 John 2"); },
             "1 John cannot be shown in the King James Version: its text file \"" + folder +
                 "/kjv/kjv3\" is missing.",
             "1 John 2", "", "John 3:16"},
            {"a book with its file again", [this](frmBible &f) { typeReference(f, "Genesis 2"); }, "",
             "Genesis 2", "Thus the heavens", "Genesis 2"},
        };

        frmBible f;
        f.Show();
        for (const Step &step : steps) {
            step.act(f);
            if (QTest::currentTestFailed())
                break;
            const QString where = QString("after \"%1\"").arg(QLatin1String(step.what));
            QVERIFY2(f.lblStatusMessage->text() == step.status,
                     qPrintable(where + ": " + f.lblStatusMessage->text()));
            QVERIFY2(f.txtVerse->text() == step.box, qPrintable(where + ": " + f.txtVerse->text()));
            if (step.page.isEmpty()) {
                QVERIFY2(page(f) == blank, qPrintable(where));
                QCOMPARE(f.pnlScripture->Caption(), QString("Scripture Text"));
                QVERIFY(!f.cmdPrev->isEnabled() && !f.cmdNext->isEnabled());
            } else {
                QVERIFY2(page(f).contains(step.page), qPrintable(where));
            }
            QCOMPARE(f.lblStatusTranslation->text(), f.Translation().toUpper());
            QVERIFY2(setting("search") == step.search, qPrintable(where));
            QCOMPARE(filesUnder(dir.path()), filesBefore);
        }
        // The tree left empty by the missing index is built from the translation chosen after.
        QVERIFY(findNode(f.tvwIndex, "john 3"));
        f.Unload();
    }

    // What the notes file holds comes back byte for byte after the reader has shown it, moved
    // to another passage and back, and closed.
    void notesKeepTheirBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("printEnabled");
        QTest::newRow("no-break space") << QByteArray("non\xA0"
                                                      "breaking")
                                        << true;
        QTest::newRow("no-break space alone") << QByteArray("\xA0") << true;
        QTest::newRow("lone CR") << QByteArray("one\rtwo\r") << true;
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << true;
        QTest::newRow("beyond the code page")
            << QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd and \u20ac").toUtf8()
            << true;
    }
    void notesKeepTheirBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, printEnabled);
        QVERIFY(bible::EnsureNotesFolders());
        QVERIFY(writeFile(notesPath("John3.dat"), bytes));
        frmBible f;
        f.Show();
        QCOMPARE(f.NotesFile(), notesPath("John3.dat"));
        QCOMPARE(f.cmdPrint->isEnabled(), printEnabled);
        QTest::mouseClick(f.cmdNext, Qt::LeftButton);
        QCOMPARE(readBytes(notesPath("John3.dat")), bytes);
        QTest::mouseClick(f.cmdPrev, Qt::LeftButton);
        QCOMPARE(f.pnlNotes->Caption(), QString("Notes for John 3"));
        f.Unload();
        QCOMPARE(readBytes(notesPath("John3.dat")), bytes);
    }

    // Notes that cannot be read are never written over: the box stays read-only, and says why,
    // until a passage's notes are read again. Clicked through inside the program's own loop.
    void unreadableNotesAreNeverWritten() {
        QVERIFY(permissionBitsApply());
        QVERIFY(bible::EnsureNotesFolders());
        const QString john3 = notesPath("John3.dat");
        QVERIFY(writeFile(john3, "precious notes"));
        QVERIFY(QFile::setPermissions(john3, QFile::WriteOwner)); // chmod 200
        Forms forms;
        frmBible &f = forms.bible;
        auto readOnlyAndSaysWhy = [&f] {
            QCOMPARE(f.pnlNotes->Caption(), QString("Notes for John 3"));
            QVERIFY2(f.lblStatusMessage->text().contains("John3.dat") &&
                         f.lblStatusMessage->text().contains("could not be read"),
                     qPrintable(f.lblStatusMessage->text()));
            QVERIFY(f.txtNotes->isReadOnly());
            QCOMPARE(f.txtNotes->toPlainText(), QString());
            QVERIFY(!f.cmdPrint->isEnabled());
            QCOMPARE(f.NotesFile(), QString());
        };
        const QList<program_loop::Step> steps = {
            [&] {
                f.Show();
                readOnlyAndSaysWhy();
                f.txtNotes->setFocus();
                QTest::keyClicks(f.txtNotes, "typed over");
                QCOMPARE(f.txtNotes->toPlainText(), QString());
            },
            [&] {
                QTest::mouseClick(f.cmdNext, Qt::LeftButton);
                QCOMPARE(f.txtVerse->text(), QString("John 4"));
                QCOMPARE(f.pnlNotes->Caption(), QString("Notes for John 4"));
                QVERIFY(!f.txtNotes->isReadOnly());
                QCOMPARE(f.lblStatusMessage->text(), QString());
                QCOMPARE(QFileInfo(john3).size(), qint64(14));
            },
            [&] {
                QTest::mouseClick(f.cmdPrev, Qt::LeftButton);
                readOnlyAndSaysWhy();
            },
            [&] {
                // Readable again: the file holds what it held, and the next read of the passage
                // gives the notes back to edit.
                QVERIFY(QFile::setPermissions(john3, QFile::ReadOwner | QFile::WriteOwner));
                QCOMPARE(readBytes(john3), QByteArray("precious notes"));
                QTest::mouseClick(f.cmdNext, Qt::LeftButton);
                QTest::mouseClick(f.cmdPrev, Qt::LeftButton);
                QCOMPARE(f.txtNotes->toPlainText(), QString("precious notes"));
                QVERIFY(!f.txtNotes->isReadOnly());
                QVERIFY(f.cmdPrint->isEnabled());
                QCOMPARE(f.lblStatusMessage->text(), QString());
            },
        };
        const program_loop::Outcome outcome = program_loop::Run(steps);
        QVERIFY(!outcome.failed);
        QVERIFY(outcome.running);
        QVERIFY(f.IsLoaded());
        f.Unload();
        QCOMPARE(readBytes(john3), QByteArray("precious notes"));
        // Only the files of the passages visited; nothing left beside them.
        QCOMPARE(filesUnder(bible::NotesFolder()), QStringList({"John3.dat", "John4.dat"}));
    }

    // While the box belongs to no passage (the remembered translation has no files) it takes no
    // typing and Print is off; the first passage shown makes it a notes box again.
    void boxOfNoPassageTakesNoTyping() {
        QTemporaryDir dir;
        QVERIFY(copyFixture("incomplete", dir.path()));
        platform::SetProgramFolder(dir.path());
        platform::SaveSetting(platform::appName(), "biblereader", "translation", "nasb");
        frmBible f;
        f.Show();
        QCOMPARE(f.pnlNotes->Caption(), QString("Notes"));
        QCOMPARE(f.NotesFile(), QString());
        QVERIFY(f.txtNotes->isReadOnly());
        QVERIFY(!f.cmdPrint->isEnabled());
        f.txtNotes->setFocus();
        QTest::keyClicks(f.txtNotes, "nowhere to go");
        QCOMPARE(f.txtNotes->toPlainText(), QString());
        QVERIFY(!f.cmdPrint->isEnabled());

        f.cboVersion->setFocus();
        QTest::keyClick(f.cboVersion, Qt::Key_Up);
        QCOMPARE(f.Translation(), QString("kjv"));
        QCOMPARE(f.pnlNotes->Caption(), QString("Notes for John 3"));
        QVERIFY(!f.txtNotes->isReadOnly());
        f.txtNotes->setFocus();
        QTest::keyClicks(f.txtNotes, "kept");
        QVERIFY(f.cmdPrint->isEnabled());
        f.Unload();
        QCOMPARE(readBytes(notesPath("John3.dat")), QByteArray("kept"));
    }

    // A move refused because the notes cannot be saved leaves the reference box at the passage
    // shown, whichever way the move was asked for.
    void refusedMoveKeepsTheReference_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Next chapter") << "next";
        QTest::newRow("Previous chapter") << "prev";
        QTest::newRow("chapter in the tree") << "tree";
    }
    void refusedMoveKeepsTheReference() {
        QFETCH(QString, how);
        QVERIFY(permissionBitsApply());
        frmBible f;
        f.Show();
        const QByteArray before = page(f);
        PermissionsBack back(bible::NotesFolder());
        QVERIFY(QFile::setPermissions(bible::NotesFolder(), QFile::ReadOwner | QFile::ExeOwner));
        f.txtNotes->setFocus();
        QTest::keyClicks(f.txtNotes, "precious");
        if (how == "next")
            QTest::mouseClick(f.cmdNext, Qt::LeftButton);
        else if (how == "prev")
            QTest::mouseClick(f.cmdPrev, Qt::LeftButton);
        else
            clickNode(f.tvwIndex, findNode(f.tvwIndex, "john 5"));
        QVERIFY2(f.lblStatusMessage->text().contains("could not be saved"),
                 qPrintable(f.lblStatusMessage->text()));
        QCOMPARE(f.txtVerse->text(), QString("John 3:16"));
        QCOMPARE(page(f), before);
        QCOMPARE(f.pnlNotes->Caption(), QString("Notes for John 3"));
        QCOMPARE(f.txtNotes->toPlainText(), QString("precious"));
        QCOMPARE(setting("search"), QString("John 3:16"));
        QVERIFY(QFile::setPermissions(bible::NotesFolder(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        f.Unload();
        QCOMPARE(readBytes(notesPath("John3.dat")), QByteArray("precious"));
    }

    // A chapter or verse the book does not have: the empty page, the buttons and the stored
    // reference as for any find, and a word in the status line. No notes belong to a chapter
    // that is not there; a verse that is not there has its chapter's. (Which references are not
    // there, and what the message says, is the reader's own table.)
    void chapterOrVerseNotThere_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("notesFile");
        QTest::addColumn<QString>("prevTip");
        QTest::addColumn<QString>("nextTip");
        QTest::newRow("chapter not there: John 99") << "John 99"
                                                    << "John has 5 chapters."
                                                    << ""
                                                    << "John 98"
                                                    << "";
        QTest::newRow("verse not there: John 3:99") << "John 3:99"
                                                    << "John 3 has 2 verses."
                                                    << "John3.dat"
                                                    << "John 2"
                                                    << "John 4";
    }
    void chapterOrVerseNotThere() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, notesFile);
        QFETCH(QString, prevTip);
        QFETCH(QString, nextTip);
        frmBible f;
        f.Show();
        f.txtNotes->setFocus();
        QTest::keyClicks(f.txtNotes, "for John 3");
        typeReference(f, typed);
        QCOMPARE(f.lblStatusMessage->text(), message);
        QCOMPARE(f.txtVerse->text(), typed);
        QCOMPARE(setting("search"), typed);
        QVERIFY(page(f).startsWith("<html><head><title>Bible Reader</title>\r\n<script"));
        QVERIFY(!page(f).contains("<sup>"));
        QCOMPARE(f.cmdPrev->isEnabled(), !prevTip.isEmpty());
        QCOMPARE(f.cmdPrev->toolTip(), prevTip);
        QCOMPARE(f.cmdNext->isEnabled(), !nextTip.isEmpty());
        QCOMPARE(f.cmdNext->toolTip(), nextTip);
        QCOMPARE(f.NotesFile(), notesFile.isEmpty() ? QString() : notesPath(notesFile));
        QCOMPARE(f.txtNotes->isReadOnly(), notesFile.isEmpty());
        if (notesFile.isEmpty())
            QCOMPARE(f.pnlNotes->Caption(), QString("Notes"));
        // The notes typed before went to their own passage.
        QCOMPARE(readBytes(notesPath("John3.dat")), QByteArray("for John 3"));
        f.Unload();
        QStringList files = {"John3.dat"};
        if (!notesFile.isEmpty() && !files.contains(notesFile))
            files << notesFile;
        QCOMPARE(filesUnder(bible::NotesFolder()), files);

        // The next passage found says nothing.
        f.Show();
        QCOMPARE(f.lblStatusMessage->text(), message);
        typeReference(f, "John 4");
        QCOMPARE(f.lblStatusMessage->text(), QString());
        f.Unload();
    }

    // Two dots inside a chapter part make a file name that stays in the notes folder.
    void notesOfAReferenceWithTwoDots() {
        frmBible f;
        f.Show();
        typeReference(f, "John 3..5");
        QVERIFY(page(f).contains("Chapter 3"));
        QCOMPARE(f.NotesFile(), notesPath("John3..5.dat"));
        QCOMPARE(f.pnlNotes->Caption(), QString("Notes for John 3..5"));
        QCOMPARE(f.lblStatusMessage->text(), QString());
        f.txtNotes->setFocus();
        QTest::keyClicks(f.txtNotes, "two dots");
        f.Unload();
        QCOMPARE(filesUnder(bible::NotesFolder()), QStringList({"John3..5.dat", "John3.dat"}));
        QCOMPARE(readBytes(notesPath("John3..5.dat")), QByteArray("two dots"));
    }

    // A printed line ends at the box's width or the printable width, whichever is less: on a wide
    // screen the box is wider than the page, and still every word lies inside the margins. The box is given
    // the width the window's layout gives it on such a screen, which no test display has.
    void printedLinesStayOnThePaper_data() {
        QTest::addColumn<int>("screenWidth");
        QTest::newRow("maximised on a 2560-pixel screen") << 2560;
        QTest::newRow("maximised on a 3840-pixel screen") << 3840;
        QTest::newRow("restored window") << 0;
    }
    void printedLinesStayOnThePaper() {
        QFETCH(int, screenWidth);
        frmBible f;
        const QString pdf = QDir::temp().filePath("wide.pdf");
        QFile::remove(pdf);
        QRectF printable;
        printToPdf(f, pdf, &printable);
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        BibleLayoutInput screen;
        screen.ScaleWidth =
            screenWidth ? float(platform::PixelsToTwips(screenWidth)) : BibleDesign::RestoredWidth;
        screen.ScaleHeight =
            screenWidth ? float(platform::PixelsToTwips(screenWidth * 9 / 16)) : BibleDesign::RestoredHeight;
        const int boxPixels = platform::TwipsToPixels(::Form_Resize(screen)->txtNotes.Width);
        f.txtNotes->resize(boxPixels, f.txtNotes->height());
        const double boxPoints = f.txtNotes->width() * 72.0 / 96.0;
        QStringList words;
        const QStringList verse = QString("In the beginning was the Word, and the Word was with God, and "
                                          "the Word was God. The same was in the beginning with God.")
                                      .split(' ');
        for (int i = 0; words.size() < 60; ++i)
            words << verse.at(i % verse.size());
        f.txtNotes->setFocus();
        QTest::keyClicks(f.txtNotes, words.join(' '));
        QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
        QCOMPARE(f.txtNotes->width(), boxPixels); // what the print measured

        QString error;
        const QList<PdfPage> pages = pdfPages(pdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(pages.size(), 1);
        const PdfPage &paper = pages.first();
        QVERIFY2(QRectF(QPointF(0, 0), paper.size).contains(printable) && printable.left() > 0,
                 qPrintable(QString("%1 %2").arg(printable.width()).arg(paper.size.width())));
        if (screenWidth) // the box alone would carry the lines off the paper
            QVERIFY2(boxPoints > printable.width(), qPrintable(QString::number(boxPoints)));
        QStringList printed;
        double left = paper.size.width(), right = 0;
        for (const PdfWord &w : paper.words) {
            printed << w.text;
            left = std::min(left, w.box.left());
            right = std::max(right, w.box.right());
        }
        QCOMPARE(printed, words);
        const QStringList off = wordsOffThePage(pages, printable);
        QVERIFY2(off.isEmpty(), qPrintable(off.join("; ")));
        // Where the box is the narrower, lines are as long as it is wide less 200 twips (10 pt).
        if (boxPoints < printable.width())
            QVERIFY2(right - left <= boxPoints - 10 + 0.5,
                     qPrintable(QString("%1 wide in a box of %2").arg(right - left).arg(boxPoints)));
        f.Unload();
    }

    // Notes longer than a page go on at the top of the next, in order, each line inside the
    // margins.
    void longNotesContinueOnTheNextPage() {
        frmBible f;
        const QString pdf = QDir::temp().filePath("two-pages.pdf");
        QFile::remove(pdf);
        QRectF printable;
        printToPdf(f, pdf, &printable);
        f.Show();
        QString notes;
        for (int i = 1; i <= 80; ++i)
            notes += QString("Line %1 of the notes\n").arg(i);
        f.txtNotes->setPlainText(notes);
        QTest::mouseClick(f.cmdPrint, Qt::LeftButton);

        QString error;
        const QList<PdfPage> pages = pdfPages(pdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(pages.size(), 2);
        const QStringList off = wordsOffThePage(pages, printable);
        QVERIFY2(off.isEmpty(), qPrintable(off.join("; ")));
        // The numbers after "Line", page by page.
        QList<QList<int>> numbers;
        for (const PdfPage &p : pages) {
            numbers.append(QList<int>());
            for (int i = 0; i + 1 < p.words.size(); ++i)
                if (p.words.at(i).text == "Line")
                    numbers.last() << p.words.at(i + 1).text.toInt();
        }
        QVERIFY(numbers.at(0).size() > 20 && numbers.at(1).size() > 0);
        QList<int> all = numbers.at(0) + numbers.at(1);
        QList<int> expected;
        for (int i = 1; i <= 80; ++i)
            expected << i;
        QCOMPARE(all, expected);
        // The second page begins near its top, as the first does.
        QVERIFY(pages.at(1).words.first().box.top() < 72);
        QCOMPARE(pages.at(1).words.first().text, QString("Line"));
        f.Unload();
    }

    // Closing while the notes cannot be saved asks first: keep the window to copy the notes, or
    // close and lose them. Closed for real, inside the program's own event loop.
    void closingWithUnsavableNotesAsks_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<bool>("lose");
        QTest::newRow("close box, keep") << false << false;
        QTest::newRow("close box, lose") << false << true;
        QTest::newRow("File Exit, keep") << true << false;
        QTest::newRow("File Exit, lose") << true << true;
    }
    void closingWithUnsavableNotesAsks() {
        QFETCH(bool, byMenu);
        QFETCH(bool, lose);
        Forms forms;
        frmBible &f = forms.bible;
        f.Show();
        QVERIFY(QDir().mkpath(notesPath("John3.dat"))); // a folder where the file should go
        f.txtNotes->setFocus();
        QTest::keyClicks(f.txtNotes, "precious");
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        QString asked;
        bool keepIsDefault = false;
        // The wait for the box dies with this test, so it never reaches into the next one.
        QObject scope;
        event_loop::WhenMessageBox(&scope, [&](QMessageBox *box) {
            asked = box->text();
            keepIsDefault = box->defaultButton() && box->defaultButton()->text().contains("Keep");
            for (QAbstractButton *b : box->buttons())
                if (b->text().contains(lose ? "Lose" : "Keep"))
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        const int code = event_loop::RunInProgramLoop([&] {
            if (byMenu) {
                auto *main = qobject_cast<QMainWindow *>(f.window());
                main->menuBar()->actions().first()->menu()->actions().first()->trigger();
            } else {
                f.window()->close();
            }
        });
        QVERIFY2(asked.contains("John3.dat"), qPrintable(asked));
        QVERIFY(asked.contains("lost"));
        QVERIFY(keepIsDefault);
        QVERIFY(!event_loop::OpenMessageBox());
        QCOMPARE(f.IsLoaded(), !lose);
        // The reader was the only window: closing it ends the program, keeping it does not.
        QCOMPARE(code, lose ? 0 : event_loop::kStillRunning);
        QCOMPARE(lastClosed.count(), lose ? 1 : 0);
        if (!lose) {
            QCOMPARE(f.txtNotes->toPlainText(), QString("precious"));
            QVERIFY(f.window()->isVisible());
            f.Unload();
        }
    }

    // The busy pointer shows over the reader alone while a page is built, and goes again.
    void busyPointerOnlyOverTheReader() {
        frmBible f;
        f.Show();
        QWidget other;
        other.show();
        bool checked = false;
        ShowWatcher watcher(f.prgPage, [&] {
            checked = true;
            QVERIFY(QApplication::overrideCursor() == nullptr);
            QCOMPARE(f.window()->cursor().shape(), Qt::WaitCursor);
            QCOMPARE(f.txtVerse->cursor().shape(), Qt::WaitCursor);
            QCOMPARE(f.txtNotes->viewport()->cursor().shape(), Qt::WaitCursor);
            QCOMPARE(other.cursor().shape(), Qt::ArrowCursor);
        });
        typeReference(f, "John 4");
        QVERIFY(checked);
        QCOMPARE(f.window()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(f.txtVerse->cursor().shape(), Qt::IBeamCursor);
        QCOMPARE(f.txtNotes->viewport()->cursor().shape(), Qt::IBeamCursor);
        f.Unload();
    }

    // The page's size 2 is the 13 pixels a browser gives it, verse numbers and headings alike;
    // the translation list shows its longest entry whole.
    void pageTextAtABrowsersSize() {
        frmBible f;
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        QMap<QString, int> pixels;
        for (QTextBlock b = f.webPage->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                const QString text = it.fragment().text().trimmed();
                const QString kind = format.verticalAlignment() == QTextCharFormat::AlignSuperScript
                                         ? QString("verse number")
                                         : QLatin1String(text.startsWith("hapter") ? "heading" : "verse");
                pixels[kind] = QFontInfo(format.font()).pixelSize();
            }
        QCOMPARE(pixels.value("verse"), 13);
        QCOMPARE(pixels.value("heading"), 13);
        QCOMPARE(pixels.value("verse number"), 13);
        const QFontMetrics fm(f.cboVersion->font());
        QVERIFY(f.cboVersion->width() >= f.cboVersion->sizeHint().width());
        QVERIFY(f.cboVersion->width() > fm.horizontalAdvance("New American Standard"));
        QVERIFY(f.txtVerse->geometry().left() > f.cboVersion->geometry().right());
        f.Unload();
    }

    // The book of the passage is brought into view in the tree, even the last of a long index.
    void currentBookIsInViewInTheTree() {
        QTemporaryDir dir;
        QByteArray index;
        for (int i = 1; i < 66; ++i)
            index += "Book " + QByteArray::number(i) + "|" + QByteArray::number(i % 7 + 1) + "\r\n";
        index += "Revelation|22\r\n";
        QVERIFY(writeFile(dir.filePath("biblekjv.idx"), index));
        QByteArray book = "REVELATION\r\n";
        for (int c = 1; c <= 22; ++c)
            book += QString("%1:001 Chapter %2 begins.\r\n\r\n").arg(c, 3, 10, QChar('0')).arg(c).toLatin1();
        QVERIFY(writeFile(dir.filePath("kjv/kjv66"), book));
        platform::SetProgramFolder(dir.path());
        platform::SaveSetting(platform::appName(), "biblereader", "search", "Revelation 22");

        frmBible f;
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        QTreeWidgetItem *revelation = findNode(f.tvwIndex, "revelation");
        QVERIFY(revelation && revelation->isExpanded());
        // Node rows may be wider than the narrow tree; what matters is that they are not above
        // or below it.
        const QRect view = f.tvwIndex->viewport()->rect();
        auto inView = [&](QTreeWidgetItem *node) {
            const QRect r = f.tvwIndex->visualItemRect(node);
            return r.isValid() && r.top() >= view.top() && r.bottom() <= view.bottom();
        };
        // The tree scrolls once its new rows have been laid out.
        QTRY_VERIFY_WITH_TIMEOUT(inView(revelation), event_loop::kHangMs);
        QVERIFY(inView(findNode(f.tvwIndex, "revelation 22")));
        f.Unload();
    }

    // Tab and Shift+Tab go round the window's controls in order; the notes box takes no tab.
    void tabGoesRoundTheWindow_data() {
        QTest::addColumn<bool>("backwards");
        QTest::newRow("Tab") << false;
        QTest::newRow("Shift+Tab") << true;
    }
    void tabGoesRoundTheWindow() {
        QFETCH(bool, backwards);
        frmBible f;
        f.Show();
        f.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        // Print takes the focus only while there are notes to print.
        f.txtNotes->setFocus();
        QTest::keyClicks(f.txtNotes, "note");
        QVERIFY(f.cmdPrint->isEnabled());
        QList<QWidget *> order = {f.txtVerse, f.cmdOkay,    f.txtNotes, f.cmdPrev,
                                  f.cmdNext,  f.cboVersion, f.cmdPrint, f.txtVerse};
        if (backwards)
            std::reverse(order.begin(), order.end());
        order.first()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), order.first());
        for (int i = 1; i < order.size(); ++i) {
            QWidget *from = QApplication::focusWidget();
            if (backwards)
                QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(from, Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() == order.at(i),
                     qPrintable(
                         QString("step %1: %2")
                             .arg(i)
                             .arg(QApplication::focusWidget()
                                      ? QLatin1String(QApplication::focusWidget()->metaObject()->className())
                                      : QLatin1String("nothing"))));
        }
        QCOMPARE(f.txtNotes->toPlainText(), QString("note"));
        QCOMPARE(f.txtVerse->text(), QString("John 3:16"));
        f.Unload();
    }

    // Enter presses the focused button.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("box");
        QTest::newRow("Find Verse") << "cmdOkay" << int(Qt::Key_Return) << "John 5";
        QTest::newRow("Find Verse, keypad Enter") << "cmdOkay" << int(Qt::Key_Enter) << "John 5";
        QTest::newRow("Previous chapter") << "cmdPrev" << int(Qt::Key_Return) << "John 2";
        QTest::newRow("Next chapter") << "cmdNext" << int(Qt::Key_Return) << "John 4";
        QTest::newRow("Print") << "cmdPrint" << int(Qt::Key_Return) << "john 5";
    }
    void enterPressesTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, box);
        frmBible f;
        const QString pdf = QDir::temp().filePath("enter.pdf");
        QFile::remove(pdf);
        printToPdf(f, pdf);
        f.Show();
        f.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        f.txtNotes->setPlainText("to print");
        f.txtVerse->setText("john 5");
        const QMap<QString, QPushButton *> buttons = {
            {"cmdOkay", f.cmdOkay}, {"cmdPrev", f.cmdPrev}, {"cmdNext", f.cmdNext}, {"cmdPrint", f.cmdPrint}};
        QPushButton *target = buttons.value(button);
        QVERIFY(target);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(f.txtVerse->text(), box);
        QCOMPARE(QFile::exists(pdf), button == "cmdPrint");
        f.Unload();
    }

    // A node chosen with the keyboard shows its passage, as a click does.
    void keyboardChoiceInTheTree_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("box");
        QTest::newRow("Down") << QList<int>{Qt::Key_Down} << "John 3";
        QTest::newRow("Up") << QList<int>{Qt::Key_Up} << "John 1";
        QTest::newRow("Left to the book") << QList<int>{Qt::Key_Left} << "John";
        QTest::newRow("Enter on the node") << QList<int>{Qt::Key_Return} << "John 2";
        QTest::newRow("Space on the node") << QList<int>{Qt::Key_Space} << "John 2";
    }
    void keyboardChoiceInTheTree() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, box);
        frmBible f;
        f.Show();
        f.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        clickNode(f.tvwIndex, findNode(f.tvwIndex, "john 2"));
        QCOMPARE(f.txtVerse->text(), QString("John 2"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.tvwIndex));
        f.txtVerse->setText("typed");
        for (int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(f.txtVerse->text(), box);
        QCOMPARE(setting("search"), box);
        QCOMPARE(f.tvwIndex->currentItem()->data(0, Qt::UserRole).toString(), box.toLower());
        f.Unload();
    }
};

QTEST_MAIN(TestBibleWindow)
#include "test_bible_window.moc"
