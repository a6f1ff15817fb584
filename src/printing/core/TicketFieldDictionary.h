#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

// The numbered ticket fields: a name and a value for each field number 1 to 500 (field n is slot
// n - 1). A ticket layout's text box names its field by number and prints that field's value.
// Values keep the type they were given: a 16-bit integer (short), a 32-bit long (int), a double or a
// text; a slot never given a value holds an invalid QVariant and prints as the empty text.
class TicketFieldDictionary {
public:
    static constexpr int SlotCount = 500;

    std::array<QString, SlotCount> TicketFieldNames;
    std::array<QVariant, SlotCount> TicketFieldValues;

    // Writes the names of fields 1 to 300 (115, 116 and 125 have none; nothing else is touched).
    void InitTicketFieldNames();

    static bool isFieldNumber(int fieldNumber) { return fieldNumber >= 1 && fieldNumber <= SlotCount; }

    // Name and value of field n; empty for a number outside 1 to 500.
    QString name(int fieldNumber) const;
    QVariant value(int fieldNumber) const;
    // Sets the value of field n; false (nothing set) for a number outside 1 to 500.
    bool setValue(int fieldNumber, const QVariant &value);
    // The text of every value, field n at position n - 1, as a box without format prints it: a
    // double in the program's general number text (at most fifteen digits: 1.1 x 3 is "3.3").
    QStringList valueTexts() const;

    // The field chooser's item of field n: its number, two blanks and its name ("7  SalesTicket",
    // "115  "). The chooser lists n = 1 to 499, the item of n at position n - 1.
    QString chooserText(int fieldNumber) const;
    QStringList chooserItems() const;
};
