/*
 * Converts between the grids' integer colour values and QColor. toQColor first asks isSystemColor,
 * then either maps the system index to a palette role or unpacks the three bytes of a plain
 * colour; fromQColor packs them again. A system colour does not survive the round trip, since only
 * its resolved red, green and blue come back.
 */
#include "ui/grid/GridColor.h"

#include <QGuiApplication>

namespace GridColor {

bool isSystemColor(qint64 value) {
    // Cutting to 32 bits makes both spellings of a system colour match: 2147483653 and the
    // negative -2147483643 each become 0x80000005.
    const quint32 v = quint32(value);
    return (v & 0xFFFFFF00u) == 0x80000000u;
}

QColor toQColor(qint64 value, const QPalette* palette) {
    if (isSystemColor(value)) {
        const QPalette p = palette ? *palette : QGuiApplication::palette();
        switch (int(value & 0xFF)) {
        case 0: return p.color(QPalette::Mid);              // scroll bar
        case 1: return p.color(QPalette::Window);           // desktop
        case 2: return p.color(QPalette::Highlight);        // active caption
        case 3: return p.color(QPalette::Inactive, QPalette::Highlight);
        case 4: return p.color(QPalette::Window);           // menu
        case 5: return p.color(QPalette::Base);             // window background
        case 6: return p.color(QPalette::Shadow);           // window frame
        case 7: return p.color(QPalette::WindowText);       // menu text
        case 8: return p.color(QPalette::Text);             // window text
        case 9: return p.color(QPalette::HighlightedText);  // caption text
        case 10: case 11: return p.color(QPalette::Button); // borders
        case 12: return p.color(QPalette::Dark);            // application workspace
        case 13: return p.color(QPalette::Highlight);
        case 14: return p.color(QPalette::HighlightedText);
        case 15: return p.color(QPalette::Button);          // button face
        case 16: return p.color(QPalette::Mid);             // button shadow
        case 17: return p.color(QPalette::Disabled, QPalette::Text);
        case 18: return p.color(QPalette::ButtonText);
        case 19: return p.color(QPalette::Inactive, QPalette::HighlightedText);
        case 20: return p.color(QPalette::Light);           // button highlight
        case 21: return p.color(QPalette::Shadow);          // 3D dark shadow
        case 22: return p.color(QPalette::Midlight);        // 3D light
        case 23: return p.color(QPalette::ToolTipText);
        case 24: return p.color(QPalette::ToolTipBase);
        default: return p.color(QPalette::Base);
        }
    }
    // This test must follow the system colours, because those stored as signed 32-bit numbers are
    // negative too.
    if (value < 0)
        return {};
    const quint32 v = quint32(value);
    // 0x00FF8000 gives red 0, green 128 and blue 255; bits above the low 24 are ignored.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Alpha is dropped, and an invalid colour comes out as 0, the value of black.
int fromQColor(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

} // namespace GridColor
