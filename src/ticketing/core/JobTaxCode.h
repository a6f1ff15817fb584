#pragma once
#include "startup/core/ControlValues.h"
#include "ticketing/core/JobRecord.h"
#include "ticketing/core/TicketValues.h"

// The ticket's tax code, freight tax code, tax rate and tax group from its job: a job coded "G"
// taxes by its tax group, "Y" or "B" with taxed freight becomes "B", and a blank code takes the
// site's default code and rate. A rate of 0 is the site's default rate.
void FillTaxCodeFromJob(TicketValues &ticket, const JobRecord &job, const ControlValues &control);
