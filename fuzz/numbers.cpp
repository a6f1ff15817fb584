// The number helpers: the leading number of any text, its general text, patterned number text
// and the exact rounding of weights and money.
#include "platform/core/VbNumbers.h"
#include "support/FuzzSupport.h"

#include <cmath>
#include <cstring>

using namespace VbNumbers;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> p = FuzzSupport::parts(data, size, 3);
    const QString number = FuzzSupport::text(p[0]);
    const QString pattern = FuzzSupport::text(p[1].left(40));

    // General text reads back as the value it shows, to its fifteen digits.
    const double v = val(number);
    const QString general = generalText(v);
    const double back = val(general);
    FUZZ_CHECK(std::isfinite(v) ? std::abs(back - v) <= std::abs(v) * 1e-14 : general == QLatin1String("0"),
               number + QStringLiteral(" -> ") + general);
    FUZZ_CHECK(!general.contains(u'e') && !general.contains(u'E'), general);

    // A pattern's decimals are exactly those it asks for, with at least its "0" places.
    const QString formatted = formatNumber(v, pattern);
    const qsizetype point = pattern.indexOf(u'.');
    if (point >= 0) {
        const QString fraction = pattern.mid(point + 1);
        const qsizetype shown = formatted.size() - formatted.indexOf(u'.') - 1;
        FUZZ_CHECK(formatted.contains(u'.') && shown >= fraction.count(u'0') &&
                       shown <= fraction.count(u'0') + fraction.count(u'#'),
                   number + QStringLiteral(" with ") + pattern + QStringLiteral(" -> ") + formatted);
    }

    // Whole numbers of 32 bits and exact rounding, as the weights use them.
    wholeOf(number);
    if (p[2].size() >= 16) {
        int64_t a = 0, b = 0;
        std::memcpy(&a, p[2].constData(), 8);
        std::memcpy(&b, p[2].constData() + 8, 8);
        a %= int64_t(1) << 40; // pounds times rates stay far below this
        b %= int64_t(1) << 20;
        if (b != 0) {
            const Decimal d = divideHalfEven(a, b, 2);
            FUZZ_CHECK(d.scale == 2, decimalText(d));
            // Exact to the cent: |a/b - d| <= 1/2 cent.
            const __int128 error = static_cast<__int128>(d.units) * b - static_cast<__int128>(a) * 100;
            FUZZ_CHECK((error < 0 ? -error : error) * 2 <= (b < 0 ? -static_cast<__int128>(b) : b),
                       QString::number(a) + QLatin1Char('/') + QString::number(b) + QStringLiteral(" -> ") + decimalText(d));
            twoStepRound(a, b);
        }
    }
    return 0;
}
