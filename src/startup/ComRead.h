#pragma once
#include <QSerialPort>
#include <QString>
#include <chrono>

// The scale indicator's serial port: one reader is made for each reading, which opens the port
// (InitVBCOM), reads one message (ReadVBCOM), closes it (CloseVBCOM) and is dropped.
//
// Com port n is the device named in the settings store (executable's name, section "ComPorts",
// key n), by default /dev/ttyS<n-1>. Every operation reports its own failures in a message box
// and leaves the reader usable; ReadVBCOM and WriteVBCOM return error texts in their buffer.
class ComRead {
public:
    ComRead();
    ~ComRead();   // closes the port
    ComRead(const ComRead &) = delete;
    ComRead &operator=(const ComRead &) = delete;

    // Texts that ReadVBCOM returns instead of indicator text.
    static QString portNotOpenText();   // "Error: Port Not Open"
    static QString noDataText();        // "VBCOM ERROR: No Incoming Data."
    // True for either of those texts: a caller treats them as no text at all.
    static bool isErrorText(const QString &text);

    // The device path of com port n.
    static QString devicePath(int port);

    // Traces every later step into "VBCOM.log" in the current folder.
    void WriteLog();
    // "port inputLength settings", for example "1 12 9600,N,8,1"; further blank-separated parts
    // are ignored. Opens the port and discards anything that was waiting on it.
    void InitVBCOM(const QString &COMParams);
    // Waits up to waitTime() for the input length and returns in Buffer the first input-length
    // characters that came (fewer when fewer came); whatever else is waiting is discarded.
    // Nothing or only blanks gives noDataText(); a closed port gives portNotOpenText().
    void ReadVBCOM(QString &Buffer);
    // Sends Output; a closed port sets Output to portNotOpenText().
    void WriteVBCOM(QString &Output);
    void CloseVBCOM();

    bool isOpen() const { return m_port.isOpen(); }
    // How long ReadVBCOM waits for the input length.
    std::chrono::milliseconds waitTime() const { return m_waitTime; }
    void setWaitTime(std::chrono::milliseconds time) { m_waitTime = time; }

private:
    void trace(const QString &line) const;
    QString openText() const;
    // Waits in a local event loop until the input length is waiting, the time is up or the port
    // fails; false with the reason when the port failed.
    bool waitForInput(QString *error);

    QSerialPort m_port;
    int m_commPort = 1;
    qint64 m_inputLength = 0;
    bool m_logging = false;
    std::chrono::milliseconds m_waitTime{3000};
};
