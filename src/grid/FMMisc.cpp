/*
 * Opens the "FileMnt" options through QUVFiles and keeps no copy.
 */
#include "grid/FMMisc.h"

#include "grid/QUVFiles.h"

namespace FMMisc {

CINIOpts GetFileMntOpts() { return QUVFiles::OpenConfigOpts(QStringLiteral("FileMnt")); }

} // namespace FMMisc
