#pragma once
#include "startup/core/ControlValues.h"
#include "startup/core/ProgramOptions.h"

#include <QString>

#include <cstdint>

// The values start-up loads for the whole run: the program options, the control record of the
// company in use, the site (company and plant) and the answers to the start-up questions. Held
// here once; the ticketing window, the grids (a new record's company and plant), the printing
// and the record entry screens read them.
struct SiteValues {
    static SiteValues &shared();
    void reset() { *this = SiteValues(); }

    ProgramOptions Options;
    // The truck-grid column shown as the third part of each truck list entry: 6 when
    // TruckComboMode is "N", else 59 (0 until the options are loaded).
    int TruckComboColumn = 0;

    int16_t CompanyNumber = 0;   // company of the first record: the company of every master-file scan
    int16_t PlantNumber = 0;     // plant of the record in use: the plant of every master-file scan
    QString CompanyText;         // the site's company number as text (a ticket starts with it)
    QString PlantText;           // the site's plant number as text
    ControlValues Control;
    QString CompPortToRead;      // the com port asked for at start-up ("" when not asked)
    QString WeighMaster;         // weigh master name and/or licence printed on tickets
};
