#include "platform/SettingsStore.h"

#include "platform/ConfigFolder.h"

#include <QSettings>

namespace {
// QSettings treats "/" and "\" in keys as group separators; percent-encode them (and "%").
QString escapedKey(const QString &section, const QString &key)
{
    auto escape = [](QString t) {
        t.replace(QLatin1Char('%'), QStringLiteral("%25"));
        t.replace(QLatin1Char('/'), QStringLiteral("%2F"));
        t.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
        return t;
    };
    return escape(section) + QLatin1Char('/') + escape(key);
}

QString fileFor(const QString &app)
{
    QString name = app.isEmpty() ? SettingsStore::executableName() : app;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return ConfigFolder::path() + QLatin1Char('/') + name + QStringLiteral(".ini");
}
} // namespace

namespace SettingsStore {

QString executableName() { return QStringLiteral("davuvava"); }

QString get(const QString &app, const QString &section, const QString &key, const QString &defaultValue)
{
    QSettings s(fileFor(app), QSettings::IniFormat);
    return s.value(escapedKey(section, key), defaultValue).toString();
}

void save(const QString &app, const QString &section, const QString &key, const QString &value)
{
    QSettings s(fileFor(app), QSettings::IniFormat);
    s.setValue(escapedKey(section, key), value);
}

void remove(const QString &app, const QString &section, const QString &key)
{
    QSettings s(fileFor(app), QSettings::IniFormat);
    s.remove(escapedKey(section, key));
}

} // namespace SettingsStore
