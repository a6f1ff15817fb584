#pragma once
#include "grid/CINIOpts.h"

#include <QString>

// Every options file is known by a short configuration name ("FileMnt"). The index file
// "QUVPaths.cfg" in the configuration folder, section "Config Paths", maps each name to its
// file; a name without an entry gets the default entry <name>.cfg on first use.
namespace QUVFiles {

// The path of the options file of configuration `name`. Values may hold "[AppPath]" (the
// program's folder) and "[Working]" (the current folder) in any case; a value without a
// folder names a file in the configuration folder, and a value naming a folder stands for
// <name>.cfg in it. May write the index.
QString GetConfigPath(const QString &name);
// A new options object bound to GetConfigPath(name).
CINIOpts OpenConfigOpts(const QString &name);
// name + suffix + ".cfg"
QString ConfigFileName(const QString &name);
// The empty text.
QString ConfigNameSuffix();
// `text` with every "[AppPath]" and then every "[Working]" replaced, ignoring case.
QString ExpandPathTokens(const QString &text);

} // namespace QUVFiles
