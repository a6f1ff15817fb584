/*
 * Checks a dictionary of numbered ticket fields that keeps a name and a value for each slot.
 * InitTicketFieldNames fills in the names, after which name and chooserItems read them; values go
 * in through setValue and come out through value or, as display text, valueTexts, and need no
 * names first. Callers count fields from 1 while the public arrays count from 0, so field 7 is
 * TicketFieldNames[6].
 */
#include "printing/core/TicketFieldDictionary.h"

#include <gtest/gtest.h>

namespace {

TicketFieldDictionary namedDictionary()
{
    TicketFieldDictionary fields;
    fields.InitTicketFieldNames();
    return fields;
}

TEST(TicketFieldDictionary, NamesStandInTheirSlots)
{
    const TicketFieldDictionary fields = namedDictionary();
    // Names are not unique keys: SalesVendor stands at 27 and 47, CompanyName at 77 and 144. The
    // odd spellings are the stored names and are compared letter for letter, so correcting one in
    // the dictionary breaks its row.
    const struct {
        int field;
        const char *name;
    } cases[] = {
        {1, "SalesCo"},          {7, "SalesTicket"},         {9, "SalesHaul Code"},
        {27, "SalesVendor"},     {47, "SalesVendor"},        {77, "CompanyName"},
        {144, "CompanyName"},    {82, "SalesMisc-2"},        {126, "SalseTons"},
        {223, "JohHaulMinutes"}, {115, ""},                  {116, ""},
        {125, ""},               {151, "Comment151"},        {180, "Comment180"},
        {190, "Comment20"},      {238, "Field238"},          {240, "Field240"},
        {249, "Field249"},       {260, "Field260"},          {264, "Field264"},
        {300, "Field300"},       {301, ""},                  {500, ""},
        {114, "WeightAxle4"},    {117, "TruckMaxGross"},     {150, "QtyTodayCharge"},
        {181, "TruckType"},      {208, "SalesUMWord"},       {237, "EnviroFeeWords"},
        {241, "ShipDesc1"},      {263, "QtyRemainIfOrdered"}, {110, "SalesTonnes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fields.name(c.field), QString::fromLatin1(c.name)) << "field " << c.field;
    EXPECT_EQ(fields.TicketFieldNames[6], QStringLiteral("SalesTicket"));

    int named = 0;
    for (const QString &name : fields.TicketFieldNames)
        named += name.isEmpty() ? 0 : 1;
    // Names run up to slot 300, with 115, 116 and 125 blank, hence 300 - 3 = 297. The count
    // catches a name lost or added in a slot the rows above do not list.
    EXPECT_EQ(named, 297);
}

TEST(TicketFieldDictionary, InitLeavesUnnamedSlotsAsTheyAre)
{
    TicketFieldDictionary fields;
    // Index 114 is field 115, one of the blanks among the named slots; index 400 lies beyond the
    // last name. Init must write neither, even when run twice.
    fields.TicketFieldNames[114] = QStringLiteral("kept");
    fields.TicketFieldNames[400] = QStringLiteral("also kept");
    fields.InitTicketFieldNames();
    fields.InitTicketFieldNames();
    EXPECT_EQ(fields.name(115), QStringLiteral("kept"));
    EXPECT_EQ(fields.name(401), QStringLiteral("also kept"));
    EXPECT_EQ(fields.name(116), QString());
}

TEST(TicketFieldDictionary, ChooserListsNumberTwoBlanksAndName)
{
    const QStringList items = namedDictionary().chooserItems();
    // The list ends at field 499 although slot 500 exists. Blank slots are listed too, so item i
    // stands for field i + 1 and a chosen position gives the field number directly.
    ASSERT_EQ(items.size(), 499);
    EXPECT_EQ(items[0], QStringLiteral("1  SalesCo"));
    EXPECT_EQ(items[6], QStringLiteral("7  SalesTicket"));
    EXPECT_EQ(items[8], QStringLiteral("9  SalesHaul Code"));
    EXPECT_EQ(items[26], QStringLiteral("27  SalesVendor"));
    EXPECT_EQ(items[46], QStringLiteral("47  SalesVendor"));
    EXPECT_EQ(items[114], QStringLiteral("115  "));
    EXPECT_EQ(items[300], QStringLiteral("301  "));
    EXPECT_EQ(items[498], QStringLiteral("499  "));
}

TEST(TicketFieldDictionary, NumbersOutsideTheSlotsNameNothing)
{
    TicketFieldDictionary fields = namedDictionary();
    // Both sides of the range 1 to 500 are tried: setValue refuses with false, and the readers
    // answer with an invalid value or an empty name.
    for (int n : {0, -1, 501, 100000}) {
        EXPECT_FALSE(fields.setValue(n, 5)) << n;
        EXPECT_FALSE(fields.value(n).isValid()) << n;
        EXPECT_EQ(fields.name(n), QString()) << n;
    }
    EXPECT_TRUE(fields.setValue(500, QStringLiteral("last")));
    EXPECT_EQ(fields.TicketFieldValues[499], QVariant(QStringLiteral("last")));
    EXPECT_TRUE(fields.setValue(1, 7));
    EXPECT_EQ(fields.TicketFieldValues[0], QVariant(7));
}

} // namespace

TEST(TicketFieldDictionary, ValueTextsShowNumbersWithoutBinaryNoise)
{
    TicketFieldDictionary fields;
    fields.setValue(1, QVariant::fromValue<short>(1));
    fields.setValue(40, 56040);
    fields.setValue(129, 28.02);
    // Neither product nor sum is exact in binary: 0.1 + 0.2 is stored as 0.30000000000000004, yet
    // must print as 0.3. A real decimal such as 28.02 must keep its digits.
    fields.setValue(233, 1.1 * 3.0); // 3.3000000000000003 as a double
    fields.setValue(234, 0.1 + 0.2);
    fields.setValue(20, QStringLiteral("ACME Paving"));
    const QStringList texts = fields.valueTexts();
    ASSERT_EQ(texts.size(), TicketFieldDictionary::SlotCount);
    EXPECT_EQ(texts[0], "1");
    EXPECT_EQ(texts[39], "56040");
    EXPECT_EQ(texts[128], "28.02");
    EXPECT_EQ(texts[232], "3.3");
    EXPECT_EQ(texts[233], "0.3");
    EXPECT_EQ(texts[19], "ACME Paving");
    // An unset slot still takes its place as an empty text, which keeps text i in step with field
    // i + 1.
    EXPECT_EQ(texts[2], ""); // never given a value
}
