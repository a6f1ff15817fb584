#pragma once
#include <QString>

// The program's configuration folder, which stands where the original program used
// "the Windows directory": $XDG_CONFIG_HOME/davuvava, by default ~/.config/davuvava.
namespace ConfigFolder {
// The folder, created when missing; no trailing separator.
QString path();
// A bare file name resolves in the configuration folder; a name with a folder part is kept.
QString resolve(const QString &name);
} // namespace ConfigFolder
