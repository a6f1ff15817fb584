// The prompts of the ticketing window that take typing, each tried with the one table of typed
// texts: every text the prompt's kind refuses is refused by a message naming what is asked for and
// quoting the text, and the question asked again; then an answer it takes is kept as typed (a
// number prompt never reads a leading number, a text prompt never cuts).
#include "TicketingWindowFixture.h"

#include "grid/FakeEntryScreen.h"
#include "grid/TickGridForm.h"
#include "startup/TicketingMain.h"
#include "support/TypedEntryCases.h"
#include "support/WindowInput.h"
#include "ticketing/core/TicketInProgress.h"
#include "ticketing/core/TicketPrompts.h"

#include <QPushButton>

namespace {

using namespace TypedEntryCases;

struct TypedPrompt {
    const char *title;   // the prompt's title
    const char *name;    // what its refusals call the answer ("" for none)
    const char *kind;    // the kind of box it is tried as (TypedEntryCases::boxKinds)
    const char *tooLong; // a text one character (digit) longer than where the answer is kept
    const char *tooLongWhy;
    const char *taken;                                    // an answer it takes, after the refused ones
    std::function<void(frmTicketing &)> ask;              // puts the question, as the program does
    std::function<void(const QString &taken)> check;      // what the answer taken did
    std::function<void()> prepare = {};                   // brings the window to the question
};

class TypedPrompts : public TicketingWindow {};

} // namespace

TEST_F(TypedPrompts, EveryPromptTakesAWholeAnswerOrAsksAgain)
{
    open([](TicketingMain &tm) { tm.Control.AskDriver = QStringLiteral("Y"); });
    frmTicketing &w = *window;
    folder.write(QStringLiteral("stiTruck.img"), QByteArray());
    FakeEntryScreen screen;
    TicketInProgress &state = TicketInProgress::shared();
    const auto wasTold = [&](const QString &text) {
        for (const PromptRequest &p : prompts.seen())
            if (p.text == text)
                return true;
        return false;
    };
    const TypedPrompt table[] = {
        // A ticket number is whole, of the 8 digits of the sales file's ticket column: "7b" is no
        // ticket 7. The number taken is sought as typed.
        {" Change Ticket Information", "Ticket number", "count", "123456789", "is too large: its field holds 8 digits",
         "99999", [&](frmTicketing &) { closingModalGrids([&] { WindowInput::click(w.CmdChangeTicket); }); },
         [&](const QString &) { EXPECT_TRUE(wasTold("Ticket 99999 is not in the sales file.")); }},
        {"Reprint a Ticket", "Ticket number", "count", "123456789", "is too large: its field holds 8 digits", "99999",
         [&](frmTicketing &) { WindowInput::click(w.CmdReprintTicket); },
         [&](const QString &) { EXPECT_TRUE(wasTold("Ticket 99999 is not in the sales file.")); }},
        // The truck of a weigh-in: a code of the truck file (10 characters), added when it is new
        // (its screen cancelled here, which ends the weigh-in).
        {"Weighing Inbound Truck", "Truck", "code", "NEW7XXXXXXX", "is longer than its 10 characters", "NEW7",
         [&](frmTicketing &) {
             screen.cancel();
             WindowInput::click(w.CmdWeighIn);
         },
         [&](const QString &taken) {
             ASSERT_EQ(screen.shown.size(), 1);
             EXPECT_EQ(screen.shown[0].cells.value(3), taken);
             EXPECT_EQ(state.CurTruck, "");
         }},
        // The driver asked at the weigh-in of truck 104: as long as the truck file's DRIVER (20).
        {"Driver Name for New Truck 104", "Driver name", "text", "DRIVER NAME 123456789",
         "is longer than its 20 characters", "Sam 7b - 5 1.2.3",
         [&](frmTicketing &) {
             choose(w.ComboTrucks, QStringLiteral("104"));
             WindowInput::click(w.CmdWeighIn);
         },
         [&](const QString &taken) { EXPECT_EQ(state.Truck.TruckDriver, taken); }},
        // The weigh master asked at start-up: as long as the control record's DEFAULT WEIGH MASTER.
        {" Weigh Master Needed", "Weigh master", "text", "J. MARTINEZ LIC 4471 WEST PIT 9",
         "is longer than its 30 characters", "J. MARTINEZ - 14.00",
         [&](frmTicketing &) {
             TicketingMain &tm = TicketingMain::instance();
             tm.ControlGrid->SetTextMatrix(tm.ControlRow, 125, QStringLiteral("Y"));
             tm.LoadControlFields();
         },
         [&](const QString &taken) { EXPECT_EQ(TicketingMain::instance().WeighMaster, taken); }},
        // An expiry date, read as every date box reads dates.
        {"Insurance Expiration Date for New Truck 104", "", "date", "12/31/2027", notDate, "12/31/27",
         [&](frmTicketing &) {
             const auto date = TicketPrompts::AskDate(QStringLiteral("Enter Insurance Expire Date as mmddyy "),
                                                      QStringLiteral("Insurance Expiration Date for New Truck 104"));
             EXPECT_EQ(date, QDate(2027, 12, 31));
         },
         [&](const QString &) {}},
        // The hauler asked at Price & Preview: as long as the sales file's VENDOR (10).
        {"Special Vendor Input Request", "Vendor", "text", "SMITH TRUCK", "is longer than its 10 characters",
         "7b - 5 1.2", [&](frmTicketing &) { WindowInput::click(w.cmdPricePreview); },
         [&](const QString &taken) { EXPECT_EQ(state.Ticket.TicketVendor, taken); },
         [&] {
             TicketingMain &tm = TicketingMain::instance();
             tm.Control.AskDriver = QStringLiteral("N");
             tm.Options.AskVendor = QStringLiteral("Y");
             choose(w.ComboTrucks, QStringLiteral("103"));
             WindowInput::click(w.CmdWeighIn);
             WindowInput::click(w.cmdWeighOut);
             ASSERT_TRUE(w.cmdPricePreview->isEnabled());
         }},
    };
    for (const TypedPrompt &row : table) {
        SCOPED_TRACE(row.title);
        const BoxKindCase *kind = nullptr;
        for (const BoxKindCase &k : boxKinds)
            if (QLatin1String(k.kind) == QLatin1String(row.kind))
                kind = &k;
        ASSERT_TRUE(kind);
        prompts.acceptAllMessages();
        if (row.prepare)
            row.prepare();
        prompts.clear();
        QStringList refusals;
        for (int n = 0; n < typedTextCount; ++n) {
            const QString typed = QString::fromLatin1(n == tooLong ? row.tooLong : typedTexts[n] ? typedTexts[n] : "");
            const char *why = n == tooLong ? row.tooLongWhy : kind->why[n];
            if (!why || typed.isEmpty())
                continue;
            prompts.type(typed).ok();
            refusals << (*row.name ? QString::fromLatin1(row.name) + u' ' : QString()) + u'"' + typed + u'"' + u' ' +
                            QLatin1String(why) + QStringLiteral(". Please type it again, or Cancel.");
        }
        prompts.type(QString::fromLatin1(row.taken));
        row.ask(w);
        QStringList told;
        int asked = 0;
        for (const PromptRequest &p : prompts.seen()) {
            if (p.title != QLatin1String(row.title))
                continue;
            if (p.kind == PromptKind::Input)
                ++asked;
            else
                told << p.text;
        }
        EXPECT_EQ(told, refusals);
        EXPECT_EQ(asked, refusals.size() + 1);
        row.check(QString::fromLatin1(row.taken));
        EXPECT_EQ(prompts.pending(), 0) << prompts.texts().join(" | ").toStdString();
    }
}
