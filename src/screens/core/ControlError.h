#pragma once
#include <QString>

// An error a screen control raises to its caller: the number, the control's source name and
// a description a message can show.
struct ControlError {
    int number = 0;
    QString source;
    QString description;
};
