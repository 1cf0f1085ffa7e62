#pragma once

#include <QString>

namespace platform {

// The per-user settings store: string values addressed by application, section and key.
// A value is on disk when SaveSetting returns, so a stored answer survives a crash.
QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = QString());
// Returns false when the store could not be written.
bool SaveSetting(const QString &application, const QString &section, const QString &key,
                 const QString &value);
// Removes a whole section; a section that does not exist is no error.
bool DeleteSetting(const QString &application, const QString &section);

// The application name every caller uses.
inline QString appName() {
    return QStringLiteral("Quillmarsden");
}

} // namespace platform
