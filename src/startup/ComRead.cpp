/*
 * Opens a serial port from a blank-separated parameter text, exchanges Windows-1252 text over it
 * and closes it again. InitVBCOM sets the port number and the input length that the later calls
 * work with, so it has to succeed before ReadVBCOM or WriteVBCOM; on a closed port these two show
 * a message and put an error text into the caller's string. A read waits in waitForInput until
 * enough bytes are there, then takes them and empties the input. Failures go to the user through
 * Prompts and not through return values, and trace logs the steps once WriteLog was called.
 */
#include "startup/ComRead.h"

#include "platform/Cp1252.h"
#include "platform/FileLookup.h"
#include "platform/core/Prompts.h"
#include "platform/SettingsStore.h"
#include "startup/SerialSettings.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTimer>

namespace {
// The largest message length the original control took.
constexpr qint64 MaxInputLength = 32767;

QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
} // namespace

ComRead::ComRead() = default;

ComRead::~ComRead() { CloseVBCOM(); }

QString ComRead::portNotOpenText() { return QStringLiteral("Error: Port Not Open"); }

QString ComRead::noDataText() { return QStringLiteral("VBCOM ERROR: No Incoming Data."); }

bool ComRead::isErrorText(const QString &text) { return text == portNotOpenText() || text == noDataText(); }

// A setting made of blanks counts as none. Without a setting port 1 becomes /dev/ttyS0, because
// the device names count from 0.
QString ComRead::devicePath(int port)
{
    const QString path = SettingsStore::get(SettingsStore::executableName(), QStringLiteral("ComPorts"),
                                            QString::number(port))
                             .trimmed();
    return path.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(port - 1) : path;
}

void ComRead::WriteLog() { m_logging = true; }

void ComRead::trace(const QString &line) const
{
    if (!m_logging)
        return;
    // The log is opened and closed for each line, so it holds the steps up to the last one even if
    // the program ends abruptly. A log that cannot be opened is skipped without a message.
    QFile log(FileLookup::resolvePath(QStringLiteral("VBCOM.log")));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(Cp1252::encode(line) + "\r\n");
}

QString ComRead::openText() const { return boolText(m_port.isOpen()); }

void ComRead::InitVBCOM(const QString &COMParams)
{
    trace(QStringLiteral("Begin COM Log")
          + QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("M/d/yyyy h:mm:ss AP")));
    trace(QStringLiteral("Parameters: ") + COMParams);

    // The lambda returns void, which lets the checks below report and leave in one statement,
    // "return fail(...)".
    auto fail = [&](const QString &description) {
        Prompts::message(QStringLiteral("Error in Sub InitVBCOM.") + description + QStringLiteral(" Parameters: ")
                         + COMParams);
    };
    // Empty parts are kept: with two blanks after the port number, parts[1] is empty and is
    // refused as input length.
    const QStringList parts = COMParams.split(QLatin1Char(' '));
    if (parts.size() < 3)
        return fail(QStringLiteral("The parameters need a port number, an input length and the port settings "
                                   "separated by single blanks."));
    const QString &portText = parts[0];
    const QString &settingsText = parts[2];
    bool ok = false;
    const qint64 inputLength = parts[1].toLongLong(&ok);
    if (!ok)
        return fail(QStringLiteral("The input length \"%1\" is not a whole number.").arg(parts[1]));

    // The checks above leave an already open port as it was; from here on a failure leaves the
    // reader closed.
    if (m_port.isOpen())
        m_port.close();

    const int port = portText.toInt(&ok);
    if (!ok || port < 1)
        return fail(QStringLiteral("The port number \"%1\" is not a whole number from 1 up.").arg(portText));
    m_commPort = port;
    QString error;
    const std::optional<SerialSettings> settings = SerialSettings::parse(settingsText, &error);
    if (!settings)
        return fail(error);
    // Length 0 is accepted: the read then does not wait, takes nothing and ends in noDataText().
    if (inputLength < 0 || inputLength > MaxInputLength)
        return fail(QStringLiteral("The input length %1 is not from 0 to %2.").arg(inputLength).arg(MaxInputLength));
    m_inputLength = inputLength;

    trace(QStringLiteral("Opening Com Port ") + portText + QStringLiteral(" with settings = ") + settingsText
          + QStringLiteral(" Inputbuffer: ") + QString::number(m_inputLength));

    const QString path = devicePath(m_commPort);
    m_port.setPortName(path);
    if (!m_port.open(QIODevice::ReadWrite)) {
        const QString where = QStringLiteral("Com Port %1 (%2)").arg(m_commPort).arg(path);
        switch (m_port.error()) {
        case QSerialPort::DeviceNotFoundError:
            return fail(QStringLiteral("%1 does not exist.").arg(where));
        case QSerialPort::PermissionError:
            return fail(QStringLiteral("%1 is in use by another program or access is denied: %2.")
                            .arg(where, m_port.errorString()));
        default:
            return fail(QStringLiteral("%1 cannot be opened: %2.").arg(where, m_port.errorString()));
        }
    }
    // The settings are applied to the open port. If that fails the port is closed again, so
    // isOpen() after this call means that the settings were taken.
    if (!settings->applyTo(m_port, path, &error)) {
        m_port.close();
        return fail(error);
    }
    // A real port holds nothing from before it was opened; a pseudo-terminal or a port that
    // another program had open may. An old message is no reading of the truck now on the scale.
    m_port.clear(QSerialPort::Input);
    trace(QStringLiteral("Port Opened Successfully."));
}

bool ComRead::waitForInput(QString *error)
{
    // readyRead announces new bytes only; when enough are waiting already, the loop could sit out
    // the whole time.
    if (m_port.bytesAvailable() >= m_inputLength)
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop is the context object of the connections, so they end with it and the lambdas
    // cannot run later on locals that are gone.
    QObject::connect(&m_port, &QSerialPort::readyRead, &loop, [&] {
        if (m_port.bytesAvailable() >= m_inputLength)
            loop.quit();
    });
    bool failed = false;
    QObject::connect(&m_port, &QSerialPort::errorOccurred, &loop, [&](QSerialPort::SerialPortError e) {
        // The signal can also carry NoError, for instance when an error is cleared; that is no
        // failure.
        if (e != QSerialPort::NoError) {
            failed = true;
            loop.quit();
        }
    });
    timer.start(m_waitTime);
    loop.exec();
    if (failed)
        *error = m_port.errorString();
    // Running out of time is no failure either: the caller reads whatever came.
    return !failed;
}

// The wait runs a local event loop, so other events of the program are handled meanwhile; the
// reader must not be destroyed from one of them.
void ComRead::ReadVBCOM(QString &Buffer)
{
    trace(QStringLiteral("ReadVBCOM called. Using Com %1 PortOpen: ").arg(m_commPort) + openText());
    if (!m_port.isOpen()) {
        Prompts::message(QStringLiteral("Com Port %1 has not been successfully opened yet.").arg(m_commPort),
                         QStringLiteral("Cannot Read Com Port."), PromptButtons::Ok, PromptIcon::Critical);
        Buffer = portNotOpenText();
        trace(QStringLiteral("Read Failed ") + Buffer);
        return;
    }
    QString error;
    if (!waitForInput(&error)) {
        m_port.clearError();
        Prompts::message(QStringLiteral("Error in Read.") + error + QStringLiteral(" Buffer: ") + Buffer
                             + QStringLiteral(" BufferSize: ") + QString::number(m_inputLength),
                         QStringLiteral("ReadVBCOM Error"), PromptButtons::Ok, PromptIcon::Critical);
        return;
    }
    Buffer = Cp1252::decode(m_port.read(m_inputLength));
    m_port.clear(QSerialPort::Input);
    // The trimmed text serves just for this test; blanks around a real message stay in Buffer.
    if (Buffer.trimmed().isEmpty()) {
        Buffer = noDataText();
        trace(QStringLiteral("Read Failed ") + Buffer);
    } else {
        trace(QStringLiteral("Read Successful: ") + Buffer);
    }
}

void ComRead::WriteVBCOM(QString &Output)
{
    trace(QStringLiteral("WriteVBCOM called. Using Com %1 PortOpen: ").arg(m_commPort) + openText());
    if (!m_port.isOpen()) {
        Prompts::message(QStringLiteral("Com Port %1 has not been successfully opened yet.").arg(m_commPort),
                         QStringLiteral("Cannot Write to Com Port."), PromptButtons::Ok, PromptIcon::Critical);
        Output = portNotOpenText();
        trace(QStringLiteral("Write Failed ") + Output);
        return;
    }
    // An error left from an earlier operation would otherwise be reported below as a failure of
    // this write.
    m_port.clearError();
    m_port.write(Cp1252::encode(Output));
    // Hand the bytes to the driver now: the reader may close the port right after this call.
    m_port.flush();
    if (m_port.error() != QSerialPort::NoError) {
        // The text is copied first, since clearError resets it.
        const QString error = m_port.errorString();
        m_port.clearError();
        Prompts::message(QStringLiteral("Error in Write. ") + error + QStringLiteral(" Output: ") + Output,
                         QStringLiteral("WriteVBCOM Error"), PromptButtons::Ok, PromptIcon::Critical);
        return;
    }
    trace(QStringLiteral("Write Successful: ") + Output);
}

// A closed port is left alone, so the destructor can call this after an explicit close without a
// second message.
void ComRead::CloseVBCOM()
{
    trace(QStringLiteral("Closing Com Port %1 PortOpen: ").arg(m_commPort) + openText());
    if (!m_port.isOpen())
        return;
    m_port.clearError();
    m_port.close();
    if (m_port.error() != QSerialPort::NoError) {
        const QString error = m_port.errorString();
        m_port.clearError();
        Prompts::message(QStringLiteral("There was an error closing com port.") + error,
                         QStringLiteral("Error Closing Com"), PromptButtons::Ok, PromptIcon::Critical);
    }
}
