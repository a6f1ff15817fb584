#include "platform/SettingsStore.h"

#include "platform/ConfigFolder.h"
#include "platform/core/Prompts.h"
#include "platform/core/WholeFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>

#include <algorithm>
#include <functional>
#include <optional>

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
// A key path's part as an INI name, the way QSettings spells it: letters, digits, "_", "-" and
// "." as they are, "/" as "\\", any other character as "%XX" or "%UXXXX".
QByteArray iniName(const QString &name)
{
    QByteArray out;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'/')
            out += '\\';
        else if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
                 u == u'-' || u == u'.')
            out += char(u);
        else if (u <= 0xFF)
            out += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        else
            out += "%U" + QByteArray::number(u, 16).rightJustified(4, '0').toUpper();
    }
    return out;
}

// A text value as QSettings reads it back: in double quotes, with "\\", "\"" and a hex escape
// for every character outside printable ASCII (and for a hex digit right after such an escape,
// which would otherwise join it); a leading "@" doubled.
QByteArray iniValue(const QString &value)
{
    QByteArray out = "\"";
    bool afterHex = false;
    const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hexDigit = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (u < 0x20 || u > 0x7E || (afterHex && hexDigit)) {
            out += "\\x" + QByteArray::number(u, 16);
            afterHex = true;
            continue;
        }
        if (u == u'"' || u == u'\\')
            out += '\\';
        out += char(u);
        afterHex = false;
    }
    return out + '"';
}

// The settings file with `change` made: every entry of the file as QSettings reads it, written
// again section by section.
// Empty when the file cannot be read, or when `change` leaves it as it is.
std::optional<QByteArray> fileWith(const QString &path, const std::function<bool(QMap<QString, QString> &)> &change)
{
    QMap<QString, QString> entries;
    {
        const QSettings s(path, QSettings::IniFormat);
        if (s.status() != QSettings::NoError)
            return std::nullopt; // never replaced by a file that lost its entries
        for (const QString &key : s.allKeys())
            entries.insert(key, s.value(key).toString());
    }
    if (!change(entries))
        return std::nullopt;
    QMap<QString, QByteArray> sections; // section name -> its entry lines
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
        sections[section] += iniName(key) + '=' + iniValue(it.value()) + '\n';
    }
    QByteArray text;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!text.isEmpty())
            text += '\n';
        // Entries outside any section are QSettings' "General" section; a section of that name
        // is "%General".
        const QByteArray name = it.key().isEmpty() ? QByteArray("General")
                                : it.key().compare(QLatin1String("General"), Qt::CaseInsensitive) == 0
                                    ? '%' + it.key().toLatin1()
                                    : iniName(it.key());
        text += '[' + name + "]\n" + it.value();
    }
    return text;
}

// Writes the settings file whole; the user is told when it fails, and the old file stays.
void rewrite(const QString &app, const std::function<bool(QMap<QString, QString> &)> &change)
{
    const QString path = fileFor(app);
    const std::optional<QByteArray> text = fileWith(path, change);
    if (!text)
        return;
    const QDateTime before = QFileInfo(path).lastModified().toUTC();
    QString error;
    if (!WholeFile::write(path, *text, error)) {
        Prompts::message(QStringLiteral("The settings could not be saved in ") + path + QLatin1Char('\n') + error,
                         QStringLiteral("Settings not saved"), PromptButtons::Ok, PromptIcon::Exclamation);
        return;
    }
    // QSettings knows a file it has read by its size and time: the new one must not look unchanged.
    QFile written(path);
    if (before.isValid() && written.open(QIODevice::ReadOnly))
        written.setFileTime(std::max(QDateTime::currentDateTimeUtc(), before.addMSecs(1)),
                            QFileDevice::FileModificationTime);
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
    // QSettings would replace the file even when its last write failed for want of space.
    rewrite(app, [&](QMap<QString, QString> &entries) {
        entries.insert(escapedKey(section, key), value);
        return true;
    });
}

void remove(const QString &app, const QString &section, const QString &key)
{
    rewrite(app, [&](QMap<QString, QString> &entries) { return entries.remove(escapedKey(section, key)) > 0; });
}

} // namespace SettingsStore
