// The date helpers: a typed or stored date, its short text and its day count.
#include "platform/core/VbDates.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzSupport::text(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const std::optional<QDate> date = VbDates::parse(text);
    if (!date)
        return 0;
    FUZZ_CHECK(date->isValid(), text);
    // The day count goes both ways.
    FUZZ_CHECK(VbDates::fromSerial(VbDates::serial(*date)) == *date, text);
    // The short text reads back as the same date inside the two-digit year window.
    const QString shortText = VbDates::shortText(*date);
    FUZZ_CHECK(shortText.size() == 8, text + QStringLiteral(" -> ") + shortText);
    if (date->year() >= 1930 && date->year() <= 2029)
        FUZZ_CHECK(VbDates::parse(shortText) == date, text + QStringLiteral(" -> ") + shortText);
    return 0;
}
