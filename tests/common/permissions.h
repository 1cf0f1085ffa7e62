#pragma once

#include <QFile>
#include <QTemporaryDir>

// True when permission bits stop this process as they stop an ordinary user. tests/run_isolated.sh
// makes it so for root too; a test of an unreadable or unwritable file checks it first and fails,
// rather than passing for the wrong reason, when it was started some other way.
inline bool permissionBitsApply() {
    QTemporaryDir dir;
    QFile probe(dir.filePath(QStringLiteral("probe")));
    if (!dir.isValid() || !probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    if (!probe.setPermissions(QFile::WriteOwner))
        return false;
    return !probe.open(QIODevice::ReadOnly);
}
