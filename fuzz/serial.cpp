// The serial settings text of a com port ("9600,N,8,1").
#include "startup/SerialSettings.h"
#include "support/FuzzSupport.h"

namespace {
// Puts settings back into the form parse() reads: 9600 baud, no parity, 8 data bits and one stop
// bit give "9600,N,8,1".
QString textOf(const SerialSettings &s)
{
    const char parity = s.parity == QSerialPort::EvenParity  ? 'E'
                        : s.parity == QSerialPort::OddParity ? 'O'
                        : s.parity == QSerialPort::MarkParity ? 'M'
                        : s.parity == QSerialPort::SpaceParity ? 'S'
                                                               : 'N';
    // Data bits can be cast because the enum values are the bit counts. Stop bits cannot:
    // OneAndHalfStop has the value 3, so each case is spelled out.
    return QStringLiteral("%1,%2,%3,%4")
        .arg(s.baudRate)
        .arg(QLatin1Char(parity))
        .arg(int(s.dataBits))
        .arg(s.stopBits == QSerialPort::TwoStop          ? QStringLiteral("2")
             : s.stopBits == QSerialPort::OneAndHalfStop ? QStringLiteral("1.5")
                                                          : QStringLiteral("1"));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzSupport::text(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    QString error;
    const std::optional<SerialSettings> s = SerialSettings::parse(text, &error);
    if (!s) {
        // A refusal has to say why; an empty reason counts as a failure just as a wrong value
        // does.
        FUZZ_CHECK(!error.isEmpty(), text);
        return 0;
    }
    // Settings that were read are settings a port takes, and their text reads back the same.
    FUZZ_CHECK(s->baudRate > 0, text);
    FUZZ_CHECK(s->dataBits >= QSerialPort::Data5 && s->dataBits <= QSerialPort::Data8, text);
    QString again;
    const std::optional<SerialSettings> back = SerialSettings::parse(textOf(*s), &again);
    // `back` is tested first, so a refused second parse fails the check without being
    // dereferenced, and `again` then adds the parser's reason to the report.
    FUZZ_CHECK(back && back->baudRate == s->baudRate && back->parity == s->parity && back->dataBits == s->dataBits &&
                   back->stopBits == s->stopBits,
               text + QStringLiteral(" -> ") + textOf(*s) + QLatin1Char(' ') + again);
    return 0;
}
