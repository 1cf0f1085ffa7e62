// The INI format of the settings store alone, without a file, a lock or a second copy of the
// program: bytes parsed, one entry set or one section removed, bytes written back. QSettings, which
// wrote the file in earlier versions and must read what the store writes, is the judge of what the
// bytes mean; it reads files only, so the bytes are put in a file for it.

#include "platform/store/ini_format.h"
#include "tests/common/files.h"

#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform::store;

namespace {

const QString Section = QStringLiteral("acts-1.dat:3");

// The store's calls, made on the bytes of the file as the store makes them on the file itself.
QString getSetting(const QByteArray &file, const QString &section, const QString &key,
                   const QString &defaultValue = QString()) {
    const QString stored = storedValue(parseIni(file), fullKey(section, key));
    return stored.isNull() ? defaultValue : stored;
}

void saveSetting(QByteArray &file, const QString &section, const QString &key, const QString &value) {
    IniFile ini = parseIni(file);
    setEntry(ini, fullKey(section, key), value);
    file = serialized(ini);
}

// Every entry the store reads in the bytes, under its full key.
QMap<QString, QString> storeMeanings(const QByteArray &file) {
    const IniFile ini = parseIni(file);
    QMap<QString, QString> all;
    for (const Line &line : ini.lines)
        if (line.kind == Line::Entry)
            all.insert(line.key, storedValue(ini, line.key));
    return all;
}

// Whether the section had entries to remove.
bool deleteSetting(QByteArray &file, const QString &section) {
    IniFile ini = parseIni(file);
    const bool removed = removeSection(ini, normalizedKey(section));
    file = serialized(ini);
    return removed;
}

} // namespace

class TestIniFormat : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    int m_files = 0;

    // A file of its own for every reading: QSettings keeps what it read of a file and reads it
    // again only when its size or time stamp changed.
    QString fileWith(const QByteArray &bytes) {
        const QString path = m_folder.filePath(QStringLiteral("settings%1.ini").arg(++m_files));
        if (!writeFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QMap<QString, QString> meanings(const QByteArray &bytes) {
        QMap<QString, QString> all;
        QSettings reader(fileWith(bytes), QSettings::IniFormat);
        for (const QString &name : reader.allKeys())
            all.insert(name, reader.value(name).toString());
        return all;
    }
    QByteArray writtenByQSettings(const QMap<QString, QString> &values) {
        const QString path = fileWith(QByteArray());
        {
            QSettings earlier(path, QSettings::IniFormat);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                earlier.setValue(it.key(), it.value());
            earlier.sync();
            if (earlier.status() != QSettings::NoError)
                return QByteArray();
        }
        return readBytes(path);
    }

private slots:
    void valuesComeBackExactly_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Whether QSettings itself keeps the value when it writes it.
        QTest::addColumn<bool>("qsettingsKeepsIt");
        const auto row = [](const char *name, const QString &section, const QString &key,
                            const QString &value, bool qsettingsKeepsIt = true) {
            QTest::newRow(name) << section << key << value << qsettingsKeepsIt;
        };
        const QChar zwnbsp(0xFEFF);
        row("answer", Section, "Page1", "An answer");
        row("empty answer", Section, "Page2", "");
        row("lines", Section, "Page3", "first\r\nsecond\r\n");
        row("blanks at both ends", Section, "Page4", "  padded  ");
        row("INI punctuation", Section, "Page5", "a;b,c=d \"q\" \\ [x] #y %20");
        row("begins with @", Section, "Page6", "@home");
        row("pasted zero-width no-break space first", Section, "Page7", zwnbsp + QStringLiteral("pasted"));
        row("zero-width no-break space alone", Section, "Page8", QString(zwnbsp));
        row("control characters before hex digits", Section, "Page9",
            QString(QChar(0)) + "1" + QChar(1) + "fa\tb");
        row("beyond Latin", Section, "Page10", QString::fromUtf8("Grüße ‘€’ אבג 😀"));
        row("half a surrogate pair", Section, "Page11", QString(QChar(0xD800)) + "x", false);
        row("study name with two dots", "my..study-1.dat:1", "Page1", "dots");
        row("study name with a backslash", "a\\b-1.dat:2", "Page1", "backslash");
        row("section named General", "General", "x", "general");
        // QSettings takes any case of "general" for the section of keys without a section.
        row("section named general", "general", "x", "lower case", false);
        row("section beyond Latin", QString::fromUtf8("Grüße-1.dat:1"), "Page1", "ü");
        row("key with a slash", "biblereader", "a/b", "nested");
        // Where a ";" would start a comment if it were not quoted, and quotes that are escaped.
        row("semicolons where a comment would start", Section, "Page12",
            "; first; then \"quoted; part\" ;last ;");
        row("semicolons in the names", "a;b-1.dat:1", "Pa;ge1", "names");
    }
    // Read back at once, from the bytes afresh (as a copy started later reads them), and by
    // QSettings, which wrote the file in earlier versions.
    void valuesComeBackExactly() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QByteArray file;
        saveSetting(file, section, key, value);
        QCOMPARE(getSetting(file, section, key, "<none>"), value);
        QSettings earlier(fileWith(file), QSettings::IniFormat);
        QCOMPARE(earlier.value(section + "/" + key).toString(), value);
    }

    void readsWhatQSettingsWrote_data() { valuesComeBackExactly_data(); }
    void readsWhatQSettingsWrote() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, qsettingsKeepsIt);
        if (!qsettingsKeepsIt)
            QSKIP("QSettings cannot write this value");
        QByteArray file = writtenByQSettings(
            {{QStringLiteral("Parameters/showhelp"), QStringLiteral("false")}, {section + "/" + key, value}});
        QVERIFY(!file.isEmpty());
        QCOMPARE(getSetting(file, section, key, "<none>"), value);
        // A save keeps what it does not change.
        saveSetting(file, section, "other", "x");
        QCOMPARE(getSetting(file, section, key, "<none>"), value);
        QCOMPARE(getSetting(file, "Parameters", "showhelp"), QStringLiteral("false"));
    }

    // Lines that are not "key=value" (a key without "=", stray bytes, a section line without
    // its "]") hide nothing around them, and a save there keeps them.
    void damagedLinesHideNothing() {
        QByteArray file = readBytes(QStringLiteral(QM_FIXTURES_DIR "/damaged_settings.ini"));
        const auto everythingThere = [&file] {
            QCOMPARE(getSetting(file, Section, "Page1"), QStringLiteral("before the damage"));
            QCOMPARE(getSetting(file, Section, "Page3"), QStringLiteral("after the damage"));
            QCOMPARE(getSetting(file, Section, "Page4"), QStringLiteral("still here"));
            QCOMPARE(getSetting(file, "broken:section", "Page1"), QStringLiteral("in the broken section"));
            QCOMPARE(getSetting(file, "Parameters", "showhelp"), QStringLiteral("false"));
        };
        saveSetting(file, Section, "Page2", "typed now");
        QCOMPARE(getSetting(file, Section, "Page2"), QStringLiteral("typed now"));
        everythingThere();
        QVERIFY(deleteSetting(file, "broken:section"));
        QCOMPARE(getSetting(file, "broken:section", "Page1", "<none>"), QStringLiteral("<none>"));
        QCOMPARE(getSetting(file, Section, "Page4"), QStringLiteral("still here"));
    }

    void saveChangesOnlyItsOwnLine_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        // A null value removes the section.
        QTest::addColumn<QString>("value");
        const auto row = [](const char *name, const char *fixture, const QString &section, const QString &key,
                            const QString &value = QStringLiteral("new answer")) {
            QTest::newRow(name) << QString::fromLatin1(fixture) << section << key << value;
        };
        const QString s = QStringLiteral("s-1.dat:1");
        row("backslash at the end without a line break", "ends_in_backslash", s, "Page2");
        row("blanks before a backslash at the end", "blanks_before_final_backslash", s, "Page2");
        row("line continued over a lone CR at the end", "continued_over_cr_at_end", s, "Page2");
        row("line continued over a lone CR before another line", "continued_over_cr", s, "Page2");
        row("entry continued over two lines replaced", "continued_entry", s, "Page1");
        row("line endings of every kind", "mixed_line_endings", s, "Page2");
        row("byte order mark", "byte_order_mark", s, "Page2");
        row("two byte order marks", "two_byte_order_marks", "other", "x");
        row("entry under a header with a backslash", "nested_header", "a/b", "Page1");
        row("entry with a section in its name before any header", "section_in_key", "b", "Page1");
        row("section removed beside damaged lines", "section_removed", "gone", "", QString());
        // A ";" outside quotes starts a comment wherever it stands.
        row("comment after a value", "comment_after_value", "Parameters", "showhelp", "true");
        row("comment in a key", "comment_in_key", s, "Page2");
        row("comment in a section line", "comment_in_section", s, "Page2");
    }
    // A save, or the removal of a section, changes its own lines and nothing else: every other
    // line keeps its bytes and its line ending (the file after the change is the fixture's
    // ".saved.ini"), and every other entry keeps its meaning, both for QSettings and for the store.
    // The store reads the entries that QSettings reads, no more and no fewer.
    void saveChangesOnlyItsOwnLine() {
        QFETCH(QString, fixture);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString fixtures = QStringLiteral(QM_FIXTURES_DIR "/");
        QByteArray file = readBytes(fixtures + fixture + ".ini");
        QMap<QString, QString> expected = meanings(file);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(storeMeanings(file), expected);

        if (value.isNull()) {
            QVERIFY(deleteSetting(file, section));
            for (auto it = expected.begin(); it != expected.end();)
                it = it.key().startsWith(section + "/") ? expected.erase(it) : std::next(it);
        } else {
            saveSetting(file, section, key, value);
            expected.insert(section + "/" + key, value);
        }
        const QByteArray saved = readBytes(fixtures + fixture + ".saved.ini");
        QVERIFY(!saved.isEmpty());
        QCOMPARE(file, saved);
        QCOMPARE(meanings(file), expected);
        QCOMPARE(storeMeanings(file), expected);
    }
};

QTEST_GUILESS_MAIN(TestIniFormat)
#include "test_ini_format.moc"
