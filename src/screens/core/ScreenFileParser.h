#pragma once
#include "screens/core/ScreenObject.h"

#include <QString>
#include <QStringList>

#include <map>

// Reads screen definition text into screen objects and messages without creating a control.
// One reader keeps its result across calls, as a screen keeps its fields, tab places and key
// actions when objects are added to it later.
//
// Lines end at CR LF, LF or CR and are numbered from 0, every line counting. Each line has its
// leading tabs removed and its blanks trimmed; "*" starts a comment line. A fault never stops
// the text: it becomes a message of its line, and a fault that leaves a line unreadable ends
// that line only (its control is kept, marked incomplete: not placed, not shown).
class ScreenFileParser {
public:
    // In design mode "ListBox" makes a drop-down list, underscores in list entries stay
    // underscores and hidden controls are shown.
    explicit ScreenFileParser(bool design = false) : m_design(design) {}
    void SetDesign(bool design) { m_design = design; }

    // Reads a whole file's text.
    void ParseText(const QString &text);
    // Reads one object or command line followed, after CR LF, by list entry lines (every line
    // but the last; "end list" lines passed over; empty lines make empty entries). Its objects
    // and messages carry the line number -1. Returns the index of its object, -1 for none.
    int ParseObject(const QString &imgStr);

    const ParsedScreen &result() const { return m_result; }

private:
    void applyLine(const QString &line, int lineNo, const QStringList &lines, int &next);
    void applyCommand(const QString &line, const QStringList &words, int lineNo);
    void applyKeyPress(const QStringList &words, int lineNo);
    void applyFolder(const QString &line, const QStringList &words, int lineNo, bool deprecated);
    // Reads attributes from tokens[from] on into o; returns the description of a fault that
    // ends the line, or an empty text.
    QString applyAttributes(ScreenObject &o, int index, const QStringList &tokens, int from);
    void readEntries(ScreenObject &o, const QStringList &entryLines, bool parseLines);
    void addObject(ScreenObject o, const QString &failure);
    void message(int line, const QString &text) { m_result.messages.append({line, text}); }
    void assignTabOrder();

    bool m_design;
    int m_page = -1; // the folder page objects go on; -1 before the first folder line
    std::map<int, int> m_tabPlaces; // tab place -> object index
    ParsedScreen m_result;
};
