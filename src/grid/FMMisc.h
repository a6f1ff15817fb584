#pragma once
#include "grid/CINIOpts.h"

namespace FMMisc {

// The File Maintenance window's options file (configuration name "FileMnt"), resolved anew
// on every call.
CINIOpts GetFileMntOpts();

} // namespace FMMisc
