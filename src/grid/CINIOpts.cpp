/*
 * Gives access to the values of one options file through PrivateProfile, holding only its path.
 * SetOpt turns line breaks into a marker before writing and GetOpt turns them back, so callers
 * never see the marker. GetAllOpts lists the key names first and then fetches values through
 * GetOpt, which is why they come back decoded too.
 */
#include "grid/CINIOpts.h"

#include "grid/PrivateProfile.h"
#include "grid/StringParser.h"
#include "platform/ConfigFolder.h"
#include "platform/core/Prompts.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Holds neither CR nor LF, so an encoded break does not split the entry's line in the file.
const QString kLineBreakMarker = QChar(11) + QStringLiteral("#CRLF#") + QChar(11);

} // namespace

CINIOpts::CINIOpts() { setINIFilePath(QString()); }

void CINIOpts::setINIFilePath(const QString &path)
{
    if (path.isEmpty())
        m_INIFile = StringParser::AddBackslash(QCoreApplication::applicationDirPath()) + Prompts::defaultTitle();
    else
        m_INIFile = path;
}

QString CINIOpts::GetOpt(const QString &section, const QString &key, const QString &defaultValue) const
{
    // Values come back whole: a fixed read limit would silently cut long paths.
    QString result = PrivateProfile::value(m_INIFile, section, key).value_or(defaultValue);
    StringParser::ReplaceInPlace(result, kLineBreakMarker, kCrLf);
    return result;
}

void CINIOpts::SetOpt(const QString &section, const QString &key, const QString &value) const
{
    QString encoded = value;
    StringParser::ReplaceInPlace(encoded, kCrLf, kLineBreakMarker);
    int errorCode = 0;
    if (!PrivateProfile::write(m_INIFile, section, key, encoded, errorCode))
        Prompts::message(QString::number(errorCode));
}

int CINIOpts::GetNumOpts(const QString &section) const
{
    // Asks for names only, so counting reads no values.
    return static_cast<int>(GetAllOpts(section, false, true).size());
}

QList<QStringList> CINIOpts::GetAllOpts(const QString &section, bool valuesOnly, bool namesOnly) const
{
    QList<QStringList> rows;
    const QStringList names = PrivateProfile::keys(m_INIFile, section);
    for (const QString &name : names) {
        // valuesOnly is tested first and wins when both flags are set. A key A with value 1 gives
        // {"1"}, {"A"} or {"A", "1"}.
        if (valuesOnly)
            rows.append(QStringList{GetOpt(section, name, QStringLiteral("0"))});
        else if (namesOnly)
            rows.append(QStringList{name});
        else
            rows.append(QStringList{name, GetOpt(section, name, QStringLiteral("0"))});
    }
    return rows;
}

QString CINIOpts::GetWinPath(QString &fileName)
{
    // fileName is the caller's own variable, so the name filled in here is visible after the call.
    if (fileName.isEmpty())
        fileName = SettingsStore::executableName() + QStringLiteral(".ini");
    return StringParser::AddBackslash(GetWinDir()) + fileName;
}

QString CINIOpts::GetWinDir() { return ConfigFolder::path(); }
