/*
 * Tests the platform layer's cp1252 text conversion, line reading and whole-file writing, the
 * settings store, file-name checks and number helpers with Qt Test. Each data-driven case pairs a
 * `_data` function, which fills named rows, with the test function of the same name, which takes
 * one row at a time through QFETCH. File tests write into a QTemporaryDir, so nothing outlives the
 * test, while the settings tests use the store that appName() names.
 */
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/settings.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;

class TestPlatformCore : public QObject {
    Q_OBJECT
private slots:
    // Bytes 0 to 255 go in order; one character per byte and an exact round trip show that every
    // byte, the undefined ones too, decodes to a character of its own.
    void cp1252RoundTripsEveryByte() {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        const QString text = decodeCp1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(encodeCp1252(text), all);
    }

    void cp1252KnownCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("unicode");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("left double quote") << 0x93 << 0x201C;
        QTest::newRow("em dash") << 0x97 << 0x2014;
        // Undefined codes decode to the C1 control of the same value, so they survive the round
        // trip instead of being lost.
        QTest::newRow("undefined 0x81 to C1") << 0x81 << 0x81;
        QTest::newRow("undefined 0x9D to C1") << 0x9D << 0x9D;
        QTest::newRow("pilcrow") << 0xB6 << 0xB6;
        QTest::newRow("y diaeresis") << 0xFF << 0xFF;
    }
    void cp1252KnownCodes() {
        QFETCH(int, code);
        QFETCH(int, unicode);
        // Both directions are checked for each row: byte to character, then character back to
        // byte.
        QCOMPARE(int(cp1252Char(uchar(code)).unicode()), unicode);
        QCOMPARE(cp1252Code(QChar(char16_t(unicode))), code);
    }

    void cp1252UnmappableBecomesQuestionMark() {
        // U+05D0 has no code in the page: encoding puts '?' in its place, while cp1252Code reports
        // -1 for it.
        QCOMPARE(encodeCp1252(u"a\u05D0b"), QByteArray("a?b"));
        QCOMPARE(cp1252Code(QChar(char16_t(0x05D0))), -1);
    }

    void textReaderSplitsLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        // A last line without a terminator still counts as a line.
        QTest::newRow("no final terminator") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("empty lines kept") << QByteArray("a\n\n\nb\n") << QStringList{"a", "", "", "b"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        // A lone terminator yields one empty line, while an empty file yields none, so a final
        // terminator never adds an extra empty line.
        QTest::newRow("one terminator") << QByteArray("\n") << QStringList{""};
        // The bytes are read as cp1252, not UTF-8: 0x93 and 0x94 become curly quotes and 0xB6
        // becomes the pilcrow.
        QTest::newRow("8-bit text") << QByteArray("\x93Hi\x94 \xB6") << QStringList{QString::fromUtf8("“Hi” ¶")};
    }
    void textReaderSplitsLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        // The folder and the file are removed when dir leaves scope at the end of the test.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(readAllLines(path), lines);
    }

    void readingPastTheEndRaises() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        QVERIFY(writeWholeFile(path, QStringLiteral("only\r\n")));
        TextReader r;
        QVERIFY(r.open(path));
        QCOMPARE(r.readLine(), QStringLiteral("only"));
        QVERIFY(r.atEnd());
        // Once atEnd() is true, a further readLine throws RuntimeError instead of returning an
        // empty string.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, r.readLine());
    }

    void missingFileRaisesWithItsName() {
        try {
            readAllLines(QStringLiteral("no-such-file.dat"));
            // Reached only if readAllLines returns; otherwise the catch checks that the message
            // names the missing file.
            QFAIL("no error raised");
        } catch (const RuntimeError &e) {
            QVERIFY(e.description().contains(QStringLiteral("no-such-file.dat")));
        }
        QVERIFY_THROWS_EXCEPTION(RuntimeError, readWholeFile(QStringLiteral("no-such-file.dat")));
    }

    void writeReplacesWholeFileInCp1252() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("w.txt"));
        QVERIFY(writeWholeFile(path, QStringLiteral("a long first text")));
        QVERIFY(writeWholeFile(path, QString::fromUtf8("€ short")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The longer first text leaves no tail: the file holds exactly the 7 bytes of the second,
        // with the euro as the single byte 0x80.
        QCOMPARE(f.readAll(), QByteArray("\x80 short"));
        QCOMPARE(readWholeFile(path), QString::fromUtf8("€ short"));
    }

    void writeIntoMissingFolderFails() {
        QString error;
        // The path is relative and its folders are absent; the failure is reported both by the
        // result and by a filled error string.
        QVERIFY(!writeWholeFile(QStringLiteral("no/such/folder/x.txt"), QStringLiteral("x"), &error));
        QVERIFY(!error.isEmpty());
    }

    void settingsRoundTripAndDelete() {
        const QString app = appName();
        QCOMPARE(GetSetting(app, QStringLiteral("acts-1.dat:3"), QStringLiteral("Page1"), QStringLiteral("dflt")),
                 QStringLiteral("dflt"));
        QVERIFY(SaveSetting(app, QStringLiteral("acts-1.dat:3"), QStringLiteral("Page1"), QStringLiteral("An answer")));
        // A key that differs only in case is stored as a key of its own.
        QVERIFY(SaveSetting(app, QStringLiteral("acts-1.dat:3"), QStringLiteral("page1"), QStringLiteral("other case")));
        // This section name starts with the one deleted below, so the check after the delete shows
        // that only the exact section is removed.
        QVERIFY(SaveSetting(app, QStringLiteral("acts-1.dat:30"), QStringLiteral("Page1"), QStringLiteral("keep")));
        QCOMPARE(GetSetting(app, QStringLiteral("acts-1.dat:3"), QStringLiteral("Page1")), QStringLiteral("An answer"));
        QCOMPARE(GetSetting(app, QStringLiteral("acts-1.dat:3"), QStringLiteral("page1")), QStringLiteral("other case"));
        QVERIFY(DeleteSetting(app, QStringLiteral("acts-1.dat:3")));
        QCOMPARE(GetSetting(app, QStringLiteral("acts-1.dat:3"), QStringLiteral("Page1"), QStringLiteral("gone")),
                 QStringLiteral("gone"));
        QCOMPARE(GetSetting(app, QStringLiteral("acts-1.dat:30"), QStringLiteral("Page1")), QStringLiteral("keep"));
        // Deleting a section that was never stored still reports success.
        QVERIFY(DeleteSetting(app, QStringLiteral("never-there")));
    }

    void savedValueIsOnDiskAtOnce() {
        // The file is then read as raw bytes, not through a QSettings cache, so the value must
        // already be written when SaveSetting returns.
        QVERIFY(SaveSetting(appName(), QStringLiteral("Parameters"), QStringLiteral("showhelp"), QStringLiteral("false")));
        // A fresh reader of the file, as another process would be, sees the value.
        QSettings other(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillmarsden"),
                        QStringLiteral("Quillmarsden"));
        QFile file(other.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("showhelp=false"));
    }

    void fileExists() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("there.txt"));
        QVERIFY(writeWholeFile(file, QString()));
        QVERIFY(FileExists(file));
        // A folder is not a file, and an empty path is not one either.
        QVERIFY(!FileExists(dir.path()));
        QVERIFY(!FileExists(dir.filePath(QStringLiteral("missing.txt"))));
        QVERIFY(!FileExists(QString()));
    }

    void bareFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bare");
        QTest::newRow("plain") << "V-John 3" << true;
        QTest::newRow("dots inside a name") << "acts-1.dat" << true;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("parent prefix") << "../x" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("drive") << "C:x" << false;
        // A bare name has no slash, no backslash and no drive colon, is not "..", and is not
        // empty.
        QTest::newRow("empty") << "" << false;
    }
    void bareFileNames() {
        QFETCH(QString, name);
        QFETCH(bool, bare);
        QCOMPARE(IsBareFileName(name), bare);
    }

    void filesOfAFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("oneFile");
        QTest::newRow("plain") << "acts-1.dat" << true;
        QTest::newRow("two dots inside") << "my..study-1.dat" << true;
        QTest::newRow("backslash inside") << "my\\study-1.dat" << true;
        QTest::newRow("begins with two dots") << "..study-1.dat" << true;
        QTest::newRow("three dots") << "..." << true;
        // Unlike IsBareFileName, this check treats a backslash or colon as an ordinary character
        // and accepts names that merely begin with "..". Only "." or ".." alone, a "../" prefix, a
        // slash or an empty name fail.
        QTest::newRow("colon") << "C:x" << true;
        QTest::newRow("this folder") << "." << false;
        QTest::newRow("parent folder") << ".." << false;
        QTest::newRow("parent prefix") << "../x" << false;
        QTest::newRow("folder below") << "a/b" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("empty") << "" << false;
    }
    void filesOfAFolder() {
        QFETCH(QString, name);
        QFETCH(bool, oneFile);
        QCOMPARE(IsFileOfFolder(name), oneFile);
    }

    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("verse") << "16 For God so loved" << 16.0;
        // Parsing stops at the first character that cannot continue a number, so "John" gives 0.
        QTest::newRow("heading") << "John 3:16-21" << 0.0;
        QTest::newRow("leading blanks") << "   7 x" << 7.0;
        // Spaces between digits are skipped, so "1 2" reads as 12.
        QTest::newRow("blanks between digits") << "1 2" << 12.0;
        QTest::newRow("sign") << "-3abc" << -3.0;
        QTest::newRow("plus sign") << "+4" << 4.0;
        QTest::newRow("decimal") << "2.5 x" << 2.5;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("exponent") << "1E3" << 1000.0;
        QTest::newRow("D exponent") << "2d2" << 200.0;
        // An exponent letter with no digits after it is ignored.
        QTest::newRow("bare exponent letter") << "3E" << 3.0;
        QTest::newRow("hex") << "&H1F" << 31.0;
        // Four hex digits are taken as a signed 16-bit value, so FFFF gives -1, while &H10000
        // needs more than 16 bits and keeps 65536.
        QTest::newRow("hex 16-bit wraps") << "&HFFFF" << -1.0;
        QTest::newRow("hex 32-bit") << "&H10000" << 65536.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("marker text") << "3 The Beatitudes" << 3.0;
        QTest::newRow("leading zero") << "03" << 3.0;
        // Only spaces are skipped as blanks; a leading tab ends the number at once.
        QTest::newRow("tab is no blank") << "\t5" << 0.0;
        QTest::newRow("only a point") << "." << 0.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(LeadingNumber(text), value);
    }

    void roundingHalvesToEven_data() {
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        // A half goes to the even neighbour (0.5 to 0, 2.5 to 2, -2.5 to -2), and other values
        // round to the nearest.
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
    }
    void roundingHalvesToEven() {
        QFETCH(double, in);
        QFETCH(double, out);
        QCOMPARE(RoundHalfEven(in), out);
    }

    void int16Range() {
        std::int16_t v = 0;
        QVERIFY(ToInt16(32767.4, &v));
        QCOMPARE(v, std::int16_t(32767));
        // The value is rounded before the range check: 32767.4 becomes 32767, which fits, but
        // 32767.5 rounds to the even 32768, which does not, so the result is false.
        QVERIFY(!ToInt16(32767.5, &v));
        QVERIFY(ToInt16(-32768, &v));
        QVERIFY(!ToInt16(-32769, &v));
    }
};

// Builds main() on a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(TestPlatformCore)
#include "test_platform_core.moc"
