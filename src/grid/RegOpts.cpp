/*
 * Passes reads and writes to the settings store after filling in an empty application name. The
 * const forms work on a copy and delegate to the by-reference forms, so the default is chosen
 * there.
 */
#include "grid/RegOpts.h"

#include "platform/SettingsStore.h"

namespace RegOpts {

void SaveRegSetting(const QString &section, const QString &key, const QString &value, QString &appName)
{
    if (appName.isEmpty())
        appName = SettingsStore::executableName();
    SettingsStore::save(appName, section, key, value);
}

void SaveRegSetting(const QString &section, const QString &key, const QString &value, const QString &appName)
{
    // The non-const copy selects the by-reference overload; passing appName itself would call this
    // function again without end.
    QString app = appName;
    SaveRegSetting(section, key, value, app);
}

QString GetRegSetting(const QString &section, const QString &key, const QString &defaultValue, QString &appName)
{
    if (appName.isEmpty())
        appName = SettingsStore::executableName();
    return SettingsStore::get(appName, section, key, defaultValue);
}

QString GetRegSetting(const QString &section, const QString &key, const QString &defaultValue, const QString &appName)
{
    QString app = appName;
    return GetRegSetting(section, key, defaultValue, app);
}

} // namespace RegOpts
