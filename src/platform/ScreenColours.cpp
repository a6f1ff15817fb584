#include "platform/ScreenColours.h"

namespace ScreenColours {

QColor colour(qint32 number, const QPalette &palette)
{
    const auto v = static_cast<quint32>(number);
    if (v & 0x80000000u) {
        switch (v & 0xFF) {
        case 0x02: return palette.color(QPalette::Active, QPalette::Highlight);    // active title bar
        case 0x05: return palette.color(QPalette::Base);                           // window background
        case 0x08: return palette.color(QPalette::Text);                           // window text
        case 0x12: return palette.color(QPalette::ButtonText);                     // button text
        case 0x13: return palette.color(QPalette::Disabled, QPalette::WindowText); // inactive caption text
        default: return palette.color(QPalette::Button);                           // button face and the rest
        }
    }
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

qint32 number(const QColor &colour) { return colour.blue() * 65536 + colour.green() * 256 + colour.red(); }

} // namespace ScreenColours
