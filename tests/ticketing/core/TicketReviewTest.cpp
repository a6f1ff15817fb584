// The review window's typed entries without the window: the price letters, the typed price and
// the add-ons.
#include "ticketing/core/TicketReview.h"

#include <gtest/gtest.h>

using namespace TicketReview;

TEST(PriceLetters, FirstLetterInTheOrderLCEZWins)
{
    const std::pair<const char *, int32_t> cases[] = {{"1250", 0}, {"1250 L", 1}, {"1250 CL", 1}, {"1250 C", 4},
                                                      {"1250 EC", 4}, {"1250 E", 2}, {"0 Z", 3}, {"1250 l", 0}};
    for (const auto &[text, state] : cases)
        EXPECT_EQ(CheckFixedPrice(QString::fromLatin1(text)), state) << text;
}

TEST(Addons, AddOn3FromItsTextAndAddOn4Cleared)
{
    ProgramOptions options;
    ControlValues control;
    control.SurchargeMode = QStringLiteral("N");
    struct Case {
        const char *text;
        int32_t misc3;
        AddonMode mode;
    };
    // 2500 cents of material, 27 tons (2.5 % is 62.5, to the even 62; 27 x 0.125 is 3.375, 3.38, 3); the price row has a second add-on, so add-on 4 is kept.
    const Case cases[] = {{"10%", 250, AddonMode::Percent},     {"2.5%", 62, AddonMode::Percent},
                          {"25L", 25, AddonMode::Lump},        {"3", 81, AddonMode::PerTon},
                          {"0.125", 3, AddonMode::PerTon},     {"", 0, AddonMode::None}};
    for (const Case &c : cases) {
        TicketValues t;
        t.TicketAmount = 2500;
        t.TicketTons = 27;
        t.TicketMisc4 = 40;
        AddonMode mode = AddonMode::Lump;
        ASSERT_FALSE(ProcessAddon(t, QString::fromLatin1(c.text), {options, control, 0, "", "5"}, mode)) << c.text;
        EXPECT_EQ(t.TicketMisc3, c.misc3) << c.text;
        EXPECT_EQ(t.AddonValue, c.misc3) << c.text;
        EXPECT_EQ(mode, c.mode) << c.text;
        EXPECT_EQ(t.TicketMisc4, 40) << c.text;
    }

    // No second add-on on the price row: add-on 4 is cleared, per ton, and the add-on value with it.
    TicketValues t;
    t.TicketAmount = 2500;
    t.TicketMisc4 = 40;
    AddonMode mode = AddonMode::None;
    ASSERT_FALSE(ProcessAddon(t, QStringLiteral("10%"), {options, control, 0, "", ""}, mode));
    EXPECT_EQ(t.TicketMisc3, 250);
    EXPECT_EQ(t.TicketMisc4, 0);
    EXPECT_EQ(t.AddonValue, 0);
    EXPECT_EQ(mode, AddonMode::PerTon);

    // An add-on that does not fit a long changes nothing.
    t = TicketValues{};
    t.TicketTons = 2000000;
    t.TicketMisc3 = 9;
    EXPECT_TRUE(ProcessAddon(t, QStringLiteral("5000"), {options, control, 0, "", "5"}, mode));
    EXPECT_EQ(t.TicketMisc3, 9);
    // Percents whose product with the material is beyond 64 bits are refused, never wrapped; a
    // fee beyond any amount is no fee.
    t.TicketAmount = 35025;
    EXPECT_EQ(ProcessAddon(t, QStringLiteral("2147483647%"), {options, control, 0, "", "5"}, mode),
              QStringLiteral("The add-on \"2147483647%\" gives an amount that is too large; it was not taken."));
    const QString digits401 = QStringLiteral("9").repeated(401);
    for (const QString &huge : {QStringLiteral("99999999999%"), QStringLiteral("52667363523.796%"),
                                QStringLiteral("99999999999"), digits401 + u'%', digits401 + u'L'}) {
        const auto refused = ProcessAddon(t, huge, {options, control, 0, "", "5"}, mode);
        ASSERT_TRUE(refused) << huge.toStdString();
        EXPECT_EQ(*refused, QStringLiteral("Additional Fee \"%1\" is too large for any amount. The fee was not changed.")
                                .arg(huge));
        EXPECT_EQ(t.TicketMisc3, 9) << huge.toStdString();
    }
}

TEST(TypedPrice, TakenByTheProgramOptionsAndTheCashPrice)
{
    ControlValues control;
    struct Case {
        const char *name;
        const char *o105, *o106, *haul;
        int32_t unitBefore;
        const char *typed;
        int32_t price, unit, state;
        const char *type, *box;
        int32_t freightType;
        bool refused;
    };
    // The product's cash price is 1500. A price refused leaves the ticket as it was.
    const Case cases[] = {
        {"below cash", "N", "N", "Y", 1200, "1100", 1100, 1100, 0, "", "1100 ", 0, false},
        {"above cash", "N", "N", "Y", 1200, "1600", 1200, 1200, 0, "", "", 0, true},
        {"above cash with a letter", "N", "N", "Y", 1200, "1600 L", 1600, 1600, 1, "L", "1600 L", 0, false},
        {"freight included with O105 N", "N", "N", "Y", 1200, "1300 I", 1300, 1300, 0, "I", "1300 I", 1, false},
        {"lump included", "Y", "N", "Y", 1200, "1400 LI", 1400, 1400, 1, "L", "1400 LI", 1, false},
        // Above the cash price (a lump) or the unit price (a price a ton) a price with the
        // freight in it is refused with the reason, never replaced without a word.
        {"lump included above cash", "Y", "N", "Y", 1200, "1600 LI", 1200, 1200, 0, "", "", 0, true},
        {"included above the unit price", "Y", "N", "Y", 1200, "1250 I", 1200, 1200, 0, "", "", 0, true},
        {"included at the unit price", "Y", "N", "Y", 1200, "1200 I", 1200, 1200, 0, "I", "1200 I", 1, false},
        // 0 L goes back to the cash price for each ton, never one ton's price for the load.
        {"lump zero takes the cash price", "Y", "N", "Y", 1200, "0 L", 1500, 1500, 0, "", "1500 ", 0, false},
        {"the cash price as 0 L shows it", "Y", "N", "Y", 1200, "1500", 1500, 1500, 0, "", "1500 ", 0, false},
        {"delivered, lower typed price", "Y", "Y", "O", 1200, "1100", 1100, 1100, 0, "I", "1100 I", 1, false},
        {"delivered, higher typed price", "Y", "Y", "O", 1200, "1300", 1200, 1200, 0, "", "", 0, true},
        {"kind letter kept", "N", "N", "Y", 1200, "1600 E", 1600, 1600, 2, "", "1600 E", 0, false},
        // O105 "Y" takes a typed price only with I, or 0 L: anything else is refused with a reason.
        {"FOB without I", "Y", "Y", "Y", 1200, "1100", 1200, 1200, 0, "", "", 0, true},
        {"lump without I", "Y", "N", "Y", 1200, "60000 L", 1200, 1200, 0, "", "", 0, true},
        {"lump typed", "N", "N", "Y", 1200, "60000 L", 60000, 60000, 1, "L", "60000 L", 0, false},
        // A price of 401 digits does not fit: refused, never taken as 0.
        {"401 digits", "N", "N", "Y", 1200, "", 1200, 1200, 0, "", "", 0, true},
    };
    const QString digits401 = QStringLiteral("1").repeated(401);
    for (const Case &c : cases) {
        ProgramOptions options;
        options.O105 = QString::fromLatin1(c.o105);
        options.O106 = QString::fromLatin1(c.o106);
        TicketValues before;
        before.TicketHaulCode = QString::fromLatin1(c.haul);
        before.UnitPrice = c.unitBefore;
        before.TicketPrice = c.unitBefore;
        TicketValues t = before;
        const QString typed = *c.typed ? QString::fromLatin1(c.typed) : digits401;
        const TypedPrice taken = RecalcPrice(t, typed, {options, control, 1500, "", ""});
        EXPECT_EQ(taken.refused.has_value(), c.refused) << c.name;
        EXPECT_EQ(t.TicketPrice, c.price) << c.name;
        EXPECT_EQ(t.UnitPrice, c.unit) << c.name;
        EXPECT_EQ(t.PriceState, c.state) << c.name;
        EXPECT_EQ(t.TicketPriceType, QString::fromLatin1(c.type)) << c.name;
        EXPECT_EQ(taken.boxText, QString::fromLatin1(c.box)) << c.name;
        EXPECT_EQ(t.FreightType, c.freightType) << c.name;
        if (c.refused) {
            EXPECT_EQ(t, before) << c.name;
            continue;
        }
        // The box's text typed again over the same ticket takes the same price.
        TicketValues again = before;
        ASSERT_FALSE(RecalcPrice(again, taken.boxText, {options, control, 1500, "", ""}).refused) << c.name;
        EXPECT_EQ(again, t) << c.name;
    }
    // Blanks between the digits are read past: a number of 402 digits is refused, not read as the
    // "1" before its first blank nor taken as 0.
    for (const QString &typed : {QStringLiteral("1 ") + digits401, QStringLiteral("1\t\t") + digits401}) {
        ProgramOptions options;
        options.O105 = QStringLiteral("N");
        TicketValues t;
        t.UnitPrice = t.TicketPrice = 1200;
        EXPECT_TRUE(RecalcPrice(t, typed, {options, control, 0, "", ""}).refused);
        EXPECT_EQ(t.TicketPrice, 1200);
    }
}
