/*
 * Copies the job's tax codes and rate onto the ticket, then corrects them by the job's code, with
 * the site's defaults standing in for a blank code or a zero rate.
 */
#include "ticketing/core/JobTaxCode.h"

#include "platform/core/BlankSetting.h"

void FillTaxCodeFromJob(TicketValues &ticket, const JobRecord &job, const ControlValues &control)
{
    ticket.TicketTaxable = job.JobTaxCode;
    ticket.TicketFreightTaxable = job.JobTaxFreight;
    ticket.TicketTaxRate = job.JobTaxRate;
    if (SettingIs(job.JobTaxCode, u"G")) {
        ticket.TicketTaxGroup = job.JobTaxGroup;
    } else if (SettingIs(job.JobTaxCode, u"Y") || SettingIs(job.JobTaxCode, u"B")) {
        if (SettingIs(job.JobTaxFreight, u"Y"))
            ticket.TicketTaxable = QStringLiteral("B");
    } else if (IsBlankSetting(job.JobTaxCode)) {
        ticket.TicketTaxable = control.DefaultTaxCode;
        ticket.TicketTaxRate = control.DefaultTaxRate;
        // One default code has to serve material and freight, so the freight code is derived: "B"
        // gives "Y", "Y" gives "N", and another default is used for both.
        if (SettingIs(control.DefaultTaxCode, u"B"))
            ticket.TicketFreightTaxable = QStringLiteral("Y");
        else if (SettingIs(control.DefaultTaxCode, u"Y"))
            ticket.TicketFreightTaxable = QStringLiteral("N");
        else
            ticket.TicketFreightTaxable = control.DefaultTaxCode;
    }
    if (ticket.TicketTaxRate == 0)
        ticket.TicketTaxRate = control.DefaultTaxRate;
}
