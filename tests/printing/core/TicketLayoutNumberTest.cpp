#include "printing/core/TicketLayoutNumber.h"

#include <gtest/gtest.h>

TEST(TicketLayoutNumber, DigitsBeforeTheLastFourCharactersNumberTheLayout)
{
    const struct {
        const char *path;
        std::optional<qint32> number;
    } cases[] = {
        {"tickform12.frm", 12},
        {"C:\\tickets\\tickform12.frm", 12},
        {"/home/plant/tickform2.frm", 2},
        {"ticket3.txt", 3},           // chosen under "All Files": the last four characters go whatever they are
        {"layout7.frm", 7},
        {"12.frm", 12},
        {"tickform007.frm", 7},
        {"tickform2147483647.frm", 2147483647},
        {"layout.frm", std::nullopt},
        {"ticketlayout_metadata.frm", std::nullopt},
        {"tick2form.frm", std::nullopt}, // the digits must end just before the extension
        {"tickform2.frm.bak", std::nullopt},
        {"tickform2147483648.frm", std::nullopt}, // too long for a layout number
        {"tickform99999999999999999999.frm", std::nullopt},
        {".frm", std::nullopt},
        {"frm", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TicketLayoutNumber::of(QString::fromLatin1(c.path)), c.number) << c.path;
}
