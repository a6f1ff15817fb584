#pragma once
#include <QString>
#include <cstdint>

// One column of a data grid: a field of the record layout file. The values below the blank
// line are worked out once from the type code when the line is read, so that converting a
// cell never has to look at the code again.
struct FieldLayout {
    int16_t FieldNumber = 0;
    QString Name;
    bool IsNumeric = false;
    int32_t Start = 0;      // 1-based within the record data
    bool ViewOnly = false;
    bool IsKey = false;
    int16_t Length = 0;
    int16_t DisplaySize = 0;
    QString TypeCode;       // columns 100-104 as they stand, not trimmed
    QString FormatString;   // "", "#####0", "####0.00", "MM/DD/YY"

    bool DateColumn = false;      // the type code contains "DATE"
    bool YearFirst = false;       // the type code is "RDATE": stored YYMMDD
    int ImpliedDecimals = 0;      // "D" and a digit: the stored integer carries this many decimals
    int DisplayDecimals = -1;     // decimals of FormatString; -1 for the general number form
    bool AlignLeft = true;

    // Fills the values worked out from TypeCode and IsNumeric (FormatString included).
    void deriveFromTypeCode();
    // "####0." and n zeros for "Z<n>", "#####0" for a bare Z, "MM/DD/YY" for a date, else "".
    static QString MakeFormatString(const QString &DispFmt);
};
