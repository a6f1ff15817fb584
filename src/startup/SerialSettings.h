#pragma once
#include <QSerialPort>
#include <QString>
#include <optional>

// The settings text of a serial port as the site's control records hold it: baud rate, parity
// letter, data bits and stop bits separated by commas, for example "9600,N,8,1" or "1200,E,7,2".
struct SerialSettings {
    qint32 baudRate = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;

    // Reads the settings text; nullopt with a sentence naming the bad part in `error`.
    static std::optional<SerialSettings> parse(const QString &text, QString *error);

    // Applies the settings to the port opened on `devicePath`; false with the reason in `error`.
    // A pseudo-terminal has no line, and the kernel refuses some settings on it (7 data bits,
    // even or odd parity): those refusals are ignored there so that a simulated indicator works
    // with any settings.
    bool applyTo(QSerialPort &port, const QString &devicePath, QString *error) const;
};
