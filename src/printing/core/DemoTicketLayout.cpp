#include "printing/core/DemoTicketLayout.h"

namespace {

struct Place {
    float left, top, width, height;
};

LayoutFont font(float size, bool bold = false)
{
    LayoutFont f;
    f.size = size;
    f.bold = bold;
    return f;
}

template <typename Control>
void place(Control &c, Place p, int alignment, const LayoutFont &f)
{
    c.left = p.left;
    c.top = p.top;
    c.width = p.width;
    c.height = p.height;
    c.alignment = alignment;
    c.font = f;
}

void label(TicketLayoutModel &m, const QString &caption, Place p, int alignment = AlignLeft,
           LayoutFont f = font(10))
{
    LayoutLabel &l = m.labels[m.addLabel()];
    place(l, p, alignment, f);
    l.caption = caption;
    l.backStyle = 0;
}

void box(TicketLayoutModel &m, int field, Place p, int alignment = AlignLeft, const QString &format = QString(),
         LayoutFont f = font(10))
{
    LayoutTextBox &t = m.textBoxes[*m.addTextBox()];
    place(t, p, alignment, f);
    t.format = format;
    t.fieldNumber = QString::number(field);
}

} // namespace

namespace DemoTicketLayout {

TicketLayoutModel model()
{
    TicketLayoutModel m;
    m.form.caption = QStringLiteral("Weigh Ticket");
    m.form.backColor = 16777215;
    m.picture.visible = false;

    // Company
    box(m, 77, {720, 360, 6480, 420}, AlignLeft, {}, font(16, true));
    box(m, 145, {720, 800, 6480, 270});
    box(m, 146, {720, 1070, 6480, 270});
    box(m, 147, {720, 1340, 6480, 270});

    // Ticket
    label(m, QStringLiteral("WEIGH TICKET"), {7920, 360, 3600, 420}, AlignRight, font(16, true));
    label(m, QStringLiteral("Ticket No:"), {7920, 800, 1800, 270});
    box(m, 7, {9720, 800, 1800, 270}, AlignRight, {}, font(10, true));
    label(m, QStringLiteral("Date:"), {7920, 1070, 1800, 270});
    box(m, 3, {9720, 1070, 1800, 270}, AlignRight, QStringLiteral("mm/dd/yy"));
    label(m, QStringLiteral("Time:"), {7920, 1340, 1800, 270});
    box(m, 51, {9720, 1340, 1800, 270}, AlignRight, QStringLiteral("00\\:00"));

    // Who and what
    const float rows[] = {1880, 2150, 2420, 2690};
    const QString captions[] = {QStringLiteral("Truck:"), QStringLiteral("Customer:"), QStringLiteral("Job:"),
                                QStringLiteral("Product:")};
    const int fields[] = {8, 20, 24, 25};
    for (int i = 0; i < 4; ++i) {
        label(m, captions[i], {720, rows[i], 1440, 270});
        box(m, fields[i], {2160, rows[i], 5760, 270});
    }
    // Beside the product, the count of a product sold by count (none for tons) and the unit word.
    box(m, 194, {7920, 2690, 1080, 270}, AlignRight, QStringLiteral("#,###"));
    box(m, 208, {9090, 2690, 2430, 270});

    // Weights: pounds, tons and where the weight came from
    label(m, QStringLiteral("Pounds"), {2880, 3140, 2160, 270}, AlignRight, font(10, true));
    label(m, QStringLiteral("Tons"), {5040, 3140, 1800, 270}, AlignRight, font(10, true));
    const float weightRows[] = {3440, 3710, 3980};
    const QString weights[] = {QStringLiteral("Gross:"), QStringLiteral("Tare:"), QStringLiteral("Net:")};
    const int pounds[] = {40, 41, 42};
    const int tons[] = {127, 128, 129};
    for (int i = 0; i < 3; ++i) {
        const LayoutFont f = font(10, i == 2);
        label(m, weights[i], {720, weightRows[i], 1440, 270}, AlignLeft, f);
        box(m, pounds[i], {2880, weightRows[i], 2160, 270}, AlignRight, QStringLiteral("#,##0"), f);
        box(m, tons[i], {5040, weightRows[i], 1800, 270}, AlignRight, QStringLiteral("#,##0.00"), f);
    }
    box(m, 62, {7020, 3440, 1440, 270});
    box(m, 60, {7020, 3710, 1440, 270});

    // A rule under the weights
    label(m, QString(), {720, 4340, 10800, 30});
    LayoutLabel &rule = m.labels.rbegin()->second;
    rule.backColor = 0;
    rule.backStyle = 1;

    // Money: the price, then every amount the total holds, so that the lines add up to it
    // (material, freight, the five add-ons and the tax).
    const struct {
        const char *caption;
        int field;
    } money[] = {{"Price:", 28},          {"Material:", 29},   {"Freight:", 31},       {"Surcharge:", 134},
                 {"Product Fee:", 82},    {"Additional Fee:", 135}, {"Loader Fee:", 136}, {"Pallet Charge:", 66},
                 {"Tax:", 30},            {"Total:", 32}};
    float top = 4520;
    for (const auto &line : money) {
        const LayoutFont f = font(10, line.field == 32);
        label(m, QString::fromLatin1(line.caption), {7200, top, 1800, 270}, AlignLeft, f);
        // The amounts are whole cents: the point is a literal before the last two digits, after
        // the dollars with their thousands.
        box(m, line.field, {9000, top, 2520, 270}, AlignRight, QStringLiteral("#,##0\\.00"), f);
        top += 270;
    }

    // Weigh master and signature
    label(m, QStringLiteral("Weigh master:"), {720, 4520, 1800, 270});
    box(m, 75, {2520, 4520, 3600, 270});

    // The customer's P.O., the release and the four delivery lines
    label(m, QStringLiteral("P.O.:"), {720, 4790, 1800, 270});
    box(m, 12, {2520, 4790, 4500, 270});
    label(m, QStringLiteral("Release:"), {720, 5060, 1800, 270});
    box(m, 13, {2520, 5060, 4500, 270});
    label(m, QStringLiteral("Delivery:"), {720, 5330, 1800, 270});
    for (int line = 0; line < 4; ++line)
        box(m, 255 + line, {2520, 5330 + 270.0f * line, 4500, 270});
    label(m, QStringLiteral("Received by: ______________________________"), {720, 6480, 6480, 270});
    label(m, QStringLiteral("Thank you for your business"), {720, 7560, 10800, 270}, AlignCentre,
          LayoutFont{QStringLiteral("DejaVu Sans"), 9, false, true, false, false});
    return m;
}

} // namespace DemoTicketLayout
