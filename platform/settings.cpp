#include "settings.h"

#include "platform/store/ini_format.h"
#include "platform/store/store_file.h"
#include "platform/store/store_lock.h"

#include <QStandardPaths>

// The program's calls to the settings store. The store is in three parts under platform/store/:
// the INI format (ini_format: bytes to lines and back, one entry changed), the file on disk
// (store_file: where the path leads, reading, making the folder, replacing the file) and the lock
// (store_lock). Here they are put together: every change takes the lock, reads the file afresh,
// changes its one entry and replaces the file.
//
// QSettings cannot serve a file that several copies of the program change at once: it re-reads
// the file only when its size or time stamp changed (a file of the same size written within the
// same second by another copy is then overwritten with a stale copy), it waits half a minute on a
// lock file that a crash left empty, and it never removes the temporary copy that a crash left
// behind. So the store reads and writes QSettings' INI format itself.

namespace platform {

using namespace store;

namespace {

// Changes the file under the lock: reads it afresh, lets change() alter its lines, writes it back
// when change() says it altered them.
template <typename Change> bool changeStore(const QString &path, Change change, QString *why) {
    QString replaced;
    if (!fileToReplace(path, &replaced, why))
        return false;
    StoreLock lock(replaced);
    if (!lock.acquire(why))
        return false;
    QByteArray data;
    if (readStore(path, &data, why) == ReadResult::Failed)
        return false;
    step("read");
    if (lock.exclusive())
        removeStaleCopies(replaced);
    IniFile ini = parseIni(data);
    if (!change(ini))
        return true;
    return writeStore(path, replaced, serialized(ini), why);
}

// SaveSetting, and with `expected` SaveSettingIfUnchanged: the value is compared with the stored one
// under the lock, in the same read that the change is made to.
SaveOutcome saveValue(const QString &application, const QString &section, const QString &key,
                      const QString *expected, const QString &value, QString *current, QString *why) {
    QString reason;
    const QString path = SettingsFilePath(application);
    const QString name = fullKey(section, key);
    SaveOutcome outcome = SaveOutcome::Refused;
    if (name.isEmpty()) {
        reason = QStringLiteral("A setting needs a name.");
    } else {
        // Nothing is written when the file holds the value already: leaving a page without
        // changing its answer costs a read only.
        QByteArray data;
        if (readStore(path, &data, &reason) == ReadResult::Read) {
            const QString stored = storedValue(parseIni(data), name);
            if (!stored.isNull() && stored == value)
                outcome = SaveOutcome::Stored;
        }
        reason.clear();
        if (outcome != SaveOutcome::Stored) {
            QString now;
            bool changed = false;
            const bool done = changeStore(
                path,
                [&](IniFile &ini) {
                    const QString stored = storedValue(ini, name);
                    if (!stored.isNull() && stored == value)
                        return false;
                    if (expected && (stored.isNull() ? QStringLiteral("") : stored) != *expected) {
                        changed = true;
                        now = stored.isNull() ? QStringLiteral("") : stored;
                        return false;
                    }
                    setEntry(ini, name, value);
                    return true;
                },
                &reason);
            if (done)
                outcome = changed ? SaveOutcome::ChangedMeanwhile : SaveOutcome::Stored;
            if (changed && current)
                *current = now;
        }
    }
    if (why)
        *why = outcome == SaveOutcome::Refused ? reason : QString();
    return outcome;
}

} // namespace

QString SettingsFilePath(const QString &application) {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return QString();
    return config + QLatin1Char('/') + appName() + QLatin1Char('/') + application + QStringLiteral(".ini");
}

bool ReadSetting(const QString &application, const QString &section, const QString &key,
                 const QString &defaultValue, QString *value, QString *why) {
    QByteArray data;
    QString reason;
    *value = defaultValue;
    switch (readStore(SettingsFilePath(application), &data, &reason)) {
    case ReadResult::Missing:
        break;
    case ReadResult::Failed:
        if (why)
            *why = reason;
        return false;
    case ReadResult::Read: {
        const QString stored = storedValue(parseIni(data), fullKey(section, key));
        if (!stored.isNull())
            *value = stored;
        break;
    }
    }
    if (why)
        why->clear();
    return true;
}

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue) {
    QString value;
    ReadSetting(application, section, key, defaultValue, &value);
    return value;
}

bool SaveSetting(const QString &application, const QString &section, const QString &key, const QString &value,
                 QString *why) {
    return saveValue(application, section, key, nullptr, value, nullptr, why) == SaveOutcome::Stored;
}

SaveOutcome SaveSettingIfUnchanged(const QString &application, const QString &section, const QString &key,
                                   const QString &expected, const QString &value, QString *current,
                                   QString *why) {
    return saveValue(application, section, key, &expected, value, current, why);
}

bool DeleteSetting(const QString &application, const QString &section, QString *why) {
    QString reason;
    const QString path = SettingsFilePath(application);
    const QString name = normalizedKey(section);
    QByteArray data;
    bool done = false;
    switch (readStore(path, &data, &reason)) {
    case ReadResult::Missing:
        done = true;
        break;
    case ReadResult::Failed:
        break;
    case ReadResult::Read: {
        IniFile ini = parseIni(data);
        if (!removeSection(ini, name))
            done = true;
        else
            done = changeStore(
                path, [&](IniFile &fresh) { return removeSection(fresh, name); }, &reason);
        break;
    }
    }
    if (why)
        *why = done ? QString() : reason;
    return done;
}

} // namespace platform
