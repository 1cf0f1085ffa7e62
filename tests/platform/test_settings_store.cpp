// The settings store as the workbook meets it on a user's machine: a second copy of the program
// saving into the same file (the helper settings_tool is that copy), a file system whose time
// stamps have whole seconds, what a crash leaves behind, a damaged file and a store that cannot be
// written.

#include "platform/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

const QString Section = QStringLiteral("acts-1.dat:3");

QByteArray toHex(const QString &text) {
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2).toHex();
}

QString fromHex(const QByteArray &hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
}

QString storePath() {
    return SettingsFilePath(appName());
}

QString storeFolder() {
    return QFileInfo(storePath()).path();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct timespec modificationTime(const QString &path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mtim;
}

// Gives the file back a time stamp it had: what a file system with whole-second time stamps shows
// when two saves fall into the same second.
void setModificationTime(const QString &path, const struct timespec &time) {
    const struct timespec times[2] = {time, time};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

    QTemporaryDir *m_home = nullptr;

    // The other copy of the program.
    QByteArray tool(const QStringList &args, int *exitCode = nullptr) {
        QProcess p;
        p.start(QStringLiteral(QM_SETTINGS_TOOL), args);
        if (!p.waitForFinished(30000))
            return "timeout";
        if (exitCode)
            *exitCode = p.exitCode();
        return p.readAllStandardOutput().trimmed();
    }
    QString toolGet(const QString &section, const QString &key) {
        const QByteArray out = tool({QStringLiteral("get"), section, key});
        return out == "none" ? QStringLiteral("<none>") : fromHex(out);
    }
    bool toolSet(const QString &section, const QString &key, const QString &value) {
        int code = -1;
        tool({QStringLiteral("set"), section, key, QString::fromLatin1(toHex(value))}, &code);
        return code == 0;
    }
    // The other copy saves a value of the same size as the one it replaces within the same second
    // as this copy's last save: the file's size and time stamp stay what they were.
    bool toolSetInTheSameSecond(const QString &section, const QString &key, const QString &value) {
        const struct timespec before = modificationTime(storePath());
        const bool saved = toolSet(section, key, value);
        setModificationTime(storePath(), before);
        return saved;
    }

private slots:
    // Every test has a settings store of its own, shared with the helper through the environment.
    void init() {
        m_home = new QTemporaryDir;
        QVERIFY(m_home->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(QStringLiteral("config"))));
        QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("config"))));
    }
    void cleanup() {
        // Whatever a test made unwritable can be removed again.
        QFile::setPermissions(storeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        delete m_home;
        m_home = nullptr;
    }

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
    }
    // Read back at once, by a copy started later (as after a restart), and by QSettings, which
    // wrote the file in earlier versions.
    void valuesComeBackExactly() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QVERIFY(SaveSetting(appName(), section, key, value));
        QCOMPARE(GetSetting(appName(), section, key, "<none>"), value);
        QCOMPARE(toolGet(section, key), value);
        QSettings earlier(storePath(), QSettings::IniFormat);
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
        QVERIFY(QDir().mkpath(storeFolder()));
        {
            QSettings earlier(storePath(), QSettings::IniFormat);
            earlier.setValue(QStringLiteral("Parameters/showhelp"), QStringLiteral("false"));
            earlier.setValue(section + "/" + key, value);
            earlier.sync();
            QCOMPARE(earlier.status(), QSettings::NoError);
        }
        QCOMPARE(GetSetting(appName(), section, key, "<none>"), value);
        // A save keeps what it does not change.
        QVERIFY(SaveSetting(appName(), section, "other", "x"));
        QCOMPARE(GetSetting(appName(), section, key, "<none>"), value);
        QCOMPARE(GetSetting(appName(), "Parameters", "showhelp"), QStringLiteral("false"));
    }

    // Two copies save answers of the same length within the same second: each save re-reads the
    // file, so neither overwrites the other's answer with a stale copy.
    void twoCopiesOnWholeSecondTimeStamps() {
        QVERIFY(SaveSetting(appName(), Section, "Page1", "A1"));
        QVERIFY(SaveSetting(appName(), Section, "Page2", "A2"));
        QVERIFY(toolSetInTheSameSecond(Section, "Page2", "B2"));
        QVERIFY(SaveSetting(appName(), Section, "Page1", "A3"));
        QCOMPARE(GetSetting(appName(), Section, "Page2"), QStringLiteral("B2"));
        QCOMPARE(toolGet(Section, "Page2"), QStringLiteral("B2"));
        QCOMPARE(toolGet(Section, "Page1"), QStringLiteral("A3"));

        // Turn and turn about on the same pages.
        for (int round = 0; round < 10; ++round) {
            const QString mine = QStringLiteral("Page%1").arg(round % 3 + 1);
            const QString other = QStringLiteral("Page%1").arg(round % 3 + 2);
            QVERIFY(SaveSetting(appName(), Section, mine, QStringLiteral("A%1").arg(round)));
            QVERIFY(toolSetInTheSameSecond(Section, other, QStringLiteral("B%1").arg(round)));
            QCOMPARE(GetSetting(appName(), Section, other), QStringLiteral("B%1").arg(round));
            QCOMPARE(toolGet(Section, mine), QStringLiteral("A%1").arg(round));
        }
    }

    void staleLockIsBroken_data() {
        QTest::addColumn<QByteArray>("lockContent");
        const QByteArray host = QSysInfo::machineHostName().toLocal8Bit();
        // The helper has ended, so its process id names no running process.
        const QByteArray deadPid = tool({QStringLiteral("pid")});
        QTest::newRow("empty: crashed before writing its owner") << QByteArray();
        QTest::newRow("owner ended") << deadPid + "\nQuillmarsden\n" + host + "\n";
        QTest::newRow("owner unreadable") << QByteArray("\x01garbage");
    }
    // A crash leaves the lock file behind; a save must not hang on it. The bound is far above a
    // save's time and far below the half minute that such a lock cost before.
    void staleLockIsBroken() {
        QFETCH(QByteArray, lockContent);
        QVERIFY(QDir().mkpath(storeFolder()));
        QVERIFY(writeFile(storePath() + ".lock", lockContent));
        QElapsedTimer waited;
        waited.start();
        QVERIFY(SaveSetting(appName(), Section, "Page1", "saved"));
        QVERIFY2(waited.elapsed() < 5000, qPrintable(QStringLiteral("waited %1 ms").arg(waited.elapsed())));
        QVERIFY(!QFile::exists(storePath() + ".lock"));
        QCOMPARE(toolGet(Section, "Page1"), QStringLiteral("saved"));
    }

    // A copy that holds the lock longer than a stale one is waited for: its change and this one
    // both stay.
    void liveLockIsWaitedFor() {
        QVERIFY(SaveSetting(appName(), Section, "Page1", "first"));
        QProcess holder;
        holder.start(QStringLiteral(QM_SETTINGS_TOOL), {QStringLiteral("hold"), QStringLiteral("1000")});
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
        QVERIFY(SaveSetting(appName(), Section, "Page2", "second"));
        QVERIFY(holder.waitForFinished(30000));
        QCOMPARE(holder.exitCode(), 0);
        QCOMPARE(GetSetting(appName(), "held", "by"), QStringLiteral("helper"));
        QCOMPARE(GetSetting(appName(), Section, "Page1"), QStringLiteral("first"));
        QCOMPARE(GetSetting(appName(), Section, "Page2"), QStringLiteral("second"));
    }

    // A copy killed between writing its full copy and renaming it leaves the copy behind; the
    // next save removes it, and only files of that shape.
    void staleCopiesAreRemoved() {
        QVERIFY(SaveSetting(appName(), Section, "Page1", "one"));
        const QByteArray copy = readFile(storePath());
        const QDir folder(storeFolder());
        const QStringList stale = {"Quillmarsden.ini.aKnmrF", "Quillmarsden.ini.X1y2Z3"};
        const QStringList others = {"Quillmarsden.ini.bak", "Quillmarsden.ini.aKnmrF7",
                                    "Quillmarsden.ini.ab-de9", "Other.ini.aKnmrF", "notes.txt"};
        for (const QString &name : stale + others)
            QVERIFY(writeFile(folder.filePath(name), copy));
        QVERIFY(SaveSetting(appName(), Section, "Page2", "two"));
        for (const QString &name : stale)
            QVERIFY2(!folder.exists(name), qPrintable(name));
        for (const QString &name : others)
            QVERIFY2(folder.exists(name), qPrintable(name));
        QCOMPARE(GetSetting(appName(), Section, "Page1"), QStringLiteral("one"));
    }

    // Lines that are not "key=value" (a key without "=", stray bytes, a section line without
    // its "]") hide nothing around them, and a save there succeeds and says so.
    void damagedLinesHideNothing() {
        QVERIFY(QDir().mkpath(storeFolder()));
        QVERIFY(QFile::copy(QStringLiteral(QM_FIXTURES_DIR "/damaged_settings.ini"), storePath()));
        QVERIFY(QFile::setPermissions(storePath(), QFile::ReadOwner | QFile::WriteOwner));
        const auto everythingThere = [] {
            QCOMPARE(GetSetting(appName(), Section, "Page1"), QStringLiteral("before the damage"));
            QCOMPARE(GetSetting(appName(), Section, "Page3"), QStringLiteral("after the damage"));
            QCOMPARE(GetSetting(appName(), Section, "Page4"), QStringLiteral("still here"));
            QCOMPARE(GetSetting(appName(), "broken:section", "Page1"),
                     QStringLiteral("in the broken section"));
            QCOMPARE(GetSetting(appName(), "Parameters", "showhelp"), QStringLiteral("false"));
        };
        QVERIFY(SaveSetting(appName(), Section, "Page2", "typed now"));
        QCOMPARE(toolGet(Section, "Page2"), QStringLiteral("typed now"));
        everythingThere();
        QVERIFY(DeleteSetting(appName(), "broken:section"));
        QCOMPARE(GetSetting(appName(), "broken:section", "Page1", "<none>"), QStringLiteral("<none>"));
        QCOMPARE(GetSetting(appName(), Section, "Page4"), QStringLiteral("still here"));
    }

    void unwritableStore_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("needsPermissions");
        // These two stop every user, root too.
        QTest::newRow("settings folder is a file") << "folder is a file" << false;
        QTest::newRow("settings file is a folder") << "file is a folder" << false;
        QTest::newRow("read-only file") << "read-only file" << true;
        QTest::newRow("read-only folder") << "read-only folder" << true;
    }
    // A save that cannot store says so, keeps what was stored, and the first save after the store
    // works again stores.
    void unwritableStore() {
        QFETCH(QString, how);
        QFETCH(bool, needsPermissions);
        if (needsPermissions && ::geteuid() == 0)
            QSKIP("Permission bits do not stop root; the other rows fail for root too");

        const bool storedBefore = how.startsWith("read-only");
        if (storedBefore)
            QVERIFY(SaveSetting(appName(), Section, "Page1", "kept"));
        const QString folder = storeFolder();
        if (how == "folder is a file")
            QVERIFY(writeFile(folder, "not a folder"));
        else if (how == "file is a folder")
            QVERIFY(QDir().mkpath(storePath()));
        else if (how == "read-only file")
            QVERIFY(QFile::setPermissions(storePath(), QFile::ReadOwner));
        else
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

        QString why;
        QVERIFY(!SaveSetting(appName(), Section, "Page1", "typed", &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!SaveSetting(appName(), Section, "Page2", "typed"));
        if (storedBefore) {
            QCOMPARE(GetSetting(appName(), Section, "Page1"), QStringLiteral("kept"));
            QVERIFY(!DeleteSetting(appName(), Section));
            QCOMPARE(GetSetting(appName(), Section, "Page1"), QStringLiteral("kept"));
        } else {
            QCOMPARE(GetSetting(appName(), Section, "Page1", "<none>"), QStringLiteral("<none>"));
        }

        if (how == "folder is a file")
            QVERIFY(QFile::remove(folder));
        else if (how == "file is a folder")
            QVERIFY(QDir(storePath()).removeRecursively());
        else if (how == "read-only file")
            QVERIFY(QFile::setPermissions(storePath(), QFile::ReadOwner | QFile::WriteOwner));
        else
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(SaveSetting(appName(), Section, "Page1", "typed", &why));
        QVERIFY(why.isEmpty());
        QCOMPARE(toolGet(Section, "Page1"), QStringLiteral("typed"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
