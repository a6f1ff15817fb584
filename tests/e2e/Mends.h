#pragma once
#include <gtest/gtest.h>

#include <cstdio>

// Steps of the end-to-end scenarios that meet a fault mended on another branch wait here: each
// flag turns its steps on. Set a flag to true once its mend is merged, and run the suite.
//   issue 30: one path for a ticket's money (typed price, material from net pounds, saved row
//             and printed ticket with the money worked out)
//   issue 31: the record store (what is entered is there at the next start)
//   issue 32: File Maintenance tool windows usable while the File Maintenance window is open
//   issue 33: record entry screens that show and keep each record's own values
namespace Mends {
inline constexpr bool TicketMoney = true;       // issue 30
inline constexpr bool RecordStore = true;       // issue 31
inline constexpr bool ToolWindows = true;      // issue 32
inline constexpr bool RecordEntryScreens = true;  // issue 33
} // namespace Mends

// Ends a test whose remaining steps wait for a mend; the steps before it count. The test's output
// (and its XML record, "waits_for") names the mend.
#define WAIT_FOR_MEND(mended, what)                                                                                    \
    if (!(mended)) {                                                                                                   \
        std::printf("The remaining steps wait for %s\n", what);                                                       \
        ::testing::Test::RecordProperty("waits_for", what);                                                            \
        return;                                                                                                        \
    }
