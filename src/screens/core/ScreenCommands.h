#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The texts of a screen file's "search" and "loadonly:" lines, read into what the record entry
// window hands on. Words are cut at single blanks and judged by their first letter. A fault
// (a quoted text without its closing quote, a bad field number, a fourth load-only field)
// ends the reading of the line with a message; what was read before it is kept.
struct SearchDefinition {
    int keyCode = 0; // "F"n (1 to 24) gives n + 111; "S" (shift) adds 100
    int order = 0;   // "O" n: the field's order number
    QString caption; // "V" "text"
    int type = 0;    // "T" n
    QStringList messages;
};

struct LoadOnlyDefinition {
    QList<int> columns; // "O" n gives grid column n - 1; at most three
    QString info;       // "I" "text", quotes removed, one blank after it
    QString title;      // "T" "text", the same way
    QStringList messages;
};

namespace ScreenCommands {
constexpr int kLoadOnlyFields = 3;
SearchDefinition ReadSearch(const QString &params);
LoadOnlyDefinition ReadLoadOnly(const QString &param);
} // namespace ScreenCommands
