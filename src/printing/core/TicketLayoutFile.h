#pragma once
#include "printing/core/TicketLayoutModel.h"

#include <QString>
#include <QStringList>

// The ticket layout file ("tickform<N>.frm"), as text: records ended by "|*|", fields
// separated by "||", no escape. The form record comes first, then the picture ("I"), the labels
// ("L", the template at index 0 included) and the data boxes ("T", from index 1).
namespace TicketLayoutFile {

struct ReadResult {
    int refusedTextBoxes = 0; // data boxes past the 500th, left out
};

// Adds the records of `text` to `model`. A field that is missing, does not convert or holds an
// absurd value leaves the property as it was; an "L" record with index 0 is the template label.
// Data boxes get the next free indices; past the 500th they are refused.
ReadResult read(const QString &text, TicketLayoutModel &model);

// The file text of a layout; numbers always with ".".
QString write(const TicketLayoutModel &model);

// What makes the layout unfit for the file (a text of exactly "*", or holding "||" or "|*|",
// starting with "*|" or ending in "|" or "|*", or a data box format that cannot be printed),
// naming the control and the text; empty when it can be written.
QString unwritable(const TicketLayoutModel &model, const QString &fileName);

} // namespace TicketLayoutFile
