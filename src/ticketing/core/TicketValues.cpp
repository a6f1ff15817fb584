/*
 * Resets the ticket by assigning a blank one, so its number is saved first and put back.
 */
#include "ticketing/core/TicketValues.h"

void TicketValues::ClearForNextTicket(const QString &siteCompanyText, const QString &sitePlantText)
{
    const QString number = TicketNumber;
    *this = TicketValues{};
    TicketNumber = number;
    CompanyText = siteCompanyText;
    PlantText = sitePlantText;
}
