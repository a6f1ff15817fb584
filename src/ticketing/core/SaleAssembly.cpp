#include "ticketing/core/SaleAssembly.h"

#include "platform/core/VbDates.h"
#include "platform/core/TypedValue.h"
#include "platform/core/VbNumbers.h"
#include "platform/core/WholeNumberPrompt.h"
#include "platform/core/BlankSetting.h"
#include "ticketing/core/TicketRounding.h"
#include "ticketing/core/TimeOfDay.h"

namespace {

bool isYes(const QString &flag)
{
    return SettingIs(flag, u"Y");
}

// The tare was taken on `today`: the truck's tare date, in the form the weigh-in stores it,
// names that day.
bool tareTakenOn(const TruckRecord &truck, const QDate &today)
{
    const std::optional<QDate> tareDate = VbDates::parse(truck.TruckTareDate);
    return tareDate && *tareDate == today;
}

} // namespace

void GatherSalesInfo(TicketInProgress &state, const PriceSources &sources, const SaleScreen &screen,
                     SalePrompts &prompts, const QDateTime &now)
{
    TicketValues &t = state.Ticket;
    TruckRecord &truck = state.Truck;
    JobRecord &job = state.Job;
    const CustRecord &cust = state.Cust;
    const ProductRecord &product = state.Product;
    const ProgramOptions &options = sources.Options;
    const QDate today = now.date();
    const int32_t todayNumber = static_cast<int32_t>(VbDates::serial(today));

    // 1. The sale's company: the customer's when the site says so, the product's above all.
    if (isYes(sources.Control.CompanyFromCustomer) && cust.CustCompanyNo > 0)
        t.CompanyText = QString::number(cust.CustCompanyNo);
    if (product.ProductCompanyNo > 0)
        t.CompanyText = QString::number(product.ProductCompanyNo);

    // 2. Date, customer, job and product: the codes of the loaded records.
    t.TicketDate = todayNumber;
    t.TicketCust = cust.CustCode;
    t.TicketCustName = cust.CustName;
    t.TicketRecordType = cust.CustPayType;
    t.TicketJob = job.JobCode;
    t.TicketJobDesc = job.JobDesc;
    t.TicketProduct = product.ProductCode;
    // The unit the product is sold by ("TN", "EA", ...): the ticket's quantity is counted in it.
    t.TicketUM = product.ProductUnit;

    // 3. Haul code from the buttons; with none set it stays as the truck or the buttons left it.
    if (screen.OptDelivered)
        t.TicketHaulCode = QStringLiteral("O");
    else if (screen.OptFOB)
        t.TicketHaulCode = QStringLiteral("Y");
    else if (screen.optPlaced)
        t.TicketHaulCode = QStringLiteral("P");

    // 4. Tons and net. The net is the load's pounds whatever the unit: a counted product's
    // quantity stands in the tons and the quantity, never in the net.
    t.TicketTons = t.TicketQty;
    t.TicketNet = t.TicketGross - t.TicketTare;

    // 5. The unit price.
    PriceChain chain(state, sources, screen.OptDelivered);
    chain.GetTruePrice();

    // 6. The delivery text in lines of 30 characters.
    QString *const shipTo[4] = {&t.TicketShipTo1, &t.TicketShipTo2, &t.TicketShipTo3, &t.TicketShipTo4};
    for (int k = 0; k < 4; ++k)
        *shipTo[k] = screen.txtDelivery.mid(30 * k, 30);

    // 7. What is left of the quantity ordered on the ticket's own price row after this load; 0
    // when the row orders nothing (there is no order to count down).
    const JPDRecord &own = chain.OwnJPD();
    const int64_t remaining = int64_t{own.JPDQtyOrdered} - own.JPDQtyDelivered - t.TicketQty;
    t.TicketRemaining = own.JPDQtyOrdered > 0 ? TicketRounding::roundTwoSteps(remaining, 1).value_or(0) : 0;

    // 8. Release.
    t.TicketRelease = screen.txtReleaseNo;

    // 9. The ticket number the truck keeps.
    if ((isYes(options.TicketNoOnTruck) || isYes(options.TicketNoFromTruck)) && isYes(truck.TruckTicketKept) &&
        VbNumbers::val(truck.TruckTicketNo) > 0)
        t.TicketNumber = truck.TruckTicketNo;

    // 10. Pallets.
    t.TicketPalletQty = static_cast<int32_t>(TypedValue::Amount({TypedValue::Kind::Count}, screen.txtPalletQty).value_or(0));

    // 11. A COD customer pays now.
    if (SettingIs(t.TicketRecordType, u"COD"))
        prompts.Notice(QStringLiteral("You must pay for this COD Order Now!"),
                       QStringLiteral("Customer is COD - Must Pay Now"));

    // 12. A licence of zeros is none.
    if (truck.TruckLicenseNo == u"00000000")
        truck.TruckLicenseNo.clear();

    // 13. The hauler.
    if (isYes(options.AskVendor)) {
        if (t.TicketVendor.isEmpty())
            t.TicketVendor = prompts.Ask(QStringLiteral("Enter Vendor for this truck"),
                                         QStringLiteral("Special Vendor Input Request"), truck.TruckVendor,
                                         [&](const QString &answer) {
                                             return TypedValue::RefusedAnswer(
                                                 QStringLiteral("Vendor"),
                                                 {TypedValue::Kind::Text, 0, screen.VendorWidth}, answer);
                                         });
        else
            t.TicketVendor = truck.TruckVendor;
    }

    // 14. Status and times.
    t.TicketStatus = QStringLiteral("A");
    t.TicketDate = todayNumber;
    t.TicketTimeLeave = TimeOfDay::hhmm(now.time());
    t.TicketTimeBack = 0;
    t.TicketZeroTime = 0;

    // 15. The tare time, when the tare was taken today.
    t.TicketTareTime = tareTakenOn(truck, today) ? truck.TruckTareTime : 0;

    // 16. Delivery instructions of the job.
    if (job.JobDelivery1.isEmpty())
        job.JobDelivery2.clear();
    t.TicketDeliver1 = job.JobDelivery1;
    t.TicketDeliver2 = job.JobDelivery2;
    t.TicketDeliver3 = job.JobDelivery3;
    if (t.TicketDeliver4.isEmpty())
        t.TicketDeliver4 = job.JobDelivery4;

    // 17. The customer's own product description.
    if (isYes(cust.CustOwnDesc))
        prompts.Notice(QStringLiteral("Customer Own Product Description not set up!!"), QString());

    // 18. The product of the printed ticket.
    t.ProductDesc = product.ProductDescription;
    t.SalesProduct = product.ProductCode;

    // 19. A lump product is one load.
    if (SettingIs(product.ProductLump, u"L") || SettingIs(product.ProductLump, u"Y")) {
        t.TicketTonnes = 1;
        t.TicketQty = 1;
        t.TicketTons = 1;
    }
}

QString SalePrompts::Ask(const QString &prompt, const QString &title, const QString &defaultText,
                         const std::function<QString(const QString &)> &refusal)
{
    return WholeNumberPrompt::askUntil([&] { return Input(prompt, title, defaultText); }, refusal,
                                       [&](const QString &why) { Refused(why, title); })
        .value_or(QString());
}
