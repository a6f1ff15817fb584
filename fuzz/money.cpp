// The review window's money boxes: a price, haul rate and additional fee typed over a priced
// ticket of 56040 lb (28 tons) delivered, at 12.50 a ton, then the ticket priced again.
#include "printing/core/TicketPrintSources.h"
#include "support/FuzzSupport.h"
#include "ticketing/core/TicketMoney.h"

#include <cmath>

namespace {

// The leading number of a typed text as the weigh master reads it: a sign, digits and one point,
// blanks between them skipped.
long double typedValue(const QString &text)
{
    // Blanks as the boxes trim them: a no-break space around a number is a blank too.
    const auto blank = [](QChar c) { return c.isSpace(); };
    qsizetype i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    long double value = 0, scale = 1;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (blank(text[i]))
            continue;
        if (text[i] == u'.' && !point)
            point = true;
        else if (text[i] >= u'0' && text[i] <= u'9')
            value = point ? value + (scale /= 10) * (text[i].unicode() - u'0') : value * 10 + (text[i].unicode() - u'0');
        else
            break;
    }
    return negative ? -value : value;
}

// Whether a whole amount of cents fits, and surely does not (the half cent at the edge aside).
constexpr long double Largest = 2147483647.0L;
bool fits(long double v) { return std::fabs(v) < Largest; }
bool beyond(long double v) { return !std::isfinite(v) || std::fabs(v) > Largest + 1; }

QString describe(const MoneyEntries &e)
{
    return QStringLiteral("price \"%1\" rate \"%2\" fee \"%3\"").arg(e.Price, e.HaulRate, e.Fee);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::start();
    const QList<QByteArray> p = FuzzSupport::parts(data, size, 3);

    TicketValues ticket;
    ticket.TicketCust = QStringLiteral("ACME");
    ticket.TicketJob = QStringLiteral("M1");
    ticket.TicketProduct = QStringLiteral("CSAND");
    ticket.TicketHaulCode = QStringLiteral("O");
    ticket.TicketGross = 79540;
    ticket.TicketTare = 23500;
    ticket.TicketNet = 56040;
    ticket.TicketTons = ticket.TicketQty = 28;
    ticket.UnitPrice = ticket.TicketPrice = 1250;
    TicketPrintSources sources;
    sources.Options.O105 = QStringLiteral("N");
    sources.Product.ProductCode = QStringLiteral("CSAND");
    sources.Product.ProductUnit = QStringLiteral("TN");
    sources.Job.JobTaxCode = QStringLiteral("N");
    sources.Job.JobMinTonFlag = QStringLiteral("N");
    GridScans found;
    found.JobFound = found.ProductFound = true;
    TicketMoney money(ticket, sources, found);
    const MoneyTables tables;
    // Priced as Price & Preview prices it: 56040 x 1250 / 2000 = 35025.
    FUZZ_CHECK(!money.Figure(money.Shown(), tables), QStringLiteral("the ticket was not priced"));
    FUZZ_CHECK(money.Ticket().TicketAmount == 35025, QString::number(money.Ticket().TicketAmount));

    // Each part typed over its box; an empty part leaves the box as shown.
    const MoneyEntries shown = money.Shown();
    MoneyEntries typed = shown;
    const auto over = [&](const QByteArray &part, QString &box) {
        if (!part.isEmpty())
            box = FuzzSupport::text(part.left(600));
    };
    over(p[0], typed.Price);
    over(p[1], typed.HaulRate);
    over(p[2], typed.Fee);
    const bool priceTyped = typed.Price != shown.Price, feeTyped = typed.Fee != shown.Fee;
    const long double price = typedValue(typed.Price), rate = typedValue(typed.HaulRate), fee = typedValue(typed.Fee);
    const bool lumpFee = typed.Fee.contains(u'L'), percentFee = !lumpFee && typed.Fee.contains(u'%');

    const TicketValues before = money.Ticket();
    const std::optional<QString> refused = money.Figure(typed, tables);
    const TicketValues &after = money.Ticket();

    if (refused) {
        // Refused with a message, and nothing changed.
        FUZZ_CHECK(!refused->trimmed().isEmpty(), describe(typed));
        FUZZ_CHECK(after == before, describe(typed) + QStringLiteral(" refused: ") + *refused);
        FUZZ_CHECK(money.Shown().Price == shown.Price && money.Shown().HaulRate == shown.HaulRate &&
                       money.Shown().Fee == shown.Fee,
                   describe(typed));
        return 0;
    }
    // Taken: nothing that does not fit was taken, and an amount taken is the amount typed.
    FUZZ_CHECK(!(priceTyped && beyond(price)), describe(typed) + QStringLiteral(" taken"));
    FUZZ_CHECK(!beyond(rate), describe(typed) + QStringLiteral(" taken"));
    if (priceTyped && fits(price))
        FUZZ_CHECK(std::fabs(after.TicketPrice - price) <= 0.5L,
                   describe(typed) + QStringLiteral(" gives price ") + QString::number(after.TicketPrice));
    if (feeTyped) {
        // A lump as typed; a percent of the ticket's material; else a rate for each of the 28
        // tons (the rate kept to four decimals).
        const long double expected = lumpFee      ? fee
                                     : percentFee ? after.TicketAmount * fee / 100
                                                  : 28 * fee;
        FUZZ_CHECK(!beyond(expected), describe(typed) + QStringLiteral(" taken"));
        const long double slack = 1 + (percentFee ? std::fabs(after.TicketAmount) * 1e-6L : 28 * 1e-4L);
        FUZZ_CHECK(std::fabs(after.TicketMisc3 - expected) <= slack,
                   describe(typed) + QStringLiteral(" gives fee ") + QString::number(after.TicketMisc3));
    }
    return 0;
}
