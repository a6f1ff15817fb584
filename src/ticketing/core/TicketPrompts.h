#pragma once
#include "platform/core/TypedValue.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

// The input boxes of the ticketing window that want a number or a date. Cancel (or an empty
// answer) gives nothing and the caller keeps what it had; an answer that cannot be read is
// explained and asked again, so that no answer can break the weighing.
namespace TicketPrompts {

// A whole number (blanks around it allowed) of the 32-bit range that `field` (a weight or a
// count, with the digits where it is kept) takes: nothing below 0, nothing too long.
std::optional<int32_t> AskWholeNumber(const QString &prompt, const QString &title, const TypedValue::Field &field,
                                      const QString &defaultText = QString());
// A date typed as mmddyy (six digits) or as month/day/year (a two-digit year), as a date box
// takes it.
std::optional<QDate> AskDate(const QString &prompt, const QString &title);

// The date a typed text names, in either form; nothing for any other text (a four-digit year
// included: a date box keeps two).
std::optional<QDate> ReadDate(const QString &text);

} // namespace TicketPrompts
