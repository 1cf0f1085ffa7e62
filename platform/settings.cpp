#include "settings.h"

#include <QSettings>

namespace platform {

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, appName(), application);
    s.beginGroup(section);
    const QVariant v = s.value(key);
    return v.isValid() ? v.toString() : defaultValue;
}

bool SaveSetting(const QString &application, const QString &section, const QString &key,
                 const QString &value) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, appName(), application);
    s.beginGroup(section);
    s.setValue(key, value);
    s.endGroup();
    // QSettings replaces the file atomically on sync.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool DeleteSetting(const QString &application, const QString &section) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, appName(), application);
    s.remove(section);
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace platform
