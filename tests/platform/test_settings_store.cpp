// The settings store as the workbook meets it on a user's machine: a second copy of the program
// saving into the same file (the helper settings_tool is that copy), a file system whose time
// stamps have whole seconds, what a crash leaves behind, links on the way to the file and a store
// that cannot be written. What the bytes of the file mean is test_ini_format's.

#include "platform/settings.h"
#include "tests/common/files.h"
#include "tests/common/permissions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

Q_DECLARE_METATYPE(platform::SaveOutcome)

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

QString configFolder() {
    return QFileInfo(storeFolder()).path();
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

// Whether the process is stopped by a signal (SIGSTOP), as /proc shows it.
bool isStopped(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() && line.at(close + 2) == 'T';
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
    // Another copy saving one value, which names each step of the save as it reaches it and stops
    // itself at the given steps until it is continued.
    void startCopy(QProcess &copy, const QString &key, const QString &value, const QStringList &stops) {
        copy.start(QStringLiteral(QM_SETTINGS_TOOL),
                   {QStringLiteral("set"), Section, key, QString::fromLatin1(toHex(value)), stops.join(',')});
    }
    // The next step the copy names; empty when it ended first or named none for half a minute.
    QByteArray nextStep(QProcess &copy) {
        while (!copy.canReadLine())
            if (!copy.waitForReadyRead(30000))
                return QByteArray();
        return copy.readLine().trimmed();
    }
    // Waits until the copy has reached the step; false when it ended first.
    bool reachesStep(QProcess &copy, const QByteArray &step) {
        for (QByteArray seen = nextStep(copy); seen != step; seen = nextStep(copy))
            if (seen.isEmpty())
                return false;
        return true;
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
        QFile::setPermissions(configFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(storeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        delete m_home;
        m_home = nullptr;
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

    void saveIfUnchanged_data() {
        QTest::addColumn<QString>("before");
        // What another copy of the program stores after this copy showed `before` (null: nothing).
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("value");
        QTest::addColumn<SaveOutcome>("outcome");
        // What is stored afterwards (null: nothing) and, when the value changed meanwhile, what the
        // save reports as stored now.
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("current");
        // Something that is no lock file stands where the lock belongs: the store cannot be changed.
        QTest::addColumn<bool>("blocked");
        const QString none;
        const QString other = QStringLiteral("typed in the other copy");
        const auto row = [](const char *name, const QString &before, const QString &meanwhile,
                            const char *value, SaveOutcome outcome, const QString &after,
                            const QString &current, bool blocked = false) {
            QTest::newRow(name) << before << meanwhile << QString::fromUtf8(value) << outcome << after
                                << current << blocked;
        };
        row("unchanged", "typed", none, "typed more", SaveOutcome::Stored, "typed more", none);
        row("nothing stored counts as empty", none, none, "first words", SaveOutcome::Stored, "first words",
            none);
        row("changed by another copy", "typed", other, "typed here", SaveOutcome::ChangedMeanwhile, other,
            other);
        row("emptied by another copy", "typed", "", "typed here", SaveOutcome::ChangedMeanwhile, "", "");
        row("stored meanwhile where nothing was", none, other, "typed here", SaveOutcome::ChangedMeanwhile,
            other, other);
        row("changed to the same value", "typed", other, "typed in the other copy", SaveOutcome::Stored,
            other, none);
        row("refused store", "kept", none, "typed", SaveOutcome::Refused, "kept", none, true);
    }
    // Two copies of the program show the same page: a save from the one whose page is out of date
    // replaces nothing, and says what is stored now.
    void saveIfUnchanged() {
        QFETCH(QString, before);
        QFETCH(QString, meanwhile);
        QFETCH(QString, value);
        QFETCH(SaveOutcome, outcome);
        QFETCH(QString, after);
        QFETCH(QString, current);
        QFETCH(bool, blocked);
        if (!before.isNull())
            QVERIFY(SaveSetting(appName(), Section, "Page1", before));
        if (!meanwhile.isNull())
            QVERIFY(toolSet(Section, "Page1", meanwhile));
        const QString lock = storePath() + ".lock";
        if (blocked)
            QVERIFY(QFile::remove(lock) && QDir().mkpath(lock));
        const QByteArray file = readBytes(storePath());

        QString now = "untouched";
        QString why = "untouched";
        const QString shown = before.isNull() ? QStringLiteral("") : before;
        QCOMPARE(SaveSettingIfUnchanged(appName(), Section, "Page1", shown, value, &now, &why), outcome);
        if (blocked)
            QVERIFY2(why.contains("is a folder") && why.contains(QDir::toNativeSeparators(lock)),
                     qPrintable(why));
        else
            QVERIFY(why.isEmpty());
        QCOMPARE(now, current.isNull() ? QStringLiteral("untouched") : current);
        QCOMPARE(toolGet(Section, "Page1"), after.isNull() ? QStringLiteral("<none>") : after);
        // Nothing is written when nothing is to change.
        if (outcome != SaveOutcome::Stored || value == meanwhile)
            QCOMPARE(readBytes(storePath()), file);
    }

    // The value is compared under the lock: another copy that holds the store while this one
    // decides and changes the value then is not overwritten by a decision taken before.
    void saveIfUnchangedComparesUnderTheLock() {
        QVERIFY(SaveSetting(appName(), Section, "Page1", "kept"));
        QProcess holder;
        holder.start(QStringLiteral(QM_SETTINGS_TOOL), {QStringLiteral("hold"), QStringLiteral("1000")});
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
        // The holder adds [held] by=helper before it lets go.
        QString now;
        QCOMPARE(SaveSettingIfUnchanged(appName(), "held", "by", "", "this copy", &now),
                 SaveOutcome::ChangedMeanwhile);
        QCOMPARE(now, QStringLiteral("helper"));
        QVERIFY(holder.waitForFinished(30000));
        QCOMPARE(holder.exitCode(), 0);
        QCOMPARE(GetSetting(appName(), "held", "by"), QStringLiteral("helper"));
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
    // A crash, or an earlier version of the program, leaves a lock file behind; nobody holds it,
    // and a save must not hang on it. The bound is far above a save's time and far below the half
    // minute that such a lock cost before.
    void staleLockIsBroken() {
        QFETCH(QByteArray, lockContent);
        QVERIFY(QDir().mkpath(storeFolder()));
        QVERIFY(writeFile(storePath() + ".lock", lockContent));
        QElapsedTimer waited;
        waited.start();
        QVERIFY(SaveSetting(appName(), Section, "Page1", "saved"));
        QVERIFY2(waited.elapsed() < 5000, qPrintable(QStringLiteral("waited %1 ms").arg(waited.elapsed())));
        QCOMPARE(toolGet(Section, "Page1"), QStringLiteral("saved"));
    }

    // One copy is held up after it has opened the lock file and before it holds the lock (stopped,
    // swapped out, starved of processor time) for as long as a second copy needs to take the lock
    // and read the file. However long the first copy is held up, it never owns the store while the
    // second one does, and neither answer is lost.
    void twoCopiesNeverOwnTheStoreAtOnce_data() {
        QTest::addColumn<bool>("lockRemoved");
        QTest::newRow("one lock file") << false;
        // As an earlier version of the program did with a lock file it took for stale.
        QTest::newRow("lock file removed meanwhile") << true;
    }
    void twoCopiesNeverOwnTheStoreAtOnce() {
        QFETCH(bool, lockRemoved);
        QVERIFY(SaveSetting(appName(), Section, "Page1", "start"));
        QVERIFY(SaveSetting(appName(), Section, "Page2", "start"));
        QProcess first;
        QProcess second;
        startCopy(first, "Page1", "from the first copy", {"lock opened", "lock busy"});
        QVERIFY(reachesStep(first, "lock opened"));
        QTRY_VERIFY_WITH_TIMEOUT(isStopped(first.processId()), 30000);
        if (lockRemoved)
            QVERIFY(QFile::remove(storePath() + ".lock"));

        startCopy(second, "Page2", "from the second copy", {"read"});
        QVERIFY(reachesStep(second, "read"));
        QTRY_VERIFY_WITH_TIMEOUT(isStopped(second.processId()), 30000);

        // The first copy goes on while the second one owns the store; it may only wait.
        QVERIFY(::kill(pid_t(first.processId()), SIGCONT) == 0);
        const QByteArray firstGoesOn = nextStep(first);
        if (firstGoesOn == "lock busy")
            QTRY_VERIFY_WITH_TIMEOUT(isStopped(first.processId()), 30000);

        QVERIFY(::kill(pid_t(second.processId()), SIGCONT) == 0);
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        if (first.state() != QProcess::NotRunning)
            QVERIFY(::kill(pid_t(first.processId()), SIGCONT) == 0);
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitCode(), 0);

        QCOMPARE(GetSetting(appName(), Section, "Page1"), QStringLiteral("from the first copy"));
        QCOMPARE(GetSetting(appName(), Section, "Page2"), QStringLiteral("from the second copy"));
        const QByteArray both =
            "both copies owned the store at once; the first one went on to: " + firstGoesOn;
        QVERIFY2(firstGoesOn == "lock busy", both.constData());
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

    void unreachableStoreIsNoEmptyStore_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("says");
        QTest::newRow("folder that cannot be searched") << "folder 600"
                                                        << "Permission denied";
        QTest::newRow("file that cannot be read") << "file 000"
                                                  << "Permission denied";
        QTest::newRow("a file where the folder belongs") << "folder is a file"
                                                         << "is a file, not a folder";
        // A settings folder kept on a drive that is not mounted now.
        QTest::newRow("settings folder linked to nothing") << "folder linked to nothing"
                                                           << "which is not there";
    }
    // Only a settings file that is not there means that nothing is stored. One that cannot be
    // reached may hold anything: it is not read as empty, nor is a delete there taken as done.
    void unreachableStoreIsNoEmptyStore() {
        QFETCH(QString, how);
        QFETCH(QString, says);
        QString value;
        QString why = "untouched";
        QVERIFY(ReadSetting(appName(), Section, "Page1", "<none>", &value, &why));
        QCOMPARE(value, QStringLiteral("<none>"));
        QVERIFY(why.isEmpty());
        QVERIFY(DeleteSetting(appName(), Section));

        const bool stored = how != "folder is a file";
        if (stored) {
            QVERIFY(permissionBitsApply());
            QVERIFY(SaveSetting(appName(), Section, "Page1", "stored"));
        }
        const QString folder = storeFolder();
        const QString drive = m_home->filePath("drive");
        if (how == "folder 600") {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner));
        } else if (how == "file 000") {
            QVERIFY(QFile::setPermissions(storePath(), {}));
        } else if (how == "folder linked to nothing") {
            QVERIFY(QDir().mkpath(drive));
            QVERIFY(QFile::rename(folder, drive + "/Quillmarsden"));
            QVERIFY(::symlink(QFile::encodeName(drive + "/Quillmarsden").constData(),
                              QFile::encodeName(folder).constData()) == 0);
            QVERIFY(QFile::rename(drive, drive + ".unmounted"));
        } else {
            QVERIFY(writeFile(folder, "not a folder"));
        }

        QVERIFY(!ReadSetting(appName(), Section, "Page1", "<none>", &value, &why));
        QCOMPARE(value, QStringLiteral("<none>"));
        QVERIFY2(why.contains(says) && why.contains(QDir::toNativeSeparators(storePath())), qPrintable(why));
        QCOMPARE(GetSetting(appName(), Section, "Page1", "<none>"), QStringLiteral("<none>"));
        why.clear();
        QVERIFY(!DeleteSetting(appName(), Section, &why));
        QVERIFY2(why.contains(says), qPrintable(why));
        why.clear();
        QVERIFY(!SaveSetting(appName(), Section, "Page1", "typed over", &why));
        QVERIFY2(why.contains(says), qPrintable(why));
        if (how == "folder linked to nothing")
            QVERIFY2(why.contains(QDir::toNativeSeparators(folder)), qPrintable(why));

        if (how == "folder 600")
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        else if (how == "file 000")
            QVERIFY(QFile::setPermissions(storePath(), QFile::ReadOwner | QFile::WriteOwner));
        else if (how == "folder linked to nothing")
            QVERIFY(QFile::rename(drive + ".unmounted", drive));
        else
            QVERIFY(QFile::remove(folder));
        QVERIFY(ReadSetting(appName(), Section, "Page1", "<none>", &value, &why));
        QCOMPARE(value, stored ? QStringLiteral("stored") : QStringLiteral("<none>"));
    }

    void twoWaysToOneFile_data() {
        QTest::addColumn<bool>("bothLinks");
        QTest::newRow("a link in each of two configuration folders") << true;
        QTest::newRow("a link and the file itself") << false;
    }
    // Two copies of the program reach one settings file by two ways and save page after page at
    // the same time: they take turns on one lock, so every save they were told of is in the file.
    void twoWaysToOneFile() {
        QFETCH(bool, bothLinks);
        const QString shared = m_home->filePath("synced/Quillmarsden.ini");
        QVERIFY(QDir().mkpath(QFileInfo(shared).path()));
        QVERIFY(writeFile(shared, "[Parameters]\nshowhelp=false\n"));
        const QString homes[] = {m_home->filePath("a"), m_home->filePath("b")};
        for (const QString &home : homes)
            QVERIFY(QDir().mkpath(home + "/Quillmarsden"));
        QVERIFY(QFile::link(shared, homes[0] + "/Quillmarsden/Quillmarsden.ini"));
        QVERIFY(bothLinks ? QFile::link(shared, homes[1] + "/Quillmarsden/Quillmarsden.ini")
                          : QFile::rename(shared, homes[1] + "/Quillmarsden/Quillmarsden.ini") &&
                                QFile::link(homes[1] + "/Quillmarsden/Quillmarsden.ini", shared));

        const int pages = 60;
        const QString sections[] = {"a-1.dat:1", "b-1.dat:1"};
        QProcess copies[2];
        for (int i = 0; i < 2; ++i) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("XDG_CONFIG_HOME", homes[i]);
            copies[i].setProcessEnvironment(env);
            copies[i].start(QStringLiteral(QM_SETTINGS_TOOL),
                            {QStringLiteral("saves"), sections[i], QString::number(pages)});
        }
        for (QProcess &copy : copies)
            QVERIFY(reachesStep(copy, "ready"));
        for (QProcess &copy : copies)
            copy.write("go\n");
        for (QProcess &copy : copies)
            QVERIFY(copy.waitForBytesWritten(30000));
        for (QProcess &copy : copies) {
            QVERIFY(copy.waitForFinished(60000));
            const QByteArray refused = copy.readAllStandardOutput();
            QVERIFY2(copy.exitCode() == 0, refused.constData());
        }

        qputenv("XDG_CONFIG_HOME", QFile::encodeName(homes[0]));
        for (const QString &section : sections)
            for (int page = 1; page <= pages; ++page)
                QCOMPARE(GetSetting(appName(), section, QStringLiteral("Page%1").arg(page), "<lost>"),
                         section + QStringLiteral(" answer %1").arg(page));
        QCOMPARE(GetSetting(appName(), "Parameters", "showhelp"), QStringLiteral("false"));
        QVERIFY(QFileInfo(homes[0] + "/Quillmarsden/Quillmarsden.ini").isSymLink());
        QCOMPARE(QFileInfo(homes[1] + "/Quillmarsden/Quillmarsden.ini").isSymLink(), bothLinks);
    }

    void savesWhereTheLinksLead_data() {
        // Whether the folder that ".." names when it is folded as text, beside the configuration
        // folder, is there.
        QTest::addColumn<bool>("textualFolderThere");
        QTest::newRow("relative link with .. through a linked folder") << false;
        QTest::newRow("relative link with .. through a linked folder, a folder where .. as text leads")
            << true;
    }
    // The settings folder is a link into a synced folder, and the settings file there a relative
    // link up out of it ("../shared/Quillmarsden.ini"): ".." is the parent of the folder the link
    // leads to, as the kernel takes it. A save lands in the file that a read reaches, and the links
    // stay links.
    void savesWhereTheLinksLead() {
        QFETCH(bool, textualFolderThere);
        const QString synced = m_home->filePath("synced");
        const QString shared = synced + "/shared/Quillmarsden.ini";
        QVERIFY(writeFile(shared, "[Parameters]\nshowhelp=false\n"));
        QVERIFY(QDir().mkpath(synced + "/Quillmarsden"));
        QVERIFY(QFile::link(synced + "/Quillmarsden", storeFolder()));
        QVERIFY(::symlink("../shared/Quillmarsden.ini", QFile::encodeName(storePath()).constData()) == 0);
        const QString textual = configFolder() + "/shared";
        if (textualFolderThere)
            QVERIFY(QDir().mkpath(textual));

        QString why;
        QVERIFY2(SaveSetting(appName(), Section, "Page1", "typed", &why), qPrintable(why));
        QCOMPARE(GetSetting(appName(), Section, "Page1", "<none>"), QStringLiteral("typed"));
        QCOMPARE(toolGet(Section, "Page1"), QStringLiteral("typed"));
        QCOMPARE(GetSetting(appName(), "Parameters", "showhelp"), QStringLiteral("false"));
        QSettings reader(shared, QSettings::IniFormat);
        QCOMPARE(reader.value(Section + "/Page1").toString(), QStringLiteral("typed"));
        // The lock and the copy lie beside the file that is replaced, and nothing went elsewhere.
        QVERIFY(QFileInfo::exists(shared + ".lock"));
        QVERIFY(!QFileInfo::exists(textual + "/Quillmarsden.ini.lock"));
        QVERIFY(!QFileInfo::exists(textual + "/Quillmarsden.ini"));
        QVERIFY(QFileInfo(storeFolder()).isSymLink());
        QVERIFY(QFileInfo(storePath()).isSymLink());

        QVERIFY2(DeleteSetting(appName(), Section, &why), qPrintable(why));
        QCOMPARE(GetSetting(appName(), Section, "Page1", "<none>"), QStringLiteral("<none>"));
        QCOMPARE(QSettings(shared, QSettings::IniFormat).value(Section + "/Page1", "<none>").toString(),
                 QStringLiteral("<none>"));
    }

    void linkChains_data() {
        // The settings file is the first of a chain of links that ends at the file, or a loop.
        QTest::addColumn<int>("links");
        QTest::addColumn<bool>("loop");
        // Whether the kernel, and so the store, reaches the file.
        QTest::addColumn<bool>("reached");
        QTest::newRow("40 links, as many as the kernel follows") << 40 << false << true;
        QTest::newRow("41 links") << 41 << false << false;
        QTest::newRow("two links that lead to each other") << 2 << true << false;
    }
    // The store follows as many links as the kernel does and no more: beyond that, and in a loop,
    // it gives the kernel's reason, reads nothing and changes nothing, and never walks for ever.
    // Another copy of the program meets the chain, so that a walk without end ends the copy and
    // not the test.
    void linkChains() {
        QFETCH(int, links);
        QFETCH(bool, loop);
        QFETCH(bool, reached);
        QVERIFY(SaveSetting(appName(), Section, "Page1", "before"));
        const QString chain = m_home->filePath("chain");
        QVERIFY(QDir().mkpath(chain));
        const QString end = chain + "/Quillmarsden.ini";
        QVERIFY(QFile::rename(storePath(), end));
        const auto link = [&](int i) {
            return i == 0 ? storePath() : chain + QStringLiteral("/link%1").arg(i);
        };
        for (int i = 0; i < links; ++i) {
            const QString target = i + 1 < links ? link(i + 1) : loop ? link(0) : end;
            QVERIFY(QFile::link(target, link(i)));
        }
        const QByteArray file = readBytes(end);
        const QStringList files = QDir(chain).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        QCOMPARE(::access(QFile::encodeName(storePath()).constData(), F_OK) == 0, reached);
        const QString tooMany = QString::fromLocal8Bit(std::strerror(ELOOP));

        QProcess copy;
        startCopy(copy, "Page1", "after", {});
        if (!copy.waitForFinished(30000)) {
            copy.kill();
            copy.waitForFinished();
            QFAIL("the save never ended");
        }
        const QString out = QString::fromLocal8Bit(copy.readAllStandardOutput());
        QCOMPARE(copy.exitCode() == 0, reached);
        QCOMPARE(toolGet(Section, "Page1"), reached ? QStringLiteral("after") : QStringLiteral("<none>"));
        if (reached) {
            QVERIFY(QFileInfo(storePath()).isSymLink());
            QCOMPARE(QSettings(end, QSettings::IniFormat).value(Section + "/Page1").toString(),
                     QStringLiteral("after"));
            return;
        }
        QVERIFY2(out.contains("refused: ") && out.contains(tooMany), qPrintable(out));
        QVERIFY(QFileInfo(storePath()).isSymLink());
        QCOMPARE(readBytes(end), file);
        QCOMPARE(QDir(chain).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), files);
        QString why;
        QString value;
        QVERIFY(!ReadSetting(appName(), Section, "Page1", "<none>", &value, &why));
        QVERIFY2(why.contains(tooMany), qPrintable(why));
    }

    void saveKeepsTheFilesMode_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("private") << 0600;
        QTest::newRow("shared with the group") << 0660;
    }
    // The new file that takes the old one's place has its mode: a private file stays private.
    void saveKeepsTheFilesMode() {
        QFETCH(int, mode);
        QVERIFY(SaveSetting(appName(), Section, "Page1", "first"));
        QVERIFY(::chmod(QFile::encodeName(storePath()).constData(), mode_t(mode)) == 0);
        QVERIFY(SaveSetting(appName(), Section, "Page1", "second"));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(storePath()).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(GetSetting(appName(), Section, "Page1"), QStringLiteral("second"));
    }

    void diskFaults_data() {
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<bool>("saved");
        // What the reason given says when the save is refused.
        QTest::addColumn<QString>("says");
        const QString io = QString::fromLocal8Bit(std::strerror(EIO));
        QTest::newRow("lock that cannot be examined") << QByteArray("lock stat=5") << false << io;
        QTest::newRow("lock that keeps vanishing")
            << QByteArray("lock stat=2") << false << "keeps being replaced";
        QTest::newRow("lock examined at the third try") << QByteArray("lock stat=5*2") << true << "";
        // The disk fills up: the first write of the copy takes half of its bytes, the next one fails.
        QTest::newRow("copy that meets a full disk")
            << QByteArray("copy write=28") << false << QString::fromLocal8Bit(std::strerror(ENOSPC));
        QTest::newRow("copy written in two parts") << QByteArray("copy write=28*1") << true << "";
        QTest::newRow("copy that cannot be synced") << QByteArray("copy sync=5") << false << io;
        QTest::newRow("folder that cannot be synced after the rename")
            << QByteArray("folder sync=5") << true << "";
    }
    // A disk or network file system that fails under a save (another copy of the program meets
    // it; the helper is made to): the save ends within the time a busy store is waited for, and
    // it is refused exactly when the value did not reach the file, with the error as the reason.
    void diskFaults() {
        QFETCH(QByteArray, fault);
        QFETCH(bool, saved);
        QFETCH(QString, says);
        QVERIFY(SaveSetting(appName(), Section, "Page1", "before"));
        const QByteArray file = readBytes(storePath());
        const auto save = [&](QByteArray *out) {
            QProcess copy;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QM_SETTINGS_FAULT", QString::fromLatin1(fault));
            copy.setProcessEnvironment(env);
            startCopy(copy, "Page1", "after", {});
            if (!copy.waitForFinished(30000)) {
                copy.kill();
                copy.waitForFinished();
                *out = "no end";
                return false;
            }
            *out = copy.readAllStandardOutput();
            return copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0;
        };
        QByteArray out;
        QCOMPARE(save(&out), saved);
        QVERIFY2(out != "no end", "the save never ended");
        // Tries of the lock are paced, not a spin of the processor for the whole wait.
        const qsizetype tries = out.count("fault lock stat");
        QVERIFY2(tries < 5000, qPrintable(QStringLiteral("%1 tries").arg(tries)));
        const QDir folder(storeFolder());
        QCOMPARE(folder.entryList({".Quillmarsden.ini.saving-*"}, QDir::Files | QDir::Hidden), QStringList());
        if (!saved) {
            const qsizetype at = out.indexOf("refused: ");
            QVERIFY2(at >= 0 && QString::fromLocal8Bit(out.mid(at)).contains(says), out.constData());
            QCOMPARE(readBytes(storePath()), file);
            return;
        }
        QCOMPARE(GetSetting(appName(), Section, "Page1"), QStringLiteral("after"));
        // Saved again, meeting the same fault: a value that is stored is stored either way.
        QVERIFY2(save(&out), out.constData());
        QCOMPARE(toolGet(Section, "Page1"), QStringLiteral("after"));
    }

    void onlyTheStoresOwnLeftoversAreRemoved_data() {
        QTest::addColumn<bool>("linked");
        QTest::newRow("settings file") << false;
        QTest::newRow("settings file linked into another folder") << true;
    }
    // A copy of the program killed after writing its full copy and before renaming it over the
    // file leaves the copy behind, beside the file it was to replace; the next save removes it.
    // Files that the user made there, whatever their names, stay.
    void onlyTheStoresOwnLeftoversAreRemoved() {
        QFETCH(bool, linked);
        QVERIFY(QDir().mkpath(storeFolder()));
        QString target = storePath();
        if (linked) {
            target = m_home->filePath("synced/Quillmarsden.ini");
            QVERIFY(QDir().mkpath(QFileInfo(target).path()));
            QVERIFY(writeFile(target, ""));
            QVERIFY(QFile::link(target, storePath()));
        }
        const QDir folder = QFileInfo(target).dir();
        const QByteArray mine = "[acts-1.dat%3A3]\nPage1=the user's own copy\n";
        const QStringList users = {"Quillmarsden.ini.backup",
                                   "Quillmarsden.ini.2024v1",
                                   "Quillmarsden.ini.aKnmrF",
                                   ".Quillmarsden.ini.saving-mine",
                                   ".Quillmarsden.ini.saving-a1b2c3.txt",
                                   "notes.txt"};
        for (const QString &name : users)
            QVERIFY(writeFile(folder.filePath(name), mine));
        QVERIFY(SaveSetting(appName(), Section, "Page1", "one"));
        for (const QString &name : users)
            QVERIFY2(readBytes(folder.filePath(name)) == mine, qPrintable(name));
        const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);

        QProcess killed;
        startCopy(killed, "Page2", "never stored", {"copy written"});
        QVERIFY(reachesStep(killed, "copy written"));
        QTRY_VERIFY_WITH_TIMEOUT(isStopped(killed.processId()), 30000);
        killed.kill();
        QVERIFY(killed.waitForFinished(30000));
        QStringList left = folder.entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : before)
            left.removeOne(name);
        QCOMPARE(left.size(), 1);
        QVERIFY2(left.first().startsWith(".Quillmarsden.ini.saving-"), qPrintable(left.first()));

        QVERIFY(SaveSetting(appName(), Section, "Page3", "three"));
        QVERIFY2(!folder.exists(left.first()), qPrintable(left.first()));
        for (const QString &name : users)
            QVERIFY2(readBytes(folder.filePath(name)) == mine, qPrintable(name));
        QCOMPARE(GetSetting(appName(), Section, "Page1"), QStringLiteral("one"));
        QCOMPARE(GetSetting(appName(), Section, "Page2", "<none>"), QStringLiteral("<none>"));
        QCOMPARE(GetSetting(appName(), Section, "Page3"), QStringLiteral("three"));
        if (linked) {
            QVERIFY(QFileInfo(storePath()).isSymLink());
            QCOMPARE(readBytes(target), readBytes(storePath()));
        }
    }

    void unusableLockSaysWhatIsWrong_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("says");
        QTest::newRow("folder") << "folder"
                                << "is a folder";
        QTest::newRow("pipe") << "pipe"
                              << "is not an ordinary file";
    }
    // Something that is not a lock file where the lock belongs fails every save at once, and the
    // reason names it, not another copy of the program.
    void unusableLockSaysWhatIsWrong() {
        QFETCH(QString, what);
        QFETCH(QString, says);
        QVERIFY(SaveSetting(appName(), Section, "Page1", "kept"));
        const QString lock = storePath() + ".lock";
        QVERIFY(!QFile::exists(lock) || QFile::remove(lock));
        if (what == "folder")
            QVERIFY(QDir().mkpath(lock));
        else
            QVERIFY(::mkfifo(QFile::encodeName(lock).constData(), 0644) == 0);

        QString why;
        QVERIFY(!SaveSetting(appName(), Section, "Page1", "typed", &why));
        QVERIFY2(why.contains(says) && why.contains(QDir::toNativeSeparators(lock)), qPrintable(why));
        QVERIFY(!DeleteSetting(appName(), Section, &why));
        QVERIFY2(why.contains(says), qPrintable(why));
        QCOMPARE(GetSetting(appName(), Section, "Page1"), QStringLiteral("kept"));

        QVERIFY(what == "folder" ? QDir().rmdir(lock) : QFile::remove(lock));
        QVERIFY(SaveSetting(appName(), Section, "Page1", "typed", &why));
        QCOMPARE(toolGet(Section, "Page1"), QStringLiteral("typed"));
    }

    void unwritableStore_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("needsPermissions");
        // What the reason given says.
        QTest::addColumn<QString>("says");
        // These stop every user, root too.
        QTest::newRow("settings folder is a file")
            << "folder is a file" << false << "is a file, not a folder";
        QTest::newRow("settings file is a folder") << "file is a folder" << false << "is a folder";
        // Reading a pipe would wait for a writer that never comes.
        QTest::newRow("settings file is a pipe") << "file is a pipe" << false << "is not an ordinary file";
        QTest::newRow("read-only file") << "read-only file" << true << "cannot be written";
        QTest::newRow("read-only folder") << "read-only folder" << true << "cannot be written";
        // A lock file this user can neither read nor write, as another user's of mode 600 is.
        QTest::newRow("lock file that cannot be opened")
            << "read-only lock" << true
            << "Quillmarsden.ini.lock: " + QString::fromLocal8Bit(std::strerror(EACCES));
        QTest::newRow("configuration folder that cannot be searched")
            << "configuration folder 600" << true << "config cannot be searched";
    }
    // A save that cannot store says so, keeps what was stored, and the first save after the store
    // works again stores.
    void unwritableStore() {
        QFETCH(QString, how);
        QFETCH(bool, needsPermissions);
        QFETCH(QString, says);
        if (needsPermissions)
            QVERIFY(permissionBitsApply());

        const bool storedBefore = how.startsWith("read-only");
        if (storedBefore)
            QVERIFY(SaveSetting(appName(), Section, "Page1", "kept"));
        const QString folder = storeFolder();
        if (how == "folder is a file")
            QVERIFY(writeFile(folder, "not a folder"));
        else if (how == "file is a folder")
            QVERIFY(QDir().mkpath(storePath()));
        else if (how == "file is a pipe")
            QVERIFY(QDir().mkpath(folder) && ::mkfifo(QFile::encodeName(storePath()).constData(), 0644) == 0);
        else if (how == "read-only file")
            QVERIFY(QFile::setPermissions(storePath(), QFile::ReadOwner));
        else if (how == "read-only lock")
            QVERIFY(QFile::setPermissions(storePath() + ".lock", {}));
        else if (how == "configuration folder 600")
            QVERIFY(QFile::setPermissions(configFolder(), QFile::ReadOwner | QFile::WriteOwner));
        else
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

        QString why;
        QVERIFY(!SaveSetting(appName(), Section, "Page1", "typed", &why));
        QVERIFY2(why.contains(says), qPrintable(why));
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
        else if (how == "file is a pipe")
            QVERIFY(QFile::remove(storePath()));
        else if (how == "read-only file")
            QVERIFY(QFile::setPermissions(storePath(), QFile::ReadOwner | QFile::WriteOwner));
        else if (how == "read-only lock")
            QVERIFY(QFile::setPermissions(storePath() + ".lock", QFile::ReadOwner | QFile::WriteOwner));
        else if (how == "configuration folder 600")
            QVERIFY(QFile::setPermissions(configFolder(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        else
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(SaveSetting(appName(), Section, "Page1", "typed", &why));
        QVERIFY(why.isEmpty());
        QCOMPARE(toolGet(Section, "Page1"), QStringLiteral("typed"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
