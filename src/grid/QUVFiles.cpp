/*
 * Resolves a short configuration name to the path of its options file through the index file.
 * GetConfigPath reads the index entry, writes a default back, expands the tokens, then fills in
 * the folder or file name the value leaves out. OpenConfigOpts builds on it, so merely opening
 * options can write to the index.
 */
#include "grid/QUVFiles.h"

#include "grid/FileTools.h"
#include "grid/StringParser.h"
#include "platform/ConfigFolder.h"
#include "platform/FileLookup.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QString kSection = QStringLiteral("Config Paths");
const QString kCfg = QStringLiteral(".cfg");
} // namespace

namespace QUVFiles {

QString GetConfigPath(const QString &name)
{
    CINIOpts index;
    index.setINIFilePath(QStringLiteral("QUVPaths") + ConfigNameSuffix() + kCfg);
    const QString defaultValue = ConfigFileName(name);
    QString v = index.GetOpt(kSection, name, defaultValue);
    // Writing the default back creates a missing entry for the installer to edit.
    if (v == defaultValue)
        index.SetOpt(kSection, name, v);
    // Expansion follows the write-back, so the index never receives an expanded path from here.
    v = ExpandPathTokens(v);

    QString folder = FileTools::GetPathPart(v, 1);
    QString file = FileTools::GetPathPart(v, 0);
    if (folder == v)   // the value names a folder
        file.clear();
    if (file.isEmpty())
        file = name + kCfg;
    // For FileMnt, the default value FileMnt.cfg has no folder part and so lands in the
    // configuration folder.
    if (folder.isEmpty())
        folder = ConfigFolder::path();
    return FileLookup::normalSeparators(StringParser::AddBackslash(folder) + file);
}

CINIOpts OpenConfigOpts(const QString &name)
{
    CINIOpts opts;
    opts.setINIFilePath(GetConfigPath(name));
    return opts;
}

QString ConfigFileName(const QString &name) { return name + ConfigNameSuffix() + kCfg; }

QString ConfigNameSuffix() { return QString(); }

QString ExpandPathTokens(const QString &text)
{
    QString result = text;
    // The order matters: a "[Working]" inside the program's folder name would be replaced by the
    // next step.
    StringParser::ReplaceInPlace(result, QStringLiteral("[AppPath]"), QCoreApplication::applicationDirPath(),
                                 Qt::CaseInsensitive);
    StringParser::ReplaceInPlace(result, QStringLiteral("[Working]"), QDir::currentPath(), Qt::CaseInsensitive);
    return result;
}

} // namespace QUVFiles
