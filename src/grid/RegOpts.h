#pragma once
#include <QString>

// Shared access to the per-user settings store. An empty application name stands for the
// executable's name; the by-reference forms leave that name in the caller's variable.
namespace RegOpts {

void SaveRegSetting(const QString &section, const QString &key, const QString &value, QString &appName);
void SaveRegSetting(const QString &section, const QString &key, const QString &value,
                    const QString &appName = QString());
QString GetRegSetting(const QString &section, const QString &key, const QString &defaultValue, QString &appName);
QString GetRegSetting(const QString &section, const QString &key, const QString &defaultValue = QString(),
                      const QString &appName = QString());

} // namespace RegOpts
