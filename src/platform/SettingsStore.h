#pragma once
#include <QString>

// The per-user settings store: a text value under (application, section, key). Each application
// name is one INI file in the configuration folder. Keys may hold any text (dialog titles are
// used as keys), so they are stored escaped.
namespace SettingsStore {
QString get(const QString &app, const QString &section, const QString &key,
            const QString &defaultValue = QString());
void save(const QString &app, const QString &section, const QString &key, const QString &value);
void remove(const QString &app, const QString &section, const QString &key);
// The application name used when a caller gives none: the executable's name.
QString executableName();
} // namespace SettingsStore
