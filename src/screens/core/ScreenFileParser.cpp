/*
 * Turns the text of a screen file into objects, field and tab indexes, key actions and messages,
 * all gathered in m_result. ParseText takes a whole file and ParseObject a single object; both
 * hand each line to applyLine, which sends folders to applyFolder, lines without an object word to
 * applyCommand, and builds the other objects itself with readEntries and applyAttributes. m_page
 * carries the current folder from line to line, so the order of lines matters. Faults become
 * messages and reading goes on with the next line. Design mode (m_design) keeps hidden objects
 * visible and entry texts as written.
 */
#include "screens/core/ScreenFileParser.h"

#include "grid/core/StringTokens.h"
#include "screens/core/ScreenCommands.h"
#include "screens/core/ScreenValues.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const QString kWordPairs = QStringLiteral("\"\"[]{}");
// Adds the angle brackets for the attribute pass; the pass that looks for the object word does
// without them.
const QString kAttributePairs = QStringLiteral("\"\"[]{}<>");
constexpr int kHighestFolder = 99;
constexpr double kFarthestCell = 1000;

bool is(const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
bool has(const QString &a, const char *b) { return a.contains(QLatin1String(b), Qt::CaseInsensitive); }

// Drops leading tabs first, then blanks at both ends. The order shows in mixed text: a tab that
// follows a leading blank stays, and so does a tab at the end, with the blanks before it.
QString prepare(QString line)
{
    qsizetype tabs = 0;
    while (tabs < line.size() && line[tabs] == u'\t')
        ++tabs;
    line.remove(0, tabs);
    qsizetype from = 0, to = line.size();
    while (from < to && line[from] == u' ')
        ++from;
    while (to > from && line[to - 1] == u' ')
        --to;
    return line.mid(from, to - from);
}

QStringList splitLines(const QString &text)
{
    // The two-character ending is tried first; otherwise each such line end would count as two and
    // shift the line numbers in messages.
    static const QRegularExpression ends(QStringLiteral("\r\n|\n|\r"));
    return text.split(ends);
}

struct ObjectWord {
    const char *word;
    ScreenObjectKind kind;
    const char *array;
};
// Words are compared whole and without regard to case, and each stands here once. Words sharing a
// kind behave alike, except "filler", which is hidden outside design mode, and "tab", which adds a
// message.
const ObjectWord kObjectWords[] = {
    {"text", ScreenObjectKind::Label, "lblText"},
    {"field", ScreenObjectKind::Field, "txtField"},
    {"filler", ScreenObjectKind::Field, "txtField"},
    {"check", ScreenObjectKind::Check, "chkCheck"},
    {"list", ScreenObjectKind::DropDown, "cmbList"},
    {"DropDown", ScreenObjectKind::DropDown, "cmbList"},
    {"ListBox", ScreenObjectKind::ListBox, "lstList"},
    {"box", ScreenObjectKind::Box, "shpBox"},
    {"image", ScreenObjectKind::Picture, "picImage"},
    {"mlist", ScreenObjectKind::ListButton, "lstMulti"},
    {"multilist", ScreenObjectKind::ListButton, "lstMulti"},
    {"multi", ScreenObjectKind::ListButton, "lstMulti"},
    {"button", ScreenObjectKind::Button, "cmdButton"},
    {"folder", ScreenObjectKind::Folder, "frmTab"},
    {"tab", ScreenObjectKind::Folder, "frmTab"},
    {"foldersettings:", ScreenObjectKind::FolderSettings, "tabMain"},
    {"folderparams:", ScreenObjectKind::FolderSettings, "tabMain"},
};

bool hasEntries(ScreenObjectKind k)
{
    return k == ScreenObjectKind::DropDown || k == ScreenObjectKind::ListBox || k == ScreenObjectKind::ListButton;
}

// A number of cells, "." the point whatever the locale.
std::optional<double> cells(const QString &text, double lowest)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < lowest || v > kFarthestCell)
        return std::nullopt;
    return v;
}

std::optional<int> whole(const QString &text, int lowest, int highest)
{
    const auto v = ScreenValues::OrderNumber(text);
    if (!v || *v < lowest || *v > highest)
        return std::nullopt;
    return *v;
}

QString mismatch(const QString &token) { return QStringLiteral("Type mismatch: %1").arg(token); }
QString unsupported(const QString &token)
{
    return QStringLiteral("Object doesn't support this property or method: %1").arg(token);
}

} // namespace

void ScreenFileParser::ParseText(const QString &text)
{
    const QStringList lines = splitLines(text);
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = prepare(lines[n]);
        if (line.isEmpty() || line.startsWith(u'*'))
            continue;
        // n goes in twice: by value as the line number, and by reference as the place reached. An
        // object with entries moves it to its "end list" line, and the loop then steps past that.
        applyLine(line, n, lines, n);
    }
    assignTabOrder();
}

int ScreenFileParser::ParseObject(const QString &imgStr)
{
    const QStringList lines = imgStr.split(QStringLiteral("\r\n"));
    // Objects add to those already in m_result, so only the ones from here on belong to this call.
    const std::size_t before = m_result.objects.size();
    const QString line = prepare(lines[0]);
    if (!line.isEmpty() && !line.startsWith(u'*')) {
        // The entry lines: all but the last, without "end list" lines, empty ones kept.
        QStringList entries;
        for (int i = 1; i + 1 < lines.size(); ++i)
            if (!has(lines[i], "end list"))
                entries.append(lines[i]);
        int next = 0;
        entries.prepend(QString()); // the object line's own place
        // Line number -1 tells applyLine that the entries are already cut out and that no "end
        // list" is to be looked for.
        applyLine(line, -1, entries, next);
    }
    assignTabOrder();
    // Blank lines, comments, commands and a scroll bar without MultiLine yield no such object, and
    // -1 is returned. An object with a faulty attribute is still found here.
    for (std::size_t i = before; i < m_result.objects.size(); ++i)
        if (m_result.objects[i].isControl() || m_result.objects[i].kind == ScreenObjectKind::Folder)
            return int(i);
    return -1;
}

void ScreenFileParser::applyLine(const QString &line, int lineNo, const QStringList &lines, int &next)
{
    const QStringList words = StringParser::ParseTokens(line, kWordPairs);
    const QString first = words.value(0);
    const ObjectWord *word = nullptr;
    for (const ObjectWord &w : kObjectWords)
        if (is(first, w.word))
            word = &w;
    // An unknown first word may still be a command, so applyCommand decides whether to complain.
    if (!word) {
        applyCommand(line, words, lineNo);
        return;
    }
    if (word->kind == ScreenObjectKind::Folder) {
        applyFolder(line, words, lineNo, is(first, "tab"));
        return;
    }

    ScreenObject o;
    o.line = lineNo;
    o.kind = word->kind;
    o.arrayName = QLatin1String(word->array);
    if (o.kind == ScreenObjectKind::ListBox && m_design) {
        o.kind = ScreenObjectKind::DropDown;
        o.arrayName = QStringLiteral("cmbList");
    }
    if (o.kind == ScreenObjectKind::Field) {
        // Looked up in the whole line beforehand, because the array name depends on the three
        // together; applyAttributes then passes over these words.
        const bool multi = has(line, "MultiLine"), v = has(line, "VScroll"), h = has(line, "HScroll");
        if ((v || h) && !multi) {
            message(lineNo, QStringLiteral("Unknown Error. VB Error Message: A scroll bar needs MultiLine"));
            // Here the object is dropped altogether, whereas a faulty attribute keeps it marked
            // incomplete.
            return;
        }
        // Both bars give "txtFieldHV", MultiLine without a bar "txtFieldM", and a plain field
        // stays "txtField".
        o.arrayName += !multi ? "" : v && h ? "HV" : v ? "V" : h ? "H" : "M";
        o.hidden = is(first, "filler") && !m_design;
    }
    if (o.kind != ScreenObjectKind::FolderSettings) {
        if (m_page < 0) {
            message(lineNo, QStringLiteral("No folder line before this object: it is put on folder 1."));
            // Setting the page here also serves the objects that follow, so the message comes once
            // and not for each of them.
            m_page = 1;
        }
        o.page = m_page;
    }

    if (hasEntries(o.kind) && lineNo >= 0) {
        // The entries run up to the line holding "end list"; they advance the line number.
        QStringList entryLines;
        int k = next + 1;
        while (k < lines.size() && !has(lines[k], "end list"))
            entryLines.append(lines[k++]);
        readEntries(o, entryLines, true);
        if (k >= lines.size()) {
            // Without an end the entries have swallowed the rest of the text, so the caller's loop
            // is brought to its end. The object is kept with its entries, but its attributes are
            // not read.
            next = int(lines.size());
            o.complete = false;
            m_result.objects.push_back(o);
            message(int(lines.size()), QStringLiteral("Unknown Error. VB Error Message: \"end list\" is missing"));
            return;
        }
        next = k;
    } else if (hasEntries(o.kind)) {
        // Skips the empty first item that ParseObject put in the object line's place.
        readEntries(o, lines.mid(1), false);
    }

    const QStringList tokens = StringParser::ParseTokens(line, kAttributePairs);
    // The position the object will have once added. applyAttributes stores it under field numbers
    // and tab places, so no other object may be added before addObject runs.
    const int index = int(m_result.objects.size());
    const QString failure = applyAttributes(o, index, tokens, 1);
    addObject(std::move(o), failure);
}

void ScreenFileParser::addObject(ScreenObject o, const QString &failure)
{
    if (!failure.isEmpty()) {
        // Attributes read before the fault stay set; the flag tells that the rest is missing.
        o.complete = false;
        message(o.line, QStringLiteral("Unknown Error. VB Error Message: ") + failure);
    }
    m_result.objects.push_back(std::move(o));
}

// parseLines is true for entries read from a file, where blank lines are dropped. For ParseObject
// they stay as empty entries, which keeps the positions of the others.
void ScreenFileParser::readEntries(ScreenObject &o, const QStringList &entryLines, bool parseLines)
{
    for (QString e : entryLines) {
        // An asterisk anywhere in the line starts a remark, so no entry can contain one.
        const qsizetype star = e.indexOf(u'*');
        if (star >= 0)
            e.truncate(star);
        e = prepare(e);
        if (e.isEmpty() && parseLines)
            continue;
        e.replace(u'\t', u' ');
        const qsizetype blank = e.indexOf(u' ');
        // Cut at the first blank: "NY New_York" gives "NY" and "New_York", and the second reads
        // "New York" outside design mode. A single word leaves the second part empty.
        ScreenListEntry entry{blank < 0 ? e : e.left(blank), blank < 0 ? QString() : e.mid(blank + 1).trimmed()};
        if (!m_design) {
            entry.value.replace(u'_', u' ');
            entry.shown.replace(u'_', u' ');
        }
        o.entries.append(entry);
    }
}

void ScreenFileParser::applyFolder(const QString &line, const QStringList &words, int lineNo, bool deprecated)
{
    if (deprecated)
        message(lineNo, QStringLiteral("'Tab' has been deprecated. Use 'Folder' instead"));
    ScreenObject o;
    o.line = lineNo;
    o.kind = ScreenObjectKind::Folder;
    o.arrayName = QStringLiteral("frmTab");
    // On a bad number m_page is left alone, so the objects that follow go to the folder before
    // this one.
    const auto n = whole(words.value(1), 0, kHighestFolder);
    if (!n) {
        message(lineNo, QStringLiteral("Unknown Error. VB Error Message: Folder number from 0 to %1 expected: %2")
                            .arg(kHighestFolder)
                            .arg(words.value(1)));
        return;
    }
    o.page = *n;
    m_page = *n;
    // Without a quote the rest of the line is the caption and holds no attributes: "folder 2 Main
    // data" gives "Main data". With a quote only the third word is the caption, and attributes
    // start after it.
    if (!line.contains(u'"')) {
        o.text = words.mid(2).join(u' ');
        m_result.objects.push_back(o);
        return;
    }
    o.text = words.value(2);
    const QStringList tokens = StringParser::ParseTokens(line, kAttributePairs);
    const int index = int(m_result.objects.size());
    const QString failure = applyAttributes(o, index, tokens, 3);
    addObject(std::move(o), failure);
}

// Returns an empty text on success, or the first fault, at which reading stops. Most attributes
// are told by their first letter, so the order of the tests counts: whole words such as "color",
// "check" or "nochange" must be tried before the letter they begin with.
QString ScreenFileParser::applyAttributes(ScreenObject &o, int index, const QStringList &tokens, int from)
{
    using K = ScreenObjectKind;
    const bool picture = o.kind == K::Picture;
    const bool box = o.kind == K::Box;
    for (int i = from; i < tokens.size(); ++i) {
        const QString &t = tokens[i];
        const QChar c = t.isEmpty() ? QChar() : t[0].toUpper();
        // The value token after this one; a line that ends first is a fault.
        bool missing = false;
        // Moves i on to the value, so that the loop does not take it for an attribute. t still
        // refers to the attribute's own token, which the messages need.
        auto value = [&]() -> QString {
            if (i + 1 >= tokens.size()) {
                missing = true;
                return QString();
            }
            return tokens[++i];
        };
        auto colour = [&](std::optional<ScreenColour> &into, bool hexOnly) -> QString {
            const QString v = value();
            if (missing)
                return QStringLiteral("A value is missing after %1").arg(t);
            // A text that is no colour leaves the target empty, even if an earlier attribute had
            // set it.
            into = hexOnly ? ScreenValues::HexColor(v) : ScreenValues::TranslateColor(v);
            return into ? QString() : mismatch(v);
        };
        QString fault;
        if (is(t, "color")) {
            if (o.kind == K::Label) {
                fault = colour(o.foreColour, true);
            } else {
                fault = colour(o.backColour, true);
                // A background makes only a box opaque.
                o.opaque = box;
            }
        } else if (c == u'C' && has(t, "check")) {
            if (picture)
                o.hasCheck = true;
            else if (o.kind == K::Check)
                o.checked = true;
            else
                fault = unsupported(t);
        } else if (c == u'C' || c == u'L' || c == u'W' || (c == u'H' && !is(t, "hide") && !is(t, "HScroll"))) {
            // The number is joined to the letter: "C-2.5" sets the column to -2.5. Positions may
            // be negative down to -1000, sizes start at 0.
            const auto v = cells(t.mid(1), c == u'C' || c == u'L' ? -kFarthestCell : 0);
            if (!v)
                fault = mismatch(t);
            else
                (c == u'C' ? o.col : c == u'L' ? o.row : c == u'W' ? o.width : o.height) = v;
        } else if (c == u'H') {
            if (is(t, "hide"))
                o.hidden = !m_design;
        } else if (c == u'V') {
            if (!is(t, "VScroll"))
                o.value = value();
        } else if (c == u'O' && has(t, "on")) {
            o.checkVal = value();
        } else if (c == u'O') {
            const QString v = value();
            const auto n = ScreenValues::OrderNumber(v);
            if (!missing && !n) {
                fault = mismatch(v);
            } else if (n) {
                o.order = n;
                // A later object with the same number takes the field over. orderCount is the
                // highest number seen, so it can exceed the number of fields when there are gaps.
                m_result.fields[*n] = index;
                m_result.orderCount = std::max(m_result.orderCount, *n);
            }
        } else if (c == u'S' && picture) {
            // For a picture the letter is a plain switch and takes no value; for other objects it
            // brings the pad width.
            o.checked = true;
        } else if (c == u'S') {
            const QString v = value();
            o.padWidth = whole(v, 0, 32767);
            if (!missing && !o.padWidth)
                fault = mismatch(v);
        } else if (c == u'D') {
            o.dblClick = true;
        } else if (c == u'B') {
            // A word holding "border" also holds a D, so width and style are tested before the
            // border colour. What matches none of these is the background colour.
            if (has(t, "W") || has(t, "style")) {
                const QString v = value();
                auto &into = has(t, "W") ? o.borderWidth : o.borderStyle;
                into = whole(v, 0, 100);
                if (!missing && !into)
                    fault = mismatch(v);
            } else if (has(t, "D")) {
                fault = colour(o.borderColour, false);
            } else {
                fault = colour(o.backColour, false);
                o.opaque = box;
            }
        } else if (c == u'I') {
            o.info = value();
            if (o.kind != K::ListButton)
                fault = unsupported(t);
        } else if (c == u'F') {
            // The trait is read from the third character on, whatever the second is. An unlisted
            // trait is passed over without a message and takes no value.
            const QString what = t.mid(2);
            if (box)
                fault = unsupported(t);
            else if (has(t, "col"))
                fault = colour(o.foreColour, false);
            else if (is(what, "N"))
                o.fontName = value();
            else if (is(what, "S")) {
                const QString v = value();
                o.fontSize = cells(v, 1);
                if (!missing && !o.fontSize)
                    fault = mismatch(v);
            } else if (is(what, "U"))
                o.underline = true;
            else if (is(what, "I"))
                o.italic = true;
            else if (is(what, "B"))
                o.bold = true;
        } else if (c == u'T' && has(t, "tab")) {
            const QString v = value();
            o.tabPlace = whole(v, 1, std::numeric_limits<qint32>::max());
            if (box)
                fault = unsupported(t);
            else if (!missing && !o.tabPlace)
                fault = mismatch(v);
            else if (o.tabPlace)
                m_tabPlaces[*o.tabPlace] = index;
        } else if (c == u'T') {
            o.toolTip = value();
            if (box)
                fault = unsupported(t);
        } else if (c == u'N' && is(t, "nochange")) {
            o.noChange = true;
            if (!picture)
                fault = unsupported(t);
        } else if (c == u'N') {
            o.name = value();
        } else if (c == u'P') {
            o.picture = value();
        } else if (c == u'A') {
            o.action = value();
        } else if (c == u'#') {
            o.whatsThis = true;
        } else if (c == u'J') {
            // The value is taken and dropped; left in place, it would be read as an attribute.
            value();
        } else if (c == u'M' && is(t, "Moveable")) {
            o.moveable = true;
        } else if (c == u'M' && is(t, "MultiLine")) {
        } else if (c == u'M' && has(t, "icon")) {
            const QString v = value();
            // A whole number from 0 to 99 selects a pointer; any other text is kept as the icon.
            if (const auto n = whole(v, 0, 99))
                o.mousePointer = n;
            else if (!missing)
                o.mouseIcon = v;
        } else if (c == u'M') {
            value();
        } else {
            // Only a message: unlike a fault, an unknown word does not stop the attributes after
            // it from being read.
            message(o.line, QStringLiteral("Invalid Parameter: ") + t);
        }
        // One place catches a value missing at the line's end for the branches that do not report
        // it themselves.
        if (missing && fault.isEmpty())
            fault = QStringLiteral("A value is missing after %1").arg(t);
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

void ScreenFileParser::applyCommand(const QString &line, const QStringList &words, int lineNo)
{
    const QString first = words.value(0);
    ScreenObject o;
    o.line = lineNo;
    o.page = m_page;
    if (is(first, "title:")) {
        // Seven characters are "title:" and the blank after it, so a shorter line has no title and
        // adds no object. The cuts for "search" and "loadonly:" are counted the same way.
        if (line.size() <= 7)
            return;
        o.kind = ScreenObjectKind::Title;
        o.text = line.mid(7);
    } else if (is(first, "search")) {
        o.kind = ScreenObjectKind::Search;
        o.text = line.mid(7);
        // Read here only for its messages; the object keeps the raw text.
        for (const QString &m : ScreenCommands::ReadSearch(o.text).messages)
            message(lineNo, m);
    } else if (is(first, "loadonly:")) {
        o.kind = ScreenObjectKind::LoadOnly;
        o.text = line.mid(10);
        for (const QString &m : ScreenCommands::ReadLoadOnly(o.text).messages)
            message(lineNo, m);
    } else if (is(first, "keypress")) {
        applyKeyPress(words, lineNo);
        return;
    } else {
        if (!is(first, "end"))
            message(lineNo, QStringLiteral("Unknown Command: ") + first);
        return;
    }
    m_result.objects.push_back(o);
}

void ScreenFileParser::applyKeyPress(const QStringList &words, int lineNo)
{
    // The group is 5 for a bare key, 6 with shift, 7 with control and 8 with alt. They do not
    // combine: the last one on the line counts.
    int group = 5;
    QString key, action;
    for (int i = 1; i < words.size(); ++i) {
        const QString &t = words[i];
        if (is(t, "S") || is(t, "Shift")) {
            group = 6;
        } else if (is(t, "C") || is(t, "Control") || is(t, "Ctrl")) {
            group = 7;
        } else if (is(t, "Alt") || is(t, "A")) {
            group = 8;
        } else if (is(t, "Action") || is(t, "Act") || is(t, "Code") || is(t, "ASCII") || is(t, "Symbol") ||
                   is(t, "Key")) {
            if (i + 1 >= words.size()) {
                message(lineNo, QStringLiteral("Unknown Error. VB Error Message: A value is missing after %1").arg(t));
                return;
            }
            (is(t, "Action") || is(t, "Act") ? action : key) = words[++i];
        } else {
            message(lineNo, QStringLiteral("Invalid Key Parameter: ") + t);
        }
    }
    if (key.isEmpty()) {
        message(lineNo, QStringLiteral("Unknown Error. VB Error Message: A key press needs a key"));
        return;
    }
    bool numeric = false;
    const qint64 code = key.toLongLong(&numeric);
    // A code gets its group in front: 65 with shift becomes "6065". The remainder keeps the code
    // from running into the group's digit. A key that is no number stays as written, without its
    // group.
    if (numeric)
        key = QString::number(group * 1000 + code % 1000);
    // A key holds one action, so a repeated key replaces the action and keeps its place in the
    // list.
    for (auto &stored : m_result.keyActions)
        if (stored.first == key) {
            stored.second = action;
            return;
        }
    m_result.keyActions.append({key, action});
}

void ScreenFileParser::assignTabOrder()
{
    // Built anew each time, since m_tabPlaces keeps the places of earlier calls and appending
    // would list those objects twice.
    m_result.tabOrder.clear();
    for (const auto &[place, index] : m_tabPlaces)
        m_result.tabOrder.append(index);
}
