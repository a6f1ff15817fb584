#pragma once
// The ticketing window over a plant, with the demo plant's ticket layout beside its data files and
// the PDF queue at hand, for tests that price a ticket and go on in the review window; the review
// window is hidden and the print state cleared after each test.
#include "TicketingWindowFixture.h"

class ReviewWindowTest : public TicketingWindow {
protected:
    void SetUp() override;
    void TearDown() override;
};
