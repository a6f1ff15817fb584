// The program options and the control values take each column of their record into the value
// the record layouts name for it.
#include "startup/ValueColumnTables.h"
#include "platform/core/SharedState.h"
#include "startup/TicketingMain.h"
#include "support/ColumnMapCheck.h"

TEST(ValueColumns, EachProgramOptionTakesItsOwnColumn)
{
    NumberedRow row(200);
    ProgramOptions options;
    // Row 1 is copied because row 0 answers "name" for each column.
    RowColumns::copyRow(row, 1, ProgramOptions::Columns(), options);
    expectFieldsFromTheirColumns<ProgramOptions>(options, kProgramOptionsColumns, ProgramOptions::Columns().size());
    EXPECT_EQ(options.O21, "") << "a column not copied leaves its option empty";
    EXPECT_EQ(options.O168, "");
    // A cell in column c reads 1000 + c, so break 1 must come from column 86 and break 6 from
    // column 91; an index one too high would give "1087" and "1092".
    EXPECT_EQ(options.QtyBreak(1), "1086");
    EXPECT_EQ(options.QtyBreak(6), "1091");
}

TEST(ValueColumns, EachControlValueTakesItsOwnColumn)
{
    NumberedRow row(255);
    ControlValues control;
    RowColumns::copyRow(row, 1, ControlValues::Columns(), control);
    expectFieldsFromTheirColumns<ControlValues>(control, kControlValuesColumns, ControlValues::Columns().size());
    EXPECT_EQ(control.AskCompany, "") << "columns 10 and 11 are read before the others";
    EXPECT_EQ(control.AskPlant, "");
    // Settings 1 and 6 must come from columns 231 and 236, five columns apart like their indexes.
    EXPECT_EQ(control.ComSettings(1), "1231");
    EXPECT_EQ(control.ComSettings(6), "1236");
}

TEST(SiteValues, StartUpHoldsEachSiteValueOnceAndTheResetEmptiesIt)
{
    TicketingMain &tm = TicketingMain::instance();
    tm.CompanyNumber = 3;
    tm.CompanyText = QStringLiteral("3");
    tm.Options.TruckComboMode = QStringLiteral("N");
    // The values are written through one object and read through the other, so the checks pass
    // only if both reach the same stored values.
    const SiteValues &site = SiteValues::shared();
    EXPECT_EQ(site.CompanyNumber, 3);
    EXPECT_EQ(site.CompanyText, "3");
    EXPECT_EQ(site.Options.TruckComboMode, "N");
    tm.FoundFlag = true;
    EXPECT_TRUE(GridScans::shared().FoundFlag) << "one found flag for start-up and the scans";

    // The reference taken before the reset is read again after it, so the values must be emptied
    // in place.
    SharedState::resetAll();
    EXPECT_EQ(site.CompanyNumber, 0);
    EXPECT_EQ(tm.CompanyText, "");
    EXPECT_EQ(tm.Options.TruckComboMode, "");
    EXPECT_FALSE(tm.FoundFlag);
}
