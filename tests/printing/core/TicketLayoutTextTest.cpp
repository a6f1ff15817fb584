#include "printing/core/TicketLayoutText.h"

#include <gtest/gtest.h>

TEST(TicketLayoutText, BoxesShowTheirFieldAsTheModeAndFormatSay)
{
    struct Case {
        const char *field;
        const char *format;
        const char *print;  // text in print mode
        const char *design; // text in design mode
    };
    const Case cases[] = {
        {"7", "", "1234", "SalesTicket"},
        {"40", "#,##0", "26,990", "SalesGross"},
        {"", "", " ", "SalesCo"},      // no field: a blank
        {"", "000", "001", "SalesCo"}, // no field, a format: field 1
        {"0", "", " ", " "},           // not a field number: unchanged
        {"501", "0", " ", " "},
        {"abc", "", " ", " "},
        {"400", "", "", ""},           // a field past the known ones is empty
    };
    QStringList values(300), names(300);
    values[0] = QStringLiteral("1");
    values[6] = QStringLiteral("1234");
    values[39] = QStringLiteral("26990");
    names[0] = QStringLiteral("SalesCo");
    names[6] = QStringLiteral("SalesTicket");
    names[39] = QStringLiteral("SalesGross");
    for (const bool design : {false, true}) {
        TicketLayoutModel m;
        for (const Case &c : cases) {
            LayoutTextBox &b = m.textBoxes[*m.addTextBox()];
            b.fieldNumber = QString::fromLatin1(c.field);
            b.format = QString::fromLatin1(c.format);
        }
        TicketLayoutText::fill(m, design ? names : values, design);
        int i = 1;
        for (const Case &c : cases)
            EXPECT_EQ(m.textBoxes.at(i++).text, QString::fromLatin1(design ? c.design : c.print))
                << c.field << (design ? " design" : " print");
    }
}
