// The ticket's tax code from its job, without a window: each job tax code with and without taxed
// freight, and the site default for a job without one.
#include "ticketing/core/JobTaxCode.h"

#include <gtest/gtest.h>

namespace {
// One job and one site default go in, and the four tax fields of the ticket come out. The rows
// below fill this by position, so the order of the members must not change.
struct Case {
    const char *name;
    const char *jobCode, *jobFreight;
    int jobRate;
    const char *defaultCode;
    const char *taxable, *freightTaxable;
    int rate;
    const char *group;
};

const Case cases[] = {
    {"G: the job's tax group", "G", "N", 600, "Y", "G", "N", 600, "GRP1"},
    {"Y with taxed freight becomes B", "Y", "Y", 700, "N", "B", "Y", 700, ""},
    {"Y without taxed freight", "Y", "N", 700, "N", "Y", "N", 700, ""},
    {"B with taxed freight", "B", "Y", 650, "N", "B", "Y", 650, ""},
    {"blank: default B taxes the freight", " ", "N", 0, "B", "B", "Y", 550, ""},
    {"blank: default Y leaves the freight untaxed", " ", "Y", 0, "Y", "Y", "N", 550, ""},
    {"blank: default N", " ", "Y", 0, "N", "N", "N", 550, ""},
    {"N with no rate takes the default rate", "N", "N", 0, "Y", "N", "N", 550, ""},
};

TEST(JobTaxCode, TheTicketsTaxCodeFromItsJob)
{
    for (const Case &c : cases) {
        JobRecord job;
        job.JobTaxCode = QString::fromLatin1(c.jobCode);
        job.JobTaxFreight = QString::fromLatin1(c.jobFreight);
        job.JobTaxRate = c.jobRate;
        // The job has a group in each case, so the empty group expected with the codes Y, B, N and
        // blank shows that it reaches the ticket for code G but not for them.
        job.JobTaxGroup = QStringLiteral("GRP1");
        ControlValues control;
        control.DefaultTaxCode = QString::fromLatin1(c.defaultCode);
        // No job in the table has the rate 550, so a ticket that ends with it took the site's
        // default. The job with code N and rate 0 does so as well.
        control.DefaultTaxRate = 550;
        TicketValues ticket;
        FillTaxCodeFromJob(ticket, job, control);
        EXPECT_EQ(ticket.TicketTaxable, c.taxable) << c.name;
        EXPECT_EQ(ticket.TicketFreightTaxable, c.freightTaxable) << c.name;
        EXPECT_EQ(ticket.TicketTaxRate, c.rate) << c.name;
        EXPECT_EQ(ticket.TicketTaxGroup, c.group) << c.name;
    }
}
} // namespace
