/*
 * Checks how SerialSettings::parse turns text of the form baud, parity, data bits and stop bits
 * into QSerialPort values. Good texts must give all four values; bad ones must give no result and
 * an error that quotes both the part at fault and the whole text.
 */
#include "startup/SerialSettings.h"

#include <gtest/gtest.h>

TEST(SerialSettings, ReadsTheForms)
{
    struct Case {
        const char *text;
        qint32 baud;
        QSerialPort::Parity parity;
        QSerialPort::DataBits bits;
        QSerialPort::StopBits stop;
    };
    // Together the rows use each parity letter, data bits from 5 to 8 and the three stop bit
    // values. The o and s rows show that small letters count too.
    const Case cases[] = {
        {"9600,N,8,1", 9600, QSerialPort::NoParity, QSerialPort::Data8, QSerialPort::OneStop},
        {"1200,E,7,2", 1200, QSerialPort::EvenParity, QSerialPort::Data7, QSerialPort::TwoStop},
        {"2400,o,7,1", 2400, QSerialPort::OddParity, QSerialPort::Data7, QSerialPort::OneStop},
        {"19200,M,6,1.5", 19200, QSerialPort::MarkParity, QSerialPort::Data6, QSerialPort::OneAndHalfStop},
        {"14400,s,5,1", 14400, QSerialPort::SpaceParity, QSerialPort::Data5, QSerialPort::OneStop},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        const auto s = SerialSettings::parse(QString::fromLatin1(c.text), &error);
        // Fatal, since s is dereferenced below.
        ASSERT_TRUE(s.has_value()) << error.toStdString();
        EXPECT_EQ(s->baudRate, c.baud);
        EXPECT_EQ(s->parity, c.parity);
        EXPECT_EQ(s->dataBits, c.bits);
        EXPECT_EQ(s->stopBits, c.stop);
    }
}

TEST(SerialSettings, NamesTheBadPart)
{
    // The number of parts is checked before their values: "9600,N,8" is blamed on the commas,
    // while "9600,N,8," has four parts and is blamed on its empty stop bits.
    const struct {
        const char *text;
        const char *named;
    } cases[] = {
        {"9600,N,8", "separated by commas"},
        {"9600,N,8,1,X", "separated by commas"},
        {"", "separated by commas"},
        {"fast,N,8,1", "baud rate \"fast\""},
        {"0,N,8,1", "baud rate \"0\""},
        {"9600,Q,8,1", "parity \"Q\""},
        {"9600,,8,1", "parity \"\""},
        {"9600,N,4,1", "data bits \"4\""},
        {"9600,N,9,1", "data bits \"9\""},
        {"9600,N,8,3", "stop bits \"3\""},
        {"9600,N,8,", "stop bits \"\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        EXPECT_FALSE(SerialSettings::parse(QString::fromLatin1(c.text), &error).has_value());
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.named))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.text))));
    }
}
