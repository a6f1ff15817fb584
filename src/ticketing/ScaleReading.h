#pragma once
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

// One truck weight for a weighing, in whole pounds: from the scale indicator over a serial port
// (one to six drafts summed), from two scale platforms (ports 1 and 2), from the demonstration
// weights or typed by the weigh master, as the control record's scale type says; then processed
// (multiplier, graduation and digit-count checks).
//
// The ticketing window keeps one ScaleReading. Before a weighing it sets GettingGross; it then
// calls FetchWeight and takes ScaleWeight (the processed weight) and, from the ticket in
// progress, WeightSource ("S" scale, "M" typed) and TicketComPort. WeightAxle keeps the draft or
// platform readings for the ticket.
//
// What a reading reads: the control values and program options of TicketingMain, the truck of
// the ticket in progress (drafts and stored tare) and the port to read, TicketingMain's
// CompPortToRead. With port setting "B" the window sets CompPortToRead to the text of the chosen
// port-list entry ("ComPort 2"); with "?" it holds the start-up answer; otherwise the reading sets
// it to the control record's port number. Every question goes through Prompts.
//
// A serial reading waits up to SerialWait for the indicator inside a local event loop, so the
// window's events keep running; the ticketing window takes no input meanwhile.
class ScaleReading {
public:
    // The weighing's weight: GetTheWeight, then ProcessWeight. ScaleWeight and WeightSum hold
    // the result.
    void FetchWeight();
    // One weight by scale type into ScaleWeight; no processing.
    void GetTheWeight();
    // One serial reading of the chosen port into ScaleWeight.
    void DoVBCom();
    // The weight in ScaleRawText by the control record's template, into ScaleWeight; asks the
    // weigh master when the text does not match.
    void PleaseUseString();
    // Platforms on ports 1 and 2, read one after the other and added.
    void DoubleTexas();
    // 79540 lb while the gross is taken, else 23500 lb.
    void DemoScaleWeight();
    // The weight typed by the weigh master.
    void ManualWeightEntry();
    // Multiplier, graduation check and digit-count check: ScaleWeight into WeightSum and back.
    void ProcessWeight();

    // The port number of a port text: "ComPort k" (a port-list entry) or "k", k from 1 to 6.
    static std::optional<int> PortNumber(const QString &port);

    // Set by the window: the weighing being made takes the gross.
    bool GettingGross = false;

    int32_t ScaleWeight = 0;              // one reading; after FetchWeight the processed weight
    int32_t WeightSum = 0;                // the draft sum; after ProcessWeight the processed weight
    std::array<int32_t, 6> WeightAxle{};  // each draft's reading; slots 0 and 1: the two platforms
    QString ScaleRawText;                 // the text read from the indicator
    QString InputText;                    // the characters the template takes as the weight
    int32_t TemplateMatchCount = 0;       // template positions matched in the text
    QString ComInitString;                // "port inputLength settings" given to the serial reader
    QString PromptText;                   // the test read-out message

    // How long one serial reading waits for the indicator's message.
    std::chrono::milliseconds SerialWait{3000};

private:
    // The port of the next serial reading, 0 when none can be read; sets CompPortToRead and
    // TicketComPort.
    int portToRead();
    // Opens, reads and closes `port`: ScaleRawText is what the reader returned, its error texts
    // included.
    void readPort(int port);
    // Whether the template taken from text position `from` (0-based) gives a weight; sets
    // InputText and TemplateMatchCount.
    bool matchTemplateAt(qsizetype from);
    // Asks for a typed weight until a whole number is typed; Cancel gives 0.
    int32_t askWeight(const QString &prompt, const QString &title, const QString &defaultText = QString());
    // The weight when it fits 32 bits; otherwise the weigh master is told and it is 0.
    static int32_t fitWeight(int64_t weight);

    int m_platform = 0;   // the platform DoubleTexas is reading, 0 otherwise
};
