#pragma once
#include <QString>

// An error raised while a record layout file is read: 1001 and 1002 reject one line, any other
// number ends the program.
struct LayoutError {
    int number = 0;
    QString source;
    QString description;
};
