#pragma once
#include "printing/core/SalesRecord.h"
#include "printing/core/TicketFieldDictionary.h"
#include "printing/core/TicketPrintSources.h"

#include <QStringList>

// Works out the printable values of fields 1 to 300 of one saved ticket from its sales record and
// sources. It writes back the sales record's SalesPO, SalesQty and SalesTonnes and the sources'
// PrintPrice and LoadsTotal; the master records are only read. Filling one ticket again gives the
// same values. A value that does not fit its 32-bit field is left empty and reported: the
// messages are given back (none when every value fits).
QStringList FillTicketFieldValues(SalesRecord &sales, TicketPrintSources &sources,
                                  TicketFieldDictionary &fields);
