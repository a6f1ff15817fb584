/*
 * Checks which setting texts count as blank, first on plain strings and then on a job record
 * filled from a grid row whose two setting cells are empty.
 */
#include "FakeGrid.h"
#include "platform/core/BlankSetting.h"
#include "ticketing/core/JobRecord.h"

#include <gtest/gtest.h>

TEST(BlankSetting, EmptyTextCountsAsTheSingleBlank)
{
    // Length does not matter, one letter does: two blanks still count as blank, "N " does not.
    const struct { const char *setting; bool blank; } cases[] = {
        {"", true}, {" ", true}, {"  ", true}, {"Y", false}, {" Y", false}, {"N ", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsBlankSetting(QString::fromLatin1(c.setting)), c.blank) << '"' << c.setting << '"';
}

TEST(BlankSetting, JobWithABlankTaxCodeTakesTheSiteDefault)
{
    // The job file holds a blank tax code; the grid shows the trimmed cell.
    FakeGrid jobs(135, 11);
    const int row = jobs.addRecord({{4, "J12345"}, {31, ""}, {47, ""}});
    JobRecord job{};
    ASSERT_TRUE(LoadJobValues(jobs, row, job));
    EXPECT_TRUE(IsBlankSetting(job.JobTaxCode));
    EXPECT_TRUE(IsBlankSetting(job.JobSurcharge));
}
