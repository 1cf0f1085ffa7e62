#pragma once

#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Takes permission bits from the settings folder or file, as a user, a backup tool or a mount may,
// and gives them back when it ends. Permission bits stop root only without its overriding
// capabilities (tests/run_isolated.sh); a test checks permissionBitsApply() first.
class LockedStore {
public:
    enum What {
        FolderUnsearchable, // 600: nothing in the folder can be reached
        FolderReadOnly,     // 500: the file can be read and written, nothing can be made beside it
        FileUnreadable,     // 000
        FileReadOnly,       // 400
    };
    LockedStore() = default;
    LockedStore(const LockedStore &) = delete;
    LockedStore &operator=(const LockedStore &) = delete;
    ~LockedStore() { unlock(); }

    // False when the bits could not be taken; a store with no file yet gets one first.
    bool lock(What what) {
        if (!unlock())
            return false;
        const QString file = platform::SettingsFilePath(platform::appName());
        if (!QFile::exists(file) && !platform::SaveSetting(platform::appName(), "x", "x", "x"))
            return false;
        const bool folder = what == FolderUnsearchable || what == FolderReadOnly;
        m_path = folder ? QFileInfo(file).path() : file;
        m_bits = QFile::permissions(m_path);
        QFile::Permissions bits;
        switch (what) {
        case FolderUnsearchable:
            bits = QFile::ReadOwner | QFile::WriteOwner;
            break;
        case FolderReadOnly:
            bits = QFile::ReadOwner | QFile::ExeOwner;
            break;
        case FileUnreadable:
            break;
        case FileReadOnly:
            bits = QFile::ReadOwner;
            break;
        }
        if (!QFile::setPermissions(m_path, bits)) {
            m_path.clear();
            return false;
        }
        return true;
    }
    // True once the bits are back (also when none were taken).
    bool unlock() {
        if (m_path.isEmpty())
            return true;
        if (!QFile::setPermissions(m_path, m_bits))
            return false;
        m_path.clear();
        return true;
    }

private:
    QString m_path;
    QFile::Permissions m_bits;
};
