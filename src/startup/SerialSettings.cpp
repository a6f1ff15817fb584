/*
 * Reads a port settings text of four comma-separated parts and sets an opened serial port
 * accordingly. Parsing checks the parts from left to right and stops at the first bad one;
 * applying does the same with the settings, so the error text names one cause. On a
 * pseudo-terminal, settings reported as unsupported are passed over.
 */
#include "startup/SerialSettings.h"

#include <QFileInfo>
#include <QStringList>

namespace {
bool isPseudoTerminal(const QString &devicePath)
{
    // Links are resolved first, so a link that leads to /dev/pts/3 counts as a pseudo-terminal. A
    // path that does not exist resolves to an empty string and does not.
    return QFileInfo(devicePath).canonicalFilePath().startsWith(QStringLiteral("/dev/pts/"));
}

QString parityName(QSerialPort::Parity parity)
{
    switch (parity) {
    case QSerialPort::EvenParity: return QStringLiteral("even parity");
    case QSerialPort::OddParity: return QStringLiteral("odd parity");
    case QSerialPort::MarkParity: return QStringLiteral("mark parity");
    case QSerialPort::SpaceParity: return QStringLiteral("space parity");
    default: return QStringLiteral("no parity");
    }
}
} // namespace

std::optional<SerialSettings> SerialSettings::parse(const QString &text, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("The port settings \"%1\" are not valid: %2.").arg(text, why);
        return std::nullopt;
    };
    // Parity and stop bits are compared without trimming: "9600, N,8,1" is refused because its
    // second part is " N".
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return fail(QStringLiteral("they need baud rate, parity, data bits and stop bits separated by commas"));

    SerialSettings s;
    bool ok = false;
    s.baudRate = parts[0].toInt(&ok);
    if (!ok || s.baudRate <= 0)
        return fail(QStringLiteral("the baud rate \"%1\" is not a whole number above 0").arg(parts[0]));

    // Upper-cased for the comparison, so "e" works like "E"; the error text quotes the letter as
    // it was typed.
    const QString parity = parts[1].toUpper();
    if (parity == QLatin1String("N"))
        s.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("E"))
        s.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("O"))
        s.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("M"))
        s.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("S"))
        s.parity = QSerialPort::SpaceParity;
    else
        return fail(QStringLiteral("the parity \"%1\" is not N, E, O, M or S").arg(parts[1]));

    const int bits = parts[2].toInt(&ok);
    if (!ok || bits < 5 || bits > 8)
        return fail(QStringLiteral("the data bits \"%1\" are not 5, 6, 7 or 8").arg(parts[2]));
    // The enum values equal the bit counts 5 to 8, so the cast holds after the range check.
    s.dataBits = static_cast<QSerialPort::DataBits>(bits);

    if (parts[3] == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (parts[3] == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (parts[3] == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        return fail(QStringLiteral("the stop bits \"%1\" are not 1, 1.5 or 2").arg(parts[3]));
    return s;
}

bool SerialSettings::applyTo(QSerialPort &port, const QString &devicePath, QString *error) const
{
    // Linux serial lines know one or two stop bits only; Qt would quietly use one.
    if (stopBits == QSerialPort::OneAndHalfStop) {
        if (error)
            *error = QStringLiteral("%1 cannot use 1.5 stop bits: serial lines here have 1 or 2.").arg(devicePath);
        return false;
    }
    const bool pty = isPseudoTerminal(devicePath);
    auto check = [&](bool applied, const QString &what) {
        // The error is cleared after each accepted step; otherwise a refusal passed over here
        // would still be set when the next setting is checked.
        if (applied || (pty && port.error() == QSerialPort::UnsupportedOperationError)) {
            port.clearError();
            return true;
        }
        if (error)
            *error = QStringLiteral("%1 cannot use %2: %3.").arg(devicePath, what, port.errorString());
        return false;
    };
    // The chain ends at the first refusal; settings made before it stay on the port.
    return check(port.setBaudRate(baudRate), QStringLiteral("baud rate %1").arg(baudRate))
        && check(port.setDataBits(dataBits), QStringLiteral("%1 data bits").arg(int(dataBits)))
        && check(port.setParity(parity), parityName(parity))
        && check(port.setStopBits(stopBits), QStringLiteral("%1 stop bits").arg(stopBits == QSerialPort::TwoStop ? 2 : 1))
        && check(port.setFlowControl(QSerialPort::NoFlowControl), QStringLiteral("no flow control"));
}
