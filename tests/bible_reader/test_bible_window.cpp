#include "bible_reader/frm_bible.h"
#include "bible_reader/notes.h"
#include "bible_reader/reader_page.h"
#include "panel/xpcontainer.h"
#include "platform/files.h"
#include "platform/settings.h"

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
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

QByteArray readBytes(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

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
        QVERIFY(f.Text1->toPlainText().contains("For God so loved the world"));
        QCOMPARE(f.Text1->source(), QUrl::fromLocalFile(f.TempPagePath()));

        QVERIFY(f.cmdPrev->isEnabled());
        QCOMPARE(f.cmdPrev->toolTip(), QString("John 2"));
        QVERIFY(f.cmdNext->isEnabled());
        QCOMPARE(f.cmdNext->toolTip(), QString("John 4"));
        QCOMPARE(f.XPContainer2->Caption(), QString("John"));
        QCOMPARE(f.XPContainer4->Caption(), QString("Notes for John 3"));
        QCOMPARE(f.StatusPanel1->text(), QString("KJV"));
        QVERIFY(f.ProgressBar1->isHidden());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(f.cboVersion->currentIndex(), 0);
        QCOMPARE(setting("translation"), QString("kjv"));
        QCOMPARE(setting("search"), QString("John 3:16"));
        // The book's own node is open, the others closed.
        QVERIFY(findNode(f.TreeView1, "john")->isExpanded());
        QVERIFY(!findNode(f.TreeView1, "genesis")->isExpanded());
        QCOMPARE(findNode(f.TreeView1, "john 3")->text(0), QString("Chapter 3"));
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
        QVERIFY(f.Text1->toPlainText().contains(QString::fromUtf8("r\u00e9sum\u00e9")));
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
        QTreeWidgetItem *node = findNode(f.TreeView1, key);
        QVERIFY(node);
        clickNode(f.TreeView1, node);
        QCOMPARE(f.txtVerse->text(), box);
        QCOMPARE(f.TreeView1->currentItem(), node);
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
        QCOMPARE(f.XPContainer4->Caption(), QString("Notes for John 3"));
        QCOMPARE(f.txtNotes->toPlainText(), QString("kept"));
        for (int i = 0; i < f.TreeView1->topLevelItemCount(); ++i)
            QVERIFY(!f.TreeView1->topLevelItem(i)->isExpanded());
        // The notes still belong to John 3 and go there on close; nothing is named after the typing.
        f.Unload();
        QCOMPARE(readBytes(notesPath("John3.dat")), QByteArray("kept"));
        QVERIFY(!QFile::exists(notesPath("jonh3.dat")));
        QVERIFY(!QFile::exists(notesPath("jonh 3.dat")));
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
        typeReference(f, "John <b>3");
        QCOMPARE(f.XPContainer4->Caption(), QString("Notes for John <b>3"));
        QCOMPARE(f.XPContainer4->CaptionLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(f.XPContainer2->CaptionLabel()->textFormat(), Qt::PlainText);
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
        QCOMPARE(f.XPContainer4->Caption(), QString("Notes"));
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
        QCOMPARE(f.StatusPanel1->text(), QString("NASB"));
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
            QCOMPARE(f.XPContainer4->Caption(), QString("Notes for John 4"));
            QCOMPARE(f.txtNotes->toPlainText(), QString());
            QVERIFY(!QFile::exists(notesPath("John4.dat")));

            // John 3:17 keeps the notes of John 3.
            typeReference(f, "John 3:17");
            QCOMPARE(f.txtNotes->toPlainText(), QString::fromUtf8("Love\ncaf\u00e9"));
            QVERIFY(QFile::exists(notesPath("John4.dat")));
            QCOMPARE(readBytes(notesPath("John4.dat")), QByteArray());

            typeReference(f, "John");
            QCOMPARE(f.XPContainer4->Caption(), QString("Notes for John"));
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
        QCOMPARE(f.XPContainer4->Caption(), QString("Notes for John 3"));
        QVERIFY(f.StatusPanel2->text().startsWith("The notes could not be saved"));
        QCOMPARE(setting("search"), QString("John 3:16"));
        // Once the notes are out of the box, the reader goes on.
        f.txtNotes->clear();
        QTest::mouseClick(f.cmdNext, Qt::LeftButton);
        QCOMPARE(f.XPContainer4->Caption(), QString("Notes for John 4"));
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
        f.SetPrinterFactory([pdf] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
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
        f.SetPrinterFactory([outputFile] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(outputFile);
            return p;
        });
        f.Show();
        f.txtNotes->setPlainText("notes");
        QString shown;
        QTimer::singleShot(0, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    shown = box->text();
                    QVERIFY(QApplication::overrideCursor() == nullptr);
                    box->accept();
                }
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
        QWidget *client = f.XPContainer4->parentWidget();
        QCOMPARE(f.XPContainer4->geometry().right() + 1, client->width() - 6);
        QCOMPARE(f.XPContainer3->geometry().topLeft(), QPoint(6, 6));
        QVERIFY(f.cmdNext->geometry().right() < f.XPContainer3->width());
        QVERIFY(f.cmdPrev->geometry().right() < f.cmdNext->geometry().left());
        // The print button sits in the Notes panel's header strip, above the notes box.
        QVERIFY(f.cmdPrint->geometry().bottom() < f.txtNotes->geometry().top());
        QCOMPARE(f.StatusBar1->geometry().bottom(), client->height() - 1);
        // A tiny window still lays out without negative sizes.
        f.window()->resize(60, 40);
        QApplication::processEvents();
        QVERIFY(f.txtNotes->width() >= 0 && f.txtNotes->height() >= 0);
        f.Unload();
    }
};

QTEST_MAIN(TestBibleWindow)
#include "test_bible_window.moc"
