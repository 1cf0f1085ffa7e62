/*
 * Tests the notes feature: the folders where notes are stored, the mapping from book and chapter
 * to a file name and caption, and loading and saving notes files byte for byte. It also covers the
 * rule that enables printing, and word-wrapped printing through a NotesPrinter. Before each test,
 * init() deletes the notes parent folder, so every test starts without folders and makes any it
 * needs. FakePrinter stands in for a real printer. It gives every character a width of 100 and
 * records each Print call with its x position, so the wrapping and tab positions can be compared
 * as plain strings.
 */
#include "bible_reader/notes.h"
#include "bible_reader/print_wrap.h"
#include "tests/common/files.h"
#include "tests/common/permissions.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

using namespace bible;

namespace {

// The parent folder has to be made first, because EnsureFolder creates only one level at a time.
bool makeNotesFolder() {
    return EnsureFolder(NotesParentFolder()) && EnsureFolder(NotesFolder());
}

// Every character and the zero 100 twips wide. Lines are kept as "x:text" pieces joined by "|".
class FakePrinter : public NotesPrinter {
public:
    // The list starts with one empty line, so the first Print has a line to append to.
    explicit FakePrinter(float scaleWidth) : m_scaleWidth(scaleWidth) { lines << QString(); }
    void SetFont(const QString &family, double size) override { font = family + " " + QString::number(size); }
    // With a fixed width of 100 per character, every x position in the expected output is a
    // multiple of 100.
    float TextWidth(const QString &text) override { return 100.0f * text.size(); }
    float CurrentX() const override { return m_x; }
    void SetCurrentX(float x) override { m_x = x; }
    void SetCurrentY(float y) override { currentY = y; }
    float ScaleLeft() const override { return 0; }
    float ScaleWidth() const override { return m_scaleWidth; }
    // An empty string is still recorded, as "x:" at the current x position, so that printed blanks
    // and empty prints can be seen.
    void Print(const QString &text) override {
        QString &line = lines.last();
        if (!line.isEmpty())
            line += "|";
        line += QString("%1:%2").arg(double(m_x)).arg(text);
        m_x += TextWidth(text);
    }
    // Starts a new recorded line and puts x back to 0. An EndLine with no Print after it leaves an
    // empty string in lines.
    void EndLine() override {
        lines << QString();
        m_x = 0;
    }
    bool EndDoc() override {
        ended = true;
        return true;
    }

    QStringList lines;
    QString font;
    // Set to -1 so that the check for 100 proves PrintWrapped really set the vertical position.
    float currentY = -1;
    bool ended = false;

private:
    float m_scaleWidth;
    float m_x = 0;
};

} // namespace

class TestNotesPrint : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init() before each test function, so the folders made by one test never reach
    // the next one.
    void init() { QDir(NotesParentFolder()).removeRecursively(); }

    void foldersLieInTheDataFolder() {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QVERIFY(!data.isEmpty());
        QCOMPARE(NotesParentFolder(), data + "/Quillmarsden Interactive Software");
        QCOMPARE(NotesFolder(), data + "/Quillmarsden Interactive Software/notes");
    }

    void ensureFolderMakesOneLevel() {
        QString why;
        // EnsureFolder fails on the notes folder while its parent is missing, and it must not
        // create the parent along the way.
        QVERIFY(!EnsureFolder(NotesFolder(), &why));
        QVERIFY(why.contains("could not be created"));
        QVERIFY(!QFileInfo::exists(NotesParentFolder()));
        QVERIFY(EnsureFolder(NotesParentFolder()));
        QVERIFY(EnsureFolder(NotesFolder()));
        QVERIFY(EnsureFolder(NotesFolder())); // already there
        QVERIFY(QFileInfo(NotesFolder()).isDir());
    }

    // A fresh account without a data folder still gets its notes folder.
    void notesFoldersOnAFreshAccount() {
        const QByteArray old = qgetenv("XDG_DATA_HOME");
        const QString fresh = QDir::current().absoluteFilePath("fresh-account/.local/share");
        // On Unix platforms, Qt takes GenericDataLocation from XDG_DATA_HOME. Here it points to a
        // path with no existing levels.
        qputenv("XDG_DATA_HOME", fresh.toLocal8Bit());
        QString why;
        const bool made = EnsureNotesFolders(&why);
        // The variable is put back before the checks, so a failing QVERIFY2 cannot leave it
        // changed for the later tests.
        qputenv("XDG_DATA_HOME", old);
        QVERIFY2(made, qPrintable(why));
        QVERIFY(QFileInfo(fresh + "/Quillmarsden Interactive Software/notes").isDir());
    }

    void notesPath_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("chapter") << "John"
                                 << "3"
                                 << "John3.dat"
                                 << "Notes for John 3";
        QTest::newRow("whole book") << "John"
                                    << ""
                                    << "John.dat"
                                    << "Notes for John";
        // The file name is the book followed by the chapter and ".dat", with blanks and leading
        // zeros kept as typed.
        QTest::newRow("blank in the book") << "Song of Solomon"
                                           << "2"
                                           << "Song of Solomon2.dat"
                                           << "Notes for Song of Solomon 2";
        QTest::newRow("chapter as typed") << "John"
                                          << "03"
                                          << "John03.dat"
                                          << "Notes for John 03";
        // A chapter that contains a ".." segment or a slash of either kind gives an empty path and
        // a reason. "3..5" is allowed, because its dots are inside a name.
        QTest::newRow("dots leave the folder") << "John"
                                               << "../../x3"
                                               << ""
                                               << "Notes for John ../../x3";
        QTest::newRow("separator") << "John"
                                   << "a/3"
                                   << ""
                                   << "Notes for John a/3";
        QTest::newRow("two dots inside the name") << "John"
                                                  << "3..5"
                                                  << "John3..5.dat"
                                                  << "Notes for John 3..5";
        QTest::newRow("back slash") << "John"
                                    << "a\\3"
                                    << ""
                                    << "Notes for John a\\3";
    }
    void notesPath() {
        QFETCH(QString, book);
        QFETCH(QString, chapter);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QString why;
        const QString path = NotesPath(book, chapter, &why);
        QCOMPARE(path, name.isEmpty() ? QString() : NotesFolder() + "/" + name);
        QCOMPARE(why.isEmpty(), !name.isEmpty());
        QCOMPARE(NotesCaption(book, chapter), caption);
    }

    // Printing is enabled when the text holds anything other than plain spaces. A tab or a line
    // break alone is enough.
    void printRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "    " << false;
        QTest::newRow("line break") << "\n" << true;
        QTest::newRow("tab") << "\t" << true;
        QTest::newRow("words") << "  a  " << true;
    }
    void printRule() {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QCOMPARE(PrintEnabledFor(text), enabled);
    }

    // SaveNotes before any LoadNotes reports success but has no file to write. LoadNotes of a
    // missing file gives empty text without creating the file, and only the later save makes a
    // zero-byte file.
    void missingNotesCreateNothingUntilSaved() {
        QVERIFY(makeNotesFolder());
        PassageNotes notes;
        QVERIFY(notes.SaveNotes("typed before any passage")); // belongs nowhere: nothing written
        QCOMPARE(QDir(NotesFolder()).entryList(QDir::Files), QStringList());

        const PassageNotes::LoadResult r = notes.LoadNotes("John", "3");
        QCOMPARE(notes.NotesFile(), NotesFolder() + "/John3.dat");
        QCOMPARE(r.caption, QString("Notes for John 3"));
        QCOMPARE(r.text, QString());
        QVERIFY(!r.printEnabled);
        QVERIFY(r.error.isEmpty());
        QVERIFY(!QFileInfo::exists(notes.NotesFile()));

        QVERIFY(notes.SaveNotes(""));
        QVERIFY(QFileInfo(notes.NotesFile()).isFile());
        QCOMPARE(QFileInfo(notes.NotesFile()).size(), 0);
    }

    // What the box shows of a notes file, and that saving the box gives the same bytes back.
    void notesRoundTrip_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("printEnabled");
        QTest::newRow("CR LF is a line break, no end added")
            << QByteArray("first\r\nsecond") << "first\nsecond" << true;
        QTest::newRow("line break at the end") << QByteArray("a\r\nb\r\n") << "a\nb\n" << true;
        // A lone CR or LF is shown as the Unicode control picture U+240D or U+240A, so saving can
        // write back the original byte. Only CR LF becomes a real line break.
        QTest::newRow("lone CR kept") << QByteArray("a\rb\r") << QString::fromUtf8("a\u240db\u240d") << true;
        QTest::newRow("lone LF kept") << QByteArray("a\nb") << QString::fromUtf8("a\u240ab") << true;
        QTest::newRow("CR before CR LF") << QByteArray("a\r\r\nb") << QString::fromUtf8("a\u240d\nb") << true;
        QTest::newRow("no-break space") << QByteArray("non\xA0"
                                                      "breaking")
                                        << QString::fromUtf8("non\u00a0breaking") << true;
        QTest::newRow("no-break space alone is no blank")
            << QByteArray("\xA0") << QString::fromUtf8("\u00a0") << true;
        // Single-byte text is read through a code page. Because the round trip compares bytes,
        // each byte must come back unchanged.
        QTest::newRow("code page") << QByteArray("\x93Grace\x94 \xB6 \x97 \xE9")
                                   << QString::fromUtf8("“Grace” ¶ — é") << true;
        // A file that starts with a UTF-8 byte order mark is read as UTF-8, without the mark in
        // the box. The mark and the UTF-8 bytes must be written back on save.
        QTest::newRow("beyond the code page kept whole")
            << QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("שלום\r\nand ἀγάπη").toUtf8()
            << QString::fromUtf8("שלום\nand ἀγάπη") << true;
        // Three spaces fail the print rule in PrintEnabledFor, even though the box still shows
        // them.
        QTest::newRow("blanks only") << QByteArray("   ") << "   " << false;
    }
    void notesRoundTrip() {
        QFETCH(QByteArray, file);
        QFETCH(QString, box);
        QFETCH(bool, printEnabled);
        QVERIFY(makeNotesFolder());
        const QString path = NotesFolder() + "/John.dat";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        PassageNotes notes;
        const PassageNotes::LoadResult r = notes.LoadNotes("John", "");
        QCOMPARE(r.text, box);
        QCOMPARE(r.printEnabled, printEnabled);
        QVERIFY(notes.SaveNotes(r.text));
        // Saving the text the box got must reproduce the file exactly, so the conversions made by
        // loading have to be undone in full.
        QCOMPARE(readBytes(path), file);
    }

    // A line break typed into the box is written as CR LF however the box keeps it.
    void typedLineBreaksBecomeCrLf() {
        // A line feed, a paragraph separator (U+2029) and a line separator (U+2028) all become CR
        // LF.
        QCOMPARE(NotesFileText(QString::fromUtf8("a\nb\u2029c\u2028d")), QString("a\r\nb\r\nc\r\nd"));
    }

    void chapterFromTheBoxCannotLeaveTheFolder() {
        QVERIFY(makeNotesFolder());
        PassageNotes notes;
        // Loading John 3 first shows that a bad chapter clears the file of the previous passage
        // rather than keeping it.
        notes.LoadNotes("John", "3");
        const PassageNotes::LoadResult r = notes.LoadNotes("John", "../../../escape3");
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(r.caption, QString("Notes for John ../../../escape3"));
        QCOMPARE(notes.NotesFile(), QString());
        QVERIFY(notes.SaveNotes("should go nowhere"));
        // The save after the rejected chapter must not fall back to John3.dat.
        QVERIFY(!QFileInfo::exists(NotesFolder() + "/John3.dat"));
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // Neither the data folder nor its parent may have gained a file from the escaping name.
        QCOMPARE(QDir(data).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(data + "/..").entryList({"*escape*"}), QStringList());
    }

    // Notes that could not be read are never written over: the box belongs to no passage.
    void unreadableNotesAreNeverWritten() {
        // A write-only file must really refuse reads; otherwise the load would succeed and the
        // test would prove nothing.
        QVERIFY(permissionBitsApply());
        QVERIFY(makeNotesFolder());
        const QString path = NotesFolder() + "/John3.dat";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("precious notes");
        }
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        PassageNotes notes;
        const PassageNotes::LoadResult r = notes.LoadNotes("John", "3");
        QVERIFY2(r.error.contains("John3.dat") && r.error.contains("could not be read"), qPrintable(r.error));
        QCOMPARE(r.caption, QString("Notes for John 3"));
        QCOMPARE(r.text, QString());
        QCOMPARE(notes.NotesFile(), QString());
        // With no file assigned after the failed read, saving an empty box reports success and
        // leaves the original bytes untouched.
        QVERIFY(notes.SaveNotes(""));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(readBytes(path), QByteArray("precious notes"));

        // Once it can be read, it is the passage's file again.
        const PassageNotes::LoadResult again = notes.LoadNotes("John", "3");
        // Reloading after read access is restored gives the file back to the passage.
        QCOMPARE(again.text, QString("precious notes"));
        QCOMPARE(notes.NotesFile(), path);
    }

    void saveWithoutFolderSaysWhy() {
        PassageNotes notes;
        // init() removed the folders, so the file path is known but its folder does not exist.
        notes.LoadNotes("John", "3"); // the folders were never made
        QString why;
        QVERIFY(!notes.SaveNotes("keep me", &why));
        QVERIFY(why.contains("John3.dat"));
    }

    // Each expected line lists "x:text" pieces. A word that would end past the limit starts a new
    // line at the left margin.
    void printWrapped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("lines");
        // "aaa" runs from 100 to 400 and the blank from 400 to 500, "bbb" from 500 to 800 and the
        // blank from 800 to 900. "ccc" would end at 1200, past 1000, so it wraps.
        QTest::newRow("worked example")
            << "aaa bbb ccc" << 100 << 1000 << QStringList{"100:aaa|400: |500:bbb|800: ", "100:ccc"};
        QTest::newRow("word ending on the limit stays")
            << "aaaa bbbb" << 100 << 1000 << QStringList{"100:aaaa|500: |600:bbbb"};
        // Tab stops fall every 10 columns of 100 units. The column, x/100, is rounded half to
        // even, and the tab moves to the next multiple of 10 above it: 400 is column 4, which goes
        // to 10, so x becomes 1000.
        QTest::newRow("tab at 400 goes to 1000") << "aaa\tb" << 100 << 5000 << QStringList{"100:aaa|1000:b"};
        QTest::newRow("tab at 1000 goes to 2000") << "\tb" << 1000 << 5000 << QStringList{"2000:b"};
        QTest::newRow("tab at column 20 goes to 30") << "\tb" << 2000 << 5000 << QStringList{"3000:b"};
        QTest::newRow("tab at 9.6 rounds to 10, goes to 20") << "\tb" << 960 << 5000 << QStringList{"2000:b"};
        // 4.5 rounds to the even 4, and the next stop above 4 is 10, so x is 1000. Had 4.5 rounded
        // to 5, x would still be 1000, while the 10.5 row tells the two rules apart.
        QTest::newRow("tab at 4.5 rounds to even 4") << "\tb" << 450 << 5000 << QStringList{"1000:b"};
        QTest::newRow("tab at 10.5 rounds to even 10") << "\tb" << 1050 << 5000 << QStringList{"2000:b"};
        QTest::newRow("leading line feed") << "\nabc" << 100 << 1000 << QStringList{"", "100:abc"};
        QTest::newRow("CR LF ends one line, two leave an empty one")
            << "a\r\nb\r\n\r\nc" << 100 << 1000 << QStringList{"100:a", "100:b", "", "100:c"};
        // A word wider than the space between the margins ends the current line first. It is then
        // printed whole from the margin, so an empty line comes before it.
        QTest::newRow("word wider than the line at the start")
            << "abcdefghijkl x" << 100 << 1000 << QStringList{"", "100:abcdefghijkl|1300: ", "100:x"};
        // From x = 100, 99 characters reach 10000, the paper's ScaleWidth. The other 21 go on the
        // next line and end at 2200.
        QTest::newRow("word wider than the paper goes on where the paper ends")
            << QString(120, 'a') + " b" << 100 << 1000
            << QStringList{"", "100:" + QString(99, 'a'), "100:" + QString(21, 'a') + "|2200: ", "100:b"};
        // Blanks are printed even past the limit of 1000. Only the next word, "bb", causes the
        // break.
        QTest::newRow("blanks never break")
            << "aaaaaaaa    bb" << 100 << 1000
            << QStringList{"100:aaaaaaaa|900: |1000: |1100: |1200: ", "100:bb"};
        // Control characters other than tab, CR and LF take no width and print nothing, but they
        // still divide words.
        QTest::newRow("other separators print nothing") << "a\x01"
                                                           "b"
                                                        << 100 << 1000 << QStringList{"100:a|200:b"};
    }
    void printWrapped() {
        QFETCH(QString, text);
        QFETCH(int, left);
        QFETCH(int, limit);
        QFETCH(QStringList, lines);
        // limit = ScaleLeft + ScaleWidth - right
        FakePrinter p(10000);
        // ScaleLeft is 0 and ScaleWidth is 10000, so a right margin of 10000 - limit makes the
        // lines end at the limit.
        PrintWrapped(p, text, left, 10000 - limit);
        QCOMPARE(p.lines, lines);
        // PrintWrapped sets the starting height itself and leaves ending the document to its
        // caller.
        QCOMPARE(p.currentY, 100.0f);
        QVERIFY(!p.ended);
    }

    // Lines end at the box's width less 100, or the paper's where the box is wider than that.
    void printNotes_data() {
        QTest::addColumn<float>("scaleWidth");
        QTest::addColumn<float>("boxWidth");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // right = 11000 - 2295 + 100 = 8805: lines end at 2195.
        QTest::newRow("box narrower than the paper")
            << 11000.0f << 2295.0f << "aaaaaaaaaaaaaaaaaaaa b"
            << QStringList({"100:aaaaaaaaaaaaaaaaaaaa|2100: ", "100:b"});
        // right = 100: lines end at 1900.
        QTest::newRow("box wider than the paper")
            << 2000.0f << 12000.0f << "aaaaaaaaaaaaaaaaaa aa b"
            << QStringList({"100:aaaaaaaaaaaaaaaaaa|1900: ", "100:aa|300: |400:b"});
        // The right margin is the paper width less the box width, plus 100, and never under 100.
        // Here that is 100, so lines end at 1900: 18 a's fill 100 to 1900 exactly, and "aa" wraps.
        QTest::newRow("box as wide as the paper")
            << 2000.0f << 2000.0f << "aaaaaaaaaaaaaaaaaa aa b"
            << QStringList({"100:aaaaaaaaaaaaaaaaaa|1900: ", "100:aa|300: |400:b"});
    }
    // Unlike PrintWrapped, PrintNotes sets the font and calls EndDoc, and both are checked.
    void printNotes() {
        QFETCH(float, scaleWidth);
        QFETCH(float, boxWidth);
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        FakePrinter p(scaleWidth);
        QVERIFY(PrintNotes(p, text, boxWidth));
        QCOMPARE(p.font, QString("Arial 10"));
        QVERIFY(p.ended);
        QCOMPARE(p.lines, lines);
    }

    void rightMarginRoundsHalvesToEven_data() {
        QTest::addColumn<float>("scaleWidth");
        QTest::addColumn<float>("boxWidth");
        QTest::addColumn<int>("right");
        QTest::newRow("whole") << 11000.0f << 2295.0f << 8805;
        // 1000.5 - 0 + 100 = 1100.5 rounds to the even 1100, while 1101.5 rounds to 1102.
        QTest::newRow("half down to even") << 1000.5f << 0.0f << 1100;
        QTest::newRow("half up to even") << 1001.5f << 0.0f << 1102;
    }
    void rightMarginRoundsHalvesToEven() {
        QFETCH(float, scaleWidth);
        QFETCH(float, boxWidth);
        QFETCH(int, right);
        QCOMPARE(NotesRightMargin(scaleWidth, boxWidth), right);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestNotesPrint)
#include "test_notes_print.moc"
