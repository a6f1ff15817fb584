#pragma once
#include "printing/core/TicketLayoutModel.h"

#include <QStringList>

// The texts of a layout's data boxes. `fieldTexts` holds one text per ticket field, field n at
// position n - 1: the field names in design mode, the ticket's field values in print mode.
namespace TicketLayoutText {

// Design mode: each box shows the name of its field (field 1 when it has no number).
// Print mode: the field's value, through the box's format when it has one (field 1's value when
// it has no number); a box without number nor format keeps its text. A number that is not a
// field number (not 1 to 500) leaves the box's text as it is.
void fill(TicketLayoutModel &model, const QStringList &fieldTexts, bool editMode);

} // namespace TicketLayoutText
