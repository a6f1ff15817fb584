#pragma once

// The site whose rows the ticketing window works with: the company and plant numbers of the
// control record. Every master-file row scan and choice list compares a row's company and plant
// columns with these, as numbers.
struct SiteKeys {
    int CompanyNumber = 0;
    int PlantNumber = 0;
};
