/*
 * Gets one truck weight by the control record's scale type and then processes it. FetchWeight runs
 * GetTheWeight, which sends serial types through DoVBCom once per draft and the others to the
 * platform, demonstration or manual method, and ends with ProcessWeight. In a serial reading
 * readPort fills ScaleRawText and PleaseUseString turns it into a number, with askWeight as the
 * fallback when the text is missing or does not match. ScaleWeight carries the result between
 * these steps and each reading overwrites it, so it has to be stored or added before the next one.
 */
#include "ticketing/ScaleReading.h"

#include "platform/core/BlankSetting.h"
#include "platform/core/Prompts.h"
#include "platform/core/TypedValue.h"
#include "platform/core/WholeNumberPrompt.h"
#include "startup/ComRead.h"
#include "startup/TicketingMain.h"
#include "ticketing/core/TicketInProgress.h"
#include "ticketing/core/WeighingRules.h"

#include <limits>

namespace {
const QString ScaleInfoTitle = QStringLiteral("Scale Input Information");
const QString ManualTitle = QStringLiteral("Manual Weight Entry");
// Must not exceed the six slots of WeightAxle, which is indexed by draft.
constexpr int MaxDrafts = 6;
constexpr int TemplatePositions = 80;

const ControlValues &control() { return TicketingMain::instance().Control; }
const ProgramOptions &options() { return TicketingMain::instance().Options; }
// A reference into the shared ticket, so assigning to the call's result changes the ticket itself.
QString &weightSource() { return TicketInProgress::shared().Ticket.WeightSource; }

using TypedValue::Whole;

// Whether the weight fits the indicator's number of digits.
bool fitsDigits(int64_t weight, int32_t digits)
{
    // With 4 or 5 digits all nines still pass, with 6 to 8 they do not: 99999 fits 5 digits,
    // 999999 does not fit 6. A digit count outside 4 to 8 refuses every weight.
    switch (digits) {
    case 4: return weight <= 9999;   // below 9999.99
    case 5: return weight <= 99999;  // below 99999.99
    case 6: return weight < 999999;
    case 7: return weight < 9999999;
    case 8: return weight < 99999999;
    default: return false;
    }
}
} // namespace

void ScaleReading::FetchWeight()
{
    // The order matters: ProcessWeight starts from the ScaleWeight left here, so the multiplier is
    // applied once to the total and not to each draft.
    GetTheWeight();
    ProcessWeight();
}

void ScaleReading::GetTheWeight()
{
    // Each weighing starts as "S". The fallbacks below only change it to "M", so a single typed
    // draft marks the whole sum as typed.
    weightSource() = QStringLiteral("S");
    WeightSum = 0;
    const QString &type = control().ScaleType;
    // All six types share the serial path; "T" differs only in DoVBCom, which also shows the text
    // received.
    const bool serial = SettingIs(type, u"Y") || SettingIs(type, u"C") || SettingIs(type, u"P") || SettingIs(type, u"K") || SettingIs(type, u"X") || SettingIs(type, u"T");
    if (!serial) {
        if (SettingIs(type, u"S"))
            DoubleTexas();
        else if (SettingIs(type, u"D"))
            DemoScaleWeight();
        else
            ManualWeightEntry();
        return;
    }

    const TruckRecord &truck = TicketInProgress::shared().Truck;
    // A truck set up with 0 or fewer drafts is still weighed once.
    int drafts = truck.TruckDrafts > 1 ? truck.TruckDrafts : 1;
    // Without this limit a seventh draft would be written past the end of WeightAxle.
    if (drafts > MaxDrafts) {
        Prompts::message(QStringLiteral("Truck %1 is set up for %2 drafts; a weighing takes at most %3.\n"
                                        "The weight is the sum of the first %3 drafts.")
                             .arg(truck.TruckCode.trimmed())
                             .arg(truck.TruckDrafts)
                             .arg(MaxDrafts),
                         ScaleInfoTitle, PromptButtons::Ok, PromptIcon::Exclamation);
        drafts = MaxDrafts;
    }
    // The warm-up reading wakes the indicator; what it reads is not part of the weight, so nobody
    // is asked about it.
    if (SettingIs(options().WarmUpRead, u"Y")) {
        // Without a usable port the warm-up is skipped silently; the first draft's DoVBCom then
        // reports the port.
        if (const int port = portToRead())
            readPort(port);
    }
    // Summed in 64 bits, so six 32-bit readings cannot overflow before fitWeight judges the total.
    int64_t sum = 0;
    for (int k = 1; k <= drafts; ++k) {
        DoVBCom();
        sum += ScaleWeight;
        WeightAxle[k - 1] = ScaleWeight;
        // Asked between drafts, not after the last. Any answer but OK ends the weighing with the
        // drafts taken so far: of three drafts, 30000 and 25000 followed by Cancel give 55000.
        if (k < drafts
            && Prompts::message(QStringLiteral("Hit OK when ready for next Weight"),
                                QStringLiteral(" = Truck Ahead for Next Weight!"), PromptButtons::OkCancel)
                   != PromptAnswer::Ok)
            break;
    }
    WeightSum = fitWeight(sum);
    // ProcessWeight reads ScaleWeight, which until here holds only the last draft.
    ScaleWeight = WeightSum;
}

void ScaleReading::DoVBCom()
{
    const int port = portToRead();
    if (port != 0) {
        readPort(port);
    } else {
        const QString &chosen = TicketingMain::instance().CompPortToRead;
        Prompts::message((chosen.trimmed().isEmpty() ? QStringLiteral("No com port has been chosen for the scale.")
                                                     : QStringLiteral("\"%1\" is not a com port from 1 to 6.").arg(chosen))
                             + QStringLiteral("\nThe scale cannot be read."),
                         QStringLiteral("Cannot Read Com Port."), PromptButtons::Ok, PromptIcon::Critical);
        // Drops the text of an earlier reading, which would otherwise be taken for this one.
        ScaleRawText.clear();
    }

    // Shown before error texts are dropped below, so the reader's own error text can be seen in
    // the test read-out too.
    if (SettingIs(control().ScaleType, u"T")) {
        PromptText = QStringLiteral("Characters returned from Com Port") + ScaleRawText.left(36);
        Prompts::message(PromptText, QStringLiteral("Test Readout from ComPort"));
    }
    // The reader's own error texts are no indicator text.
    if (ComRead::isErrorText(ScaleRawText))
        ScaleRawText.clear();

    // Empty text stands for every failed reading: no port, a silent indicator or a reader error.
    // In unattended mode nothing is asked and the weight is 0.
    if (!ScaleRawText.isEmpty()) {
        PleaseUseString();
    } else if (SettingIs(options().UnattendedMode, u"Y")) {
        ScaleWeight = 0;
    } else {
        weightSource() = QStringLiteral("M");
        ScaleWeight = askWeight(QStringLiteral("Unable to read scale; please enter weight"),
                                QStringLiteral("No Characters Coming from Scale"));
    }
}

int ScaleReading::portToRead()
{
    // The platform set by DoubleTexas comes first, then a fixed port setting; otherwise the text
    // already in CompPortToRead is kept. The ticket records that text even when it names no valid
    // port.
    TicketingMain &tm = TicketingMain::instance();
    const QString &setting = tm.Control.ComPortSetting;
    if (m_platform != 0)
        tm.CompPortToRead = QString::number(m_platform);
    else if (!SettingIs(setting, u"B") && setting != QLatin1String("?"))
        tm.CompPortToRead = setting;
    // With "B" the weigh master's choice in the port list, with "?" the start-up answer, stays.
    TicketInProgress::shared().Ticket.TicketComPort = tm.CompPortToRead;
    // Valid ports start at 1, so 0 is free to mean that there is none.
    return PortNumber(tm.CompPortToRead).value_or(0);
}

void ScaleReading::readPort(int port)
{
    // For port 2 and an input length of 20 the string begins with "2 20 " and goes on with that
    // port's settings.
    ComInitString = QString::number(port) + QLatin1Char(' ') + QString::number(control().ComInputLen)
                    + QLatin1Char(' ') + control().ComSettings(port);
    // The reader lives for one reading and is closed at its end, so the port is not held while the
    // weigh master is asked to move the truck for the next draft.
    ComRead reader;
    reader.setWaitTime(SerialWait);
    reader.InitVBCOM(ComInitString);
    ScaleRawText.clear();
    reader.ReadVBCOM(ScaleRawText);
    reader.CloseVBCOM();
}

std::optional<int> ScaleReading::PortNumber(const QString &port)
{
    // "ComPort 2" loses its first 7 characters, and the remaining " 2" is trimmed to give 2; plain
    // "3" gives 3. "0", "7" and an empty text give no port.
    QString number = port.trimmed();
    if (number.startsWith(QLatin1String("ComPort"), Qt::CaseInsensitive))
        number = number.mid(7).trimmed();
    bool ok = false;
    const int n = number.toInt(&ok);
    return ok && n >= 1 && n <= 6 ? std::optional<int>(n) : std::nullopt;
}

void ScaleReading::PleaseUseString()
{
    // Cleared here as well as in matchTemplateAt, which is not called when the template is empty
    // or its first character does not occur in the text.
    InputText.clear();
    TemplateMatchCount = 0;
    const QString &scaleTemplate = control().ScaleTemplate;
    bool matched = false;
    // An indicator that sends all the time may be caught in the middle of a message: every place
    // the template's first character stands is tried in turn.
    if (!scaleTemplate.isEmpty()) {
        const QChar first = scaleTemplate.front();
        // Stops at the first place that fits, so InputText and TemplateMatchCount stay those of
        // the successful try.
        for (qsizetype p = ScaleRawText.indexOf(first, 0, Qt::CaseInsensitive); p >= 0 && !matched;
             p = ScaleRawText.indexOf(first, p + 1, Qt::CaseInsensitive))
            matched = matchTemplateAt(p);
    }
    if (matched) {
        // Reading the number without a test is sound because matchTemplateAt returns true only
        // when InputText is a whole number.
        ScaleWeight = fitWeight(*Whole(InputText));
        return;
    }
    weightSource() = QStringLiteral("M");
    ScaleWeight = askWeight(QStringLiteral("Unable to get weight from scale; please enter weight"),
                            QStringLiteral("Bad Characters from Scale!!"));
}

bool ScaleReading::matchTemplateAt(qsizetype from)
{
    // Each try starts afresh, or characters collected at an earlier place would stand in front of
    // this weight.
    InputText.clear();
    TemplateMatchCount = 0;
    const QString &scaleTemplate = control().ScaleTemplate;
    // Always 80 positions: positions past the end of both template and text count as matches,
    // which is what the sites' minimum match counts are set for.
    for (int i = 0; i < TemplatePositions; ++i) {
        const qsizetype at = from + i;
        const QString t = i < scaleTemplate.size() ? QString(scaleTemplate[i]) : QString();
        const QString c = at < ScaleRawText.size() ? QString(ScaleRawText[at]) : QString();
        // A slash of either kind takes whatever character stands there into the weight and does
        // not count as a match; "^" and ">" match a blank as well as themselves. Template "W/////"
        // on text "W23500" collects 23500 and counts 75 matches: the W and the 74 positions past
        // both ends. Two extra characters after the weight lower that to 73.
        if (t == QLatin1String("/") || t == QLatin1String("\\"))
            InputText += c;
        else if (t.compare(c, Qt::CaseInsensitive) == 0)
            ++TemplateMatchCount;
        else if ((t == QLatin1String("^") || t == QLatin1String(">")) && c == QLatin1String(" "))
            ++TemplateMatchCount;
    }
    // A text cut off before the template's end is part of a message, not a message.
    const bool whole = ScaleRawText.size() - from >= scaleTemplate.size();
    return whole && TemplateMatchCount >= control().TemplateMinMatch && Whole(InputText).has_value();
}

void ScaleReading::DoubleTexas()
{
    WeightAxle.fill(0);
    // Makes portToRead choose port 1, then 2, whatever the port setting says. It has to return to
    // 0 afterwards, or later serial readings would stay on platform 2.
    m_platform = 1;
    DoVBCom();
    WeightAxle[0] = ScaleWeight;
    m_platform = 2;
    DoVBCom();
    WeightAxle[1] = ScaleWeight;
    m_platform = 0;
    // One reading is widened first so that the addition itself is done in 64 bits.
    ScaleWeight = fitWeight(int64_t(WeightAxle[0]) + WeightAxle[1]);
    WeightSum = ScaleWeight;
}

// Sets only ScaleWeight; WeightSum stays 0 from GetTheWeight until ProcessWeight copies the
// weight. The source remains "S".
void ScaleReading::DemoScaleWeight() { ScaleWeight = GettingGross ? 79540 : 23500; }

void ScaleReading::ManualWeightEntry()
{
    ScaleWeight = 0;
    WeightSum = 0;
    if (SettingIs(options().ManualWeighMessage, u"Y"))
        Prompts::message(QStringLiteral("Ready to  Do Manual Weigh Process "));
    // Stays "M" even when the entry is cancelled and the weight is 0.
    weightSource() = QStringLiteral("M");
    if (GettingGross) {
        ScaleWeight = askWeight(QStringLiteral("Enter Gross Weight from Scale "), ManualTitle);
    } else {
        // The stored tare is offered when it is whole pounds.
        const std::optional<int32_t> tare = TypedValue::Pounds(TicketInProgress::shared().Truck.TruckTare);
        ScaleWeight = askWeight(QStringLiteral("Enter Weight from Scale"), ManualTitle,
                                tare ? QString::number(*tare) : QString());
    }
    WeightSum = ScaleWeight;
}

void ScaleReading::ProcessWeight()
{
    // The multiplier comes first, so both checks judge the multiplied weight: 2350 with multiplier
    // 10 is 23500, which passes a graduation of 20, while 23510 would not. The result goes back
    // into ScaleWeight, so a second call would multiply again.
    const ControlValues &k = control();
    WeightSum = ScaleWeight;
    if (SettingIs(k.WeightMultiplierOn, u"Y"))
        WeightSum = fitWeight(int64_t(k.WeightMultiplier) * ScaleWeight);
    const bool checks = !SettingIs(k.ScaleType, u"N") && SettingIs(k.CalibrationCheck, u"Y");
    // A graduation of 0 cannot be checked.
    if (checks && k.ScaleGraduation != 0 && int64_t(WeightSum) % k.ScaleGraduation != 0) {
        Prompts::message(QStringLiteral("Improper Calibration for WEIGHT!!!"), QStringLiteral("Scale Input Information!!"));
        WeightSum = 0;
    }
    // Unlike the graduation check, which sets the weight to 0, this one only tells the weigh
    // master and keeps the weight.
    if (checks && !fitsDigits(WeightSum, k.WeightDigits))
        Prompts::message(QStringLiteral("Invalid # of digits for Weight!!"), ScaleInfoTitle);
    ScaleWeight = WeightSum;
}

int32_t ScaleReading::askWeight(const QString &prompt, const QString &title, const QString &defaultText)
{
    const auto answer = WholeNumberPrompt::ask(
        prompt, title, defaultText, [](const QString &text, std::optional<int64_t> weight) {
            // A weight the ticket cannot keep is refused here, where it is typed.
            const QString why =
                TypedValue::Refusal({TypedValue::Kind::Weight, 0, WeighingRules::TicketWeightDigits}, text);
            // An empty text accepts the entry; any other text is the reason shown for refusing it.
            if (weight && why.isEmpty())
                return QString();
            return QStringLiteral("\"%1\" %2.\nType the weight as a whole number, for example 23500.")
                .arg(text, TypedValue::Pounds(text) ? why : QStringLiteral("is not a weight in whole pounds"));
        });
    // Cancel gives 0, which the caller cannot tell from a typed 0.
    return answer ? fitWeight(answer->number) : 0;
}

int32_t ScaleReading::fitWeight(int64_t weight)
{
    // Tested before the cast, since narrowing a larger value would silently yield a different
    // weight.
    if (weight >= std::numeric_limits<int32_t>::min() && weight <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(weight);
    Prompts::message(QStringLiteral("The weight %1 lb is beyond the weights the program can keep "
                                    "(up to 2147483647 lb).\nThe weight is 0.")
                         .arg(weight),
                     ScaleInfoTitle, PromptButtons::Ok, PromptIcon::Exclamation);
    return 0;
}
