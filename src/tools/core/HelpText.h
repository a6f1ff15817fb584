#pragma once
#include <QString>
#include <optional>

// The help file of a data file ("stfTruck.hlp"): the general help comes first, then one block
// per field, each after a line "*#" followed by the field's name as its record layout gives it
// ("*#TRUCK CODE"), up to the next line that begins with "*#". Other lines beginning with "*"
// are comments and are never shown.
namespace HelpText {

// The general help: the shown lines before the first "*#" line, each followed by a line break.
QString GeneralHelp(const QString &fileText);
// The help of a field, found by its name without regard to case or surrounding blanks; none
// when the file has no block for it.
std::optional<QString> FieldHelp(const QString &fileText, const QString &fieldName);
// The line that opens the block of a field: "*#" and the name.
QString FieldLine(const QString &fieldName);
// The field name of a line that opens a block: the text after "*#" at the line's start, without
// the blanks and tabs around it. None for any other line. Help and notes files use this one rule.
std::optional<QString> BlockName(const QString &line);
// True when the line opens a block (a field's name follows "*#").
bool OpensBlock(const QString &line);
// Text with its line breaks (CR LF, LF or CR) made LF.
QString WithLineFeeds(const QString &text);

} // namespace HelpText
