/*
 * Holds the one printing state, built on first use.
 */
#include "printing/core/TicketPrintState.h"

TicketPrintState &TicketPrintState::instance()
{
    static TicketPrintState state;
    return state;
}
