#pragma once
#include "platform/core/WholeFile.h"
#include "printing/core/TicketLayoutModel.h"

#include <QString>

// Ticket layout files on disk, in the Windows-1252 code page.
namespace TicketLayoutStore {

// Reads the file's text, up to the size limit of text files.
WholeFile::Read readText(const QString &path, QString &text);

// Writes the layout to `path` through a temporary file that replaces the old one only once it
// is complete; a layout holding a text the file cannot keep is refused. False with the reason.
bool save(const QString &path, const TicketLayoutModel &model, QString *error = nullptr);

} // namespace TicketLayoutStore
