/*
 * Joins the collected messages into one text, each ended by CR LF.
 */
#include "screens/core/ScreenObject.h"

QString ParsedScreen::messageText() const
{
    QString text;
    for (const ScreenMessage &m : messages)
        text += QStringLiteral("Line %1: \t%2\r\n").arg(m.line).arg(m.text);
    return text;
}
