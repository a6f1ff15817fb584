#pragma once
#include <QString>

#include <optional>

// The layout number a ticket layout file's name gives: the run of decimal digits that ends just
// before the name's last four characters (its extension), "tickform12.frm" giving 12 and
// "ticket3.txt" 3. A name without digits there, or with more than a layout number holds (32
// bits), gives none.
namespace TicketLayoutNumber {
std::optional<qint32> of(const QString &path);
}
