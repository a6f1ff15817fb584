#pragma once
// A File Maintenance window over a file of 100,000 records of 62 columns, written by the test:
// two sections of 50,000 rows, long enough that loading it and every pass over its rows let
// window events through many times.
#include "WindowFixture.h"

namespace wide {
constexpr int records = 100000;
constexpr int textCols = 60;
constexpr int recLen = 6 + 14 + textCols * 3 + 2;

// CODE, NAME, then F3 .. F62 of three characters each.
inline QList<RlfField> layout()
{
    QList<RlfField> fields = {{1, "CODE", 1, 6, "", false, 6, ' ', 'K'}, {2, "NAME", 7, 14, "", false, 14}};
    for (int i = 0; i < textCols; ++i)
        fields.append({3 + i, QStringLiteral("F%1").arg(3 + i), 21 + i * 3, 3, "", false, 3});
    return fields;
}

// Record i: code i, name "SAND i" ("GRAVEL" for records 50,000 and 100,000), field n (3 .. 62)
// holds "C" and its number ("C3" in column 2).
inline const QByteArray &fileBytes()
{
    static const QByteArray bytes = [] {
        QList<QByteArray> all;
        all.reserve(records);
        for (int i = 1; i <= records; ++i) {
            QList<QPair<int, QByteArray>> values = {
                {1, QByteArray::number(i).rightJustified(6, '0')},
                {7, i == 50000 || i == 100000 ? QByteArray("GRAVEL") : "SAND " + QByteArray::number(i)}};
            for (int c = 0; c < textCols; ++c)
                values.append({21 + c * 3, "C" + QByteArray::number(3 + c)});
            all.append(recordData(recLen - 2, values));
        }
        return datBytes(all, recLen);
    }();
    return bytes;
}
} // namespace wide

class WideFileWindow : public WindowFixture {
protected:
    WideFileWindow() : WindowFixture(wide::layout(), wide::recLen) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        folder.write("stfwin.dat", wide::fileBytes());
    }
};
