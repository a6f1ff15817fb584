/*
 * Reads a ticket layout from its text, writes it back, and tells whether a layout can be written
 * at all. Records end in "|*|" and their fields are parted by "||"; the first record is the form,
 * and the others are told apart by "I", "L" or "T" in their first field. The field numbers in the
 * readers and the lists in write() must stay in step. The format has no escape for its separators
 * and write() does not check for them, so unwritable() should be asked first.
 */
#include "printing/core/TicketLayoutFile.h"

#include "printing/core/Format.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

namespace {

const QString RecordEnd = QStringLiteral("|*|");
const QString FieldSep = QStringLiteral("||");
// Follows each label and text box record, so it turns up at the start of the record after it,
// where read() strips it.
const QString CrLf = QStringLiteral("\r\n");

// Largest position or size that a layout may hold: 100 inches.
constexpr double MaxTwips = 144000;
constexpr double MaxFontSize = 1000;

// The field as a finite number, or nothing when it is missing or malformed. A comma counts as the
// decimal point: "12,5" is 12.5, but "1,234.5" becomes "1.234.5" and is refused.
std::optional<double> number(const QStringList &f, int i)
{
    if (i >= f.size())
        return std::nullopt;
    QString t = f[i].trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Each setter applies its field only when it holds a sound value.
void twips(const QStringList &f, int i, float &out, bool size)
{
    const auto v = number(f, i);
    // Positions may be negative, sizes may not: -200 is taken for a left edge and refused for a
    // width. A refused value leaves what the model already held.
    if (v && *v <= MaxTwips && *v >= (size ? 0 : -MaxTwips))
        out = static_cast<float>(*v);
}

void whole(const QStringList &f, int i, int &out, int low, int high)
{
    const auto v = number(f, i);
    // A fraction such as "1.5" is refused, not rounded. The limits belong to the range, and they
    // keep the cast within an int.
    if (v && *v == std::floor(*v) && *v >= low && *v <= high)
        out = static_cast<int>(*v);
}

// Colours are read as signed numbers, as write() puts them out. System colour 15 stands in the
// text as -2147483648 + 15 = -2147483633.
void colour(const QStringList &f, int i, qint32 &out)
{
    const auto v = number(f, i);
    if (!v || *v != std::floor(*v))
        return;
    // 0x00BBGGRR, or a system colour: the high bit set and its number in the low byte.
    if ((*v >= 0 && *v <= 0xFFFFFF) || (*v >= -2147483648.0 && *v <= -2147483648.0 + 0xFF))
        out = static_cast<qint32>(static_cast<qint64>(*v));
}

void flag(const QStringList &f, int i, bool &out)
{
    if (i < f.size())
        out = f[i] == QLatin1String("1");
}

void text(const QStringList &f, int i, QString &out)
{
    if (i < f.size())
        out = f[i];
}

// Takes six fields in a row from the given one: name, size and four flags. A size of 0 is refused,
// so the old size stays.
void font(const QStringList &f, int first, LayoutFont &out)
{
    text(f, first, out.name);
    const auto size = number(f, first + 1);
    if (size && *size > 0 && *size <= MaxFontSize)
        out.size = static_cast<float>(*size);
    flag(f, first + 2, out.bold);
    flag(f, first + 3, out.italic);
    flag(f, first + 4, out.underline);
    flag(f, first + 5, out.strikeout);
}

// Fields 1 to 4 of the form and picture records: Left, Top, Width, Height.
template <typename Area>
void readArea(const QStringList &f, Area &a)
{
    twips(f, 1, a.left, false);
    twips(f, 2, a.top, false);
    twips(f, 3, a.width, true);
    twips(f, 4, a.height, true);
}

void readForm(const QStringList &f, LayoutForm &form)
{
    readArea(f, form);
    text(f, 5, form.caption);
    colour(f, 6, form.backColor);
}

void readPicture(const QStringList &f, LayoutPicture &p)
{
    readArea(f, p);
    flag(f, 5, p.stretch);
    flag(f, 6, p.visible);
    text(f, 7, p.file);
}

// Fields 2 to 12 are the same in both kinds of control.
template <typename Control>
void readPlace(const QStringList &f, Control &c)
{
    // The alignment stands between top and width. Field 1, the control's number, is not read here;
    // read() looks at it for labels.
    twips(f, 2, c.left, false);
    twips(f, 3, c.top, false);
    whole(f, 4, c.alignment, 0, 2);
    twips(f, 5, c.width, true);
    twips(f, 6, c.height, true);
    font(f, 7, c.font);
}

void readLabel(const QStringList &f, LayoutLabel &l)
{
    readPlace(f, l);
    text(f, 13, l.caption);
    colour(f, 14, l.backColor);
    colour(f, 15, l.foreColor);
    whole(f, 16, l.backStyle, 0, 1);
}

void readTextBox(const QStringList &f, LayoutTextBox &t)
{
    readPlace(f, t);
    colour(f, 13, t.backColor);
    // Blanks around the format are dropped here and again in write(), so they do not survive in
    // either direction.
    if (f.size() > 14)
        t.format = f[14].trimmed();
    text(f, 15, t.fieldNumber);
}

// Gives the shortest text that reads back as the same float, with a point whatever the locale and
// without an exponent. The buffer is long enough for any finite float in this form.
QString num(float v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString flagText(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// Must list the fields in the order in which readPlace() and font() take them, 2 to 12.
template <typename Control>
QStringList place(const Control &c)
{
    return {num(c.left), num(c.top), QString::number(c.alignment), num(c.width), num(c.height), c.font.name,
            num(c.font.size), flagText(c.font.bold), flagText(c.font.italic), flagText(c.font.underline),
            flagText(c.font.strikeout)};
}

// True for a text that would shift the separators around it. "A|" before "||" makes "A|||", which
// splits after "A" and pushes the spare "|" into the next field. A text ending in "|*" would
// complete a "|*|" with the separator after it.
bool badText(const QString &t)
{
    // After the "||" before it, a text starting with "*|" would end the record too; so would "*"
    // alone, with the "||" or "|*|" on either side of it.
    return t == QLatin1String("*") || t.contains(FieldSep) || t.contains(RecordEnd) || t.endsWith(u'|') || t.endsWith(QLatin1String("|*"))
           || t.startsWith(QLatin1String("*|"));
}

} // namespace

namespace TicketLayoutFile {

// Fills the given model, and whatever the text does not set keeps its value there. A text without
// any "|*|" holds no record and changes nothing.
ReadResult read(const QString &text, TicketLayoutModel &model)
{
    ReadResult result;
    QStringList records = text.split(RecordEnd);
    records.removeLast(); // the piece after the last "|*|" is no record
    for (qsizetype r = 0; r < records.size(); ++r) {
        const QStringList f = records[r].split(FieldSep);
        // The first record is taken as the form whatever its first field says.
        if (r == 0) {
            readForm(f, model.form);
            continue;
        }
        // Splitting gives at least one piece, so f[0] exists even for an empty record. A kind that
        // is not known is passed over.
        const QString kind = QString(f[0]).remove(CrLf).trimmed();
        if (kind == QLatin1String("I")) {
            readPicture(f, model.picture);
        } else if (kind == QLatin1String("L")) {
            // The template label is written with index 0 and read back into the template.
            const bool isTemplate = f.size() > 1 && f[1].trimmed() == QLatin1String("0");
            // Other labels get their number from addLabel(), not from the text, so numbers can
            // change between reading and writing.
            readLabel(f, model.labels[isTemplate ? 0 : model.addLabel()]);
        } else if (kind == QLatin1String("T")) {
            // When the model gives no slot, the box is counted in the result and reading goes on
            // with the next record.
            const std::optional<int> k = model.addTextBox();
            if (k)
                readTextBox(f, model.textBoxes[*k]);
            else
                ++result.refusedTextBoxes;
        }
    }
    return result;
}

QString write(const TicketLayoutModel &model)
{
    const LayoutForm &fm = model.form;
    const LayoutPicture &p = model.picture;
    QString out = QStringList{QStringLiteral("FORM"), num(fm.left), num(fm.top), num(fm.width), num(fm.height),
                              fm.caption, QString::number(fm.backColor)}.join(FieldSep) + RecordEnd;
    out += QStringList{QStringLiteral("I"), num(p.left), num(p.top), num(p.width), num(p.height), flagText(p.stretch),
                       flagText(p.visible), p.file}.join(FieldSep) + RecordEnd;
    // Includes label 0, the template, which read() puts back in its place.
    for (const auto &[i, l] : model.labels)
        out += (QStringList{QStringLiteral("L"), QString::number(i)} + place(l)
                + QStringList{l.caption, QString::number(l.backColor), QString::number(l.foreColor),
                              QString::number(l.backStyle)}).join(FieldSep) + RecordEnd + CrLf;
    for (const auto &[i, t] : model.textBoxes)
        if (i > 0)
            out += (QStringList{QStringLiteral("T"), QString::number(i)} + place(t)
                    + QStringList{QString::number(t.backColor), t.format.trimmed(), t.fieldNumber}).join(FieldSep)
                   + RecordEnd + CrLf;
    // This last line end is the piece after the final "|*|" that read() throws away.
    return out + CrLf;
}

// Gives the first problem found as a message for the user, or the empty text when the model can be
// written.
QString unwritable(const TicketLayoutModel &model, const QString &fileName)
{
    auto say = [](const QString &what, const QString &t) {
        return QStringLiteral("%1 holds \"%2\": a text may not be \"*\", hold \"||\" or \"|*|\", start with \"*|\" or end in \"|\" or \"|*\".")
            .arg(what, t);
    };
    if (badText(fileName))
        return say(QStringLiteral("The file name"), fileName);
    if (badText(model.form.caption))
        return say(QStringLiteral("The form's caption"), model.form.caption);
    if (badText(model.picture.file))
        return say(QStringLiteral("The picture's file name"), model.picture.file);
    for (const auto &[i, l] : model.labels) {
        if (badText(l.caption))
            return say(QStringLiteral("Label %1's caption").arg(i), l.caption);
        if (badText(l.font.name))
            return say(QStringLiteral("Label %1's font").arg(i), l.font.name);
    }
    for (const auto &[i, t] : model.textBoxes) {
        // The format is written without the blanks around it: that is the text the file must hold.
        if (badText(t.format.trimmed()))
            return say(QStringLiteral("Data box %1's format").arg(i), t.format);
        // A format can be free of separators and still be one that cannot be printed, so it is
        // tested for that as well.
        if (const QString why = Format::problem(t.format); !why.isEmpty())
            return QStringLiteral("Data box %1's format \"%2\" cannot be printed: %3.").arg(i).arg(t.format, why);
        if (badText(t.font.name))
            return say(QStringLiteral("Data box %1's font").arg(i), t.font.name);
    }
    return {};
}

} // namespace TicketLayoutFile
