#pragma once
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// How the File Maintenance grids look, as kept in the section "GridOpts" of the "FileMnt"
// options file: grid lines of the cells and of the heading (0 None, 1 Flat, 2 Inset, 3 Raised),
// the background colour (a blue-green-red value, or a system colour &H80000000 plus its index,
// stored as a negative number) and the font size in points.
struct GridOptions {
    static constexpr qint32 SystemWindowBackground = qint32(0x80000005u);
    int CellLines = 0;
    int FixedLines = 2;
    qint32 BackColor = SystemWindowBackground;
    double FontSize = 11.25;

    // The colours of the eleven swatches, by index.
    static const std::array<qint32, 11> Swatches;

    // A font size text as a number ("12.5", " 9 "); none for a text that is not one whole
    // ("9 pt", "14x25").
    static std::optional<double> FontSizeValue(const QString &text);
    // A font size text: up to four decimals, "." as the decimal point, no trailing zeros.
    static QString FontSizeText(double size);
    // What "bigger" and "smaller" put in the font size box; "smaller" changes nothing at 5 or
    // below (none then), and neither does a text without a number.
    static std::optional<QString> Bigger(const QString &text);
    static std::optional<QString> Smaller(const QString &text);
    // The size the sample takes from a typed text: only a number greater than 4.
    static std::optional<double> UsableFontSize(const QString &text);
};
