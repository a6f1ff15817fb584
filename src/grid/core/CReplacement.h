#pragma once
#include <QString>

// One replacement of the advanced find panel: the new whole text of one column of a matching
// row. A replacement not set up yet has Field -1.
class CReplacement {
public:
    qint16 Field = -1;
    QString RepText;
};
