#pragma once

#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QString>

// Puts a folder where the answer store keeps its file, so that every write fails, for root too,
// while the folder the file lies in stays as it was. The store is put back when the guard ends,
// so a check that fails half-way never leaves the next test without its settings file.
class BrokenStore {
public:
    BrokenStore() = default;
    BrokenStore(const BrokenStore &) = delete;
    BrokenStore &operator=(const BrokenStore &) = delete;
    ~BrokenStore() { repair(); }

    // False when the store could not be broken; a store with no file yet gets one first, so
    // that there is a file to put back.
    bool breakIt() {
        const QString file = path();
        if (!QFile::exists(file) && !platform::SaveSetting(platform::appName(), "x", "x", "x"))
            return false;
        if (!QFile::rename(file, file + ".away"))
            return false;
        if (!QDir().mkdir(file)) {
            QFile::rename(file + ".away", file);
            return false;
        }
        broken_ = true;
        return true;
    }
    // True once the store is whole again (also when it was never broken).
    bool repair() {
        if (!broken_)
            return true;
        const QString file = path();
        broken_ = !(QDir().rmdir(file) && QFile::rename(file + ".away", file));
        return !broken_;
    }

private:
    static QString path() { return platform::SettingsFilePath(platform::appName()); }
    bool broken_ = false;
};
