/*
 * Checks how a truck's weight is obtained and corrected, from the raw indicator text to the stored
 * weight, its source and the messages shown. The fixture puts the shared program state into a
 * known setup and maps a simulated indicator to port 1. A test then queues prompt answers, calls
 * FetchWeight, and compares the weight, the prompts and the ticket fields. The template and
 * processing tests skip the port and call one stage directly on a preset text or weight. The
 * settings and the ticket live in shared objects, so they are reset before and after a fixture
 * test.
 */
#include "ticketing/ScaleReading.h"

#include "grid/GridShared.h"
#include "platform/SettingsStore.h"
#include "startup/DemoPlant.h"
#include "startup/TicketingMain.h"
#include "support/FakeIndicator.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "ticketing/core/TicketInProgress.h"

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace {

// The hex escape ends at G because G is no hex digit. A letter from A to F in that place would be
// read as part of the escape and change the first byte.
const QByteArray Frame = "\x02G 12340 LB\r"; // 12 characters

// Padding to 5 places keeps the frame at 12 characters for a short weight: 8000 becomes " 8000". A
// weight of six digits would not be cut; it would lengthen the frame and no longer line up with
// the five slashes of the template.
QByteArray frameOf(int weight) { return "\x02G " + QByteArray::number(weight).rightJustified(5, ' ') + " LB\r"; }

// A scripted prompt as the test expects it: text and title.
struct Seen {
    QString text;
    QString title;
    friend bool operator==(const Seen &, const Seen &) = default;
};
// GoogleTest finds this by argument lookup in the namespace of Seen, so a failed comparison prints
// the prompt texts instead of raw bytes.
void PrintTo(const Seen &s, std::ostream *os) { *os << '"' << s.text.toStdString() << "\" / \"" << s.title.toStdString() << '"'; }

// Keeps the order in which the prompts came up. Buttons and default text are left out, so tests
// that care about those read prompts.seen() themselves.
QList<Seen> seenOf(const ScriptedPrompts &prompts)
{
    QList<Seen> out;
    for (const PromptRequest &r : prompts.seen())
        out.append({r.text, r.title});
    return out;
}

// The first two both lead to a typed weight but differ in cause: characters came and the template
// found no weight in them, or nothing but blanks, or nothing at all, came. The texts are compared
// exactly, odd spacing included.
const Seen badCharacters{"Unable to get weight from scale; please enter weight", "Bad Characters from Scale!!"};
const Seen noCharacters{"Unable to read scale; please enter weight", "No Characters Coming from Scale"};
const Seen nextDraft{"Hit OK when ready for next Weight", " = Truck Ahead for Next Weight!"};
const Seen badCalibration{"Improper Calibration for WEIGHT!!!", "Scale Input Information!!"};
const Seen badDigits{"Invalid # of digits for Weight!!", "Scale Input Information"};

class ScaleReadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before the settings below, which it would otherwise wipe.
        reset();
        ASSERT_TRUE(scale.ok());
        scale.mapAs(1);
        k.ScaleType = "Y";
        k.ComPortSetting = "1";
        // Two whole frames of 12 characters. A read that begins inside a frame therefore still
        // holds one complete frame: starting at the sixth character gives 7 left over, then 12
        // whole, then 5.
        k.ComInputLen = 24;
        k.K231 = k.K232 = k.K233 = "9600,N,8,1";
        // Ten positions, laid against "G 12340 LB": the five slashes fall on the digits and the
        // two > on the blanks around them.
        k.ScaleTemplate = "G>/////>LB";
        k.TemplateMinMatch = 4;
        k.CalibrationCheck = "N";
        k.WeightDigits = 6;
        k.ScaleGraduation = 20;
        reading.SerialWait = 300ms;
    }
    // The state outlives the fixture object, so leftovers would reach whichever test runs next in
    // the same process.
    void TearDown() override { reset(); }
    static void reset()
    {
        TicketingMain::reset();
        GridShared::instance().reset();
        TicketInProgress::shared().Reset();
    }
    static QString source() { return TicketInProgress::shared().Ticket.WeightSource; }
    // A weighing that asks nothing and only tells: its weight, its messages, weight source "S".
    void expectScaleWeight(int weight, const QList<Seen> &told)
    {
        ScriptedPrompts prompts;
        prompts.acceptAllMessages();
        reading.FetchWeight();
        EXPECT_EQ(reading.ScaleWeight, weight);
        EXPECT_EQ(seenOf(prompts), told);
        EXPECT_EQ(source(), "S");
    }

    // These references are bound when the fixture is built, before SetUp calls reset(). They rely
    // on the resets clearing the shared objects in place; a reset that replaced an object would
    // leave them dangling.
    ControlValues &k = TicketingMain::instance().Control;
    ProgramOptions &o = TicketingMain::instance().Options;
    TruckRecord &truck = TicketInProgress::shared().Truck;
    ScaleReading reading;
    FakeIndicator scale;   // the indicator on port 1; it sends nothing until a test says so
};

// Passes every prompt on to the script, after running `onPrompt` for it.
class PromptHook : public PromptAnswerer {
public:
    // The script must be built first and outlive the hook, since it is held by reference and made
    // the answerer again when the hook is destroyed. Declaring the hook after the script in the
    // same scope gives that order.
    PromptHook(ScriptedPrompts &script, std::function<void(const PromptRequest &)> onPrompt)
        : m_script(script), m_onPrompt(std::move(onPrompt))
    {
        Prompts::setAnswerer(this);
    }
    ~PromptHook() override { Prompts::setAnswerer(&m_script); }
    PromptReply answer(const PromptRequest &request) override
    {
        // The hook runs before the answer is returned, so a changed indicator is already sending
        // when the code that asked goes on to its next reading.
        m_onPrompt(request);
        return m_script.answer(request);
    }

private:
    ScriptedPrompts &m_script;
    std::function<void(const PromptRequest &)> m_onPrompt;
};

} // namespace

// ---- The template ----

TEST_F(ScaleReadingTest, TemplateFindsTheWeightOrTheWeighMasterIsAsked)
{
    // The minimum match is inclusive: a text that scores 75 passes at 75 and fails at 76. A failed
    // attempt at one G does not end the search, so "G 12" cut short is passed over for the whole
    // "G 12340 LB" behind it. The tail "340 LB" is not taken as 340, as no G stands before it.
    const struct {
        const char *name;
        const char *scaleTemplate;
        int minMatch;
        QByteArray text;
        int weight;          // the weight taken from the text; -1: the weigh master is asked
        int matches = -1;    // the match count of the accepted text, when checked
    } cases[] = {
        {"worked example", "G>/////>LB", 4, "XG 12340 LB", 12340, 75},
        {"case is ignored", "G>/////>LB", 4, "xg 12340 lb", 12340, 75},
        {"blanks around the digits", "G>/////>LB", 4, "G   120 LB", 120},
        {"enough matches", "G>/////>LB", 75, "XG 12340 LB", 12340, 75},
        {"too few matches", "G>/////>LB", 76, "XG 12340 LB", -1},
        {"no template character", "G>/////>LB", 4, "12340 LB", -1},
        {"text ends inside the template", "G>/////>LB", 4, "340 LB\r\x02G 12", -1},
        {"text ends right after the digits", "G>/////>LB", 4, "\x02G 12340", -1},
        {"digits that are no number", "G>/////>LB", 4, "XG 12A40 LB", -1},
        {"no digits at all", "G>/////>LB", 4, "G      LB", -1},
        {"a cut message, then a whole one", "G>/////>LB", 4, "G 12\r\x02G 12340 LB\r", 12340},
        {"the G of KG comes first", "G>/////>KG", 4, "0 KG\r\x02G 12340 KG\r\x02G ", 12340},
        {"empty template", "", 0, "G 12340 LB", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // PleaseUseString is called without FetchWeight here, so the source is preset. A weight
        // found in the text must leave "S" standing, while a typed one must turn it into "M".
        TicketInProgress::shared().Ticket.WeightSource = "S";
        k.ScaleTemplate = QString::fromLatin1(c.scaleTemplate);
        k.TemplateMinMatch = c.minMatch;
        // Filling the raw text by hand leaves the port out, so a failure here points to the
        // template search alone.
        reading.ScaleRawText = QString::fromLatin1(c.text);
        ScriptedPrompts prompts;
        if (c.weight < 0)
            prompts.type("15020");
        reading.PleaseUseString();
        if (c.weight >= 0) {
            EXPECT_EQ(reading.ScaleWeight, c.weight);
            EXPECT_EQ(source(), "S");
            if (c.matches >= 0)
                EXPECT_EQ(reading.TemplateMatchCount, c.matches);
        } else {
            EXPECT_EQ(seenOf(prompts), QList<Seen>{badCharacters});
            EXPECT_EQ(prompts.seen().value(0).defaultText, "");
            EXPECT_EQ(reading.ScaleWeight, 15020);
            EXPECT_EQ(source(), "M") << "a typed weight is no scale weight";
        }
    }
}

// ---- Readings through the serial port ----

TEST_F(ScaleReadingTest, IndicatorTextsReadEndToEnd)
{
    const struct {
        const char *name;
        QByteArray frame;       // empty: the indicator sends nothing
        // With offset 5 the stream opens with "340 LB", and with offset 7 on the KG frame it opens
        // with "0 KG", whose G precedes the real one. Sending 4 bytes at a time also splits the
        // weight over several arrivals.
        int chunk, offset;      // bytes per send (-1 whole frames) and where in the frame sending starts
        const char *scaleTemplate;
        int weight;
        QList<Seen> asked;      // the weigh master's prompts, each answered with 15020
    } cases[] = {
        {"exact frames", Frame, -1, 0, "G>/////>LB", 12340, {}},
        {"lower case", "\x02g 12340 lb\r", -1, 0, "G>/////>LB", 12340, {}},
        {"stream joined in the middle of a frame", Frame, 4, 5, "G>/////>LB", 12340, {}},
        {"first G is the one of KG", "\x02G 12340 KG\r", 4, 7, "G>/////>KG", 12340, {}},
        {"frame without the G", "\x02  12340 LB\r", -1, 0, "G>/////>LB", 15020, {badCharacters}},
        {"blanks only", "            ", -1, 0, "G>/////>LB", 15020, {noCharacters}},
        {"nothing comes", "", -1, 0, "G>/////>LB", 15020, {noCharacters}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Silences the previous case first; its frames would otherwise still be arriving when a
        // case expects nothing to come.
        scale.stop();
        if (!c.frame.isEmpty())
            scale.sendContinuously(c.frame, 5, c.chunk, c.offset);
        k.ScaleTemplate = QString::fromLatin1(c.scaleTemplate);
        ScriptedPrompts prompts;
        for (qsizetype i = 0; i < c.asked.size(); ++i)
            prompts.type("15020");
        reading.FetchWeight();
        EXPECT_EQ(seenOf(prompts), c.asked);
        EXPECT_EQ(reading.ScaleWeight, c.weight);
        // A single reading fills the first axle and the sum with the same figure, also when the
        // weight was typed.
        EXPECT_EQ(reading.WeightSum, c.weight);
        EXPECT_EQ(reading.WeightAxle[0], c.weight);
        EXPECT_EQ(source(), c.asked.isEmpty() ? "S" : "M");
        // The port, the input length of 24 and the line settings from SetUp, joined by blanks.
        EXPECT_EQ(reading.ComInitString, "1 24 9600,N,8,1");
        EXPECT_EQ(TicketInProgress::shared().Ticket.TicketComPort, "1");
    }
}

TEST_F(ScaleReadingTest, UnattendedSiteTakesZeroWhenNothingComes)
{
    o.UnattendedMode = "y";
    ScriptedPrompts prompts; // nobody is asked
    // A leftover value that the reading must overwrite. Without it, the 0 expected below could
    // simply be the starting value.
    reading.ScaleWeight = 999;
    reading.FetchWeight();
    EXPECT_EQ(reading.ScaleWeight, 0);
    EXPECT_EQ(source(), "S");
}

TEST_F(ScaleReadingTest, PortThatDoesNotOpenCountsAsNoText)
{
    TempFolder folder;
    // Points port 1 at a name that is not created in the temporary folder, so opening it must
    // fail.
    SettingsStore::save(SettingsStore::executableName(), "ComPorts", "1", folder.file("ttyGONE"));
    ScriptedPrompts prompts;
    // Two messages are confirmed, the failed opening and the port that cannot be read, before the
    // weight is asked for. The answers must be queued in that order.
    prompts.ok().ok().type("30000");
    reading.FetchWeight();
    const QList<Seen> seen = seenOf(prompts);
    // Stops the test here if the count is wrong, because the lines below index the list directly.
    ASSERT_EQ(seen.size(), 3);
    EXPECT_TRUE(seen[0].text.startsWith("Error in Sub InitVBCOM.")) << seen[0].text.toStdString();
    EXPECT_TRUE(seen[0].text.contains(folder.file("ttyGONE")));
    EXPECT_EQ(seen[1], (Seen{"Com Port 1 has not been successfully opened yet.", "Cannot Read Com Port."}));
    EXPECT_EQ(seen[2], noCharacters);
    EXPECT_EQ(reading.ScaleWeight, 30000);
    EXPECT_EQ(source(), "M");
}

TEST_F(ScaleReadingTest, EveryIndicatorTypeUsesTheTemplate)
{
    scale.sendContinuously(Frame, 5);
    for (const char *type : {"Y", "y", "C", "P", "K", "X"}) {
        SCOPED_TRACE(type);
        k.ScaleType = QString::fromLatin1(type);
        ScriptedPrompts prompts;
        // The cases share one expected weight, so without this a type that read nothing would pass
        // on the previous result.
        reading.ScaleWeight = 0;
        reading.FetchWeight();
        EXPECT_EQ(reading.ScaleWeight, 12340);
    }
}

TEST_F(ScaleReadingTest, TestTypeShowsWhatTheIndicatorSent)
{
    scale.sendContinuously(Frame, 5);
    k.ScaleType = "T";
    k.ComInputLen = 40;
    ScriptedPrompts prompts;
    prompts.ok();
    reading.FetchWeight();
    EXPECT_EQ(reading.ScaleWeight, 12340);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Test Readout from ComPort");
    // Three frames of 12 characters make the 36 shown, although 40 are set as the input length.
    // The comparison expects the text to begin at the start of a frame. The readout is extra: the
    // weight is still taken from the same text.
    EXPECT_EQ(prompts.seen()[0].text, "Characters returned from Com Port" + QString::fromLatin1((Frame + Frame + Frame).left(36)));
    EXPECT_EQ(reading.PromptText, prompts.seen()[0].text);
}

TEST_F(ScaleReadingTest, TheChosenPortIsRead)
{
    FakeIndicator one, two, three;
    ASSERT_TRUE(one.ok() && two.ok() && three.ok());
    // Takes port 1 over from the fixture's own indicator, which stays silent in this test.
    one.mapAs(1);
    two.mapAs(2);
    three.mapAs(3);
    one.sendContinuously(frameOf(11120), 5);
    two.sendContinuously(frameOf(22240), 5);
    three.sendContinuously(frameOf(33360), 5);
    const struct {
        const char *name;
        // A number in the control record replaces the chosen port, while "B" and "?" leave the
        // choice to what was picked earlier. A choice still empty or still showing the list's
        // caption names no port, and 7 lies outside the range of 1 to 6.
        const char *setting, *chosen;  // the control record's port and the port chosen before the reading
        int weight;                     // -1: no port, the weigh master is told and asked
        const char *portAfter;
    } cases[] = {
        {"the control record's port", "3", "", 33360, "3"},
        {"the port list's entry", "B", "ComPort 2", 22240, "ComPort 2"},
        {"the port list in small letters", "b", "comport 3", 33360, "comport 3"},
        {"the start-up answer", "?", "2", 22240, "2"},
        {"port list not chosen yet", "B", "Select Scale to Read", -1, "Select Scale to Read"},
        {"start-up question cancelled", "?", "", -1, ""},
        {"a port beyond six", "7", "", -1, "7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        k.ComPortSetting = QString::fromLatin1(c.setting);
        TicketingMain::instance().CompPortToRead = QString::fromLatin1(c.chosen);
        ScriptedPrompts prompts;
        // Without a usable port there is one message to confirm and then the question for the
        // weight.
        if (c.weight < 0)
            prompts.ok().type("15020");
        reading.FetchWeight();
        // The text is kept as it was chosen, "comport 3" and not "3", and the ticket carries the
        // same text, even where it names no readable port.
        EXPECT_EQ(TicketingMain::instance().CompPortToRead, c.portAfter);
        EXPECT_EQ(TicketInProgress::shared().Ticket.TicketComPort, c.portAfter);
        if (c.weight >= 0) {
            EXPECT_EQ(reading.ScaleWeight, c.weight);
        } else {
            ASSERT_EQ(prompts.seen().size(), 2);
            EXPECT_EQ(prompts.seen()[0].title, "Cannot Read Com Port.");
            EXPECT_TRUE(prompts.seen()[0].text.endsWith("\nThe scale cannot be read.")) << prompts.seen()[0].text.toStdString();
            EXPECT_EQ(seenOf(prompts)[1], noCharacters);
            EXPECT_EQ(reading.ScaleWeight, 15020);
        }
    }
}

TEST_F(ScaleReadingTest, TwoPlatformsAreReadFromPortsOneAndTwoAndAdded)
{
    FakeIndicator front, back;
    ASSERT_TRUE(front.ok() && back.ok());
    front.mapAs(1);
    back.mapAs(2);
    front.sendContinuously(frameOf(11120), 5);
    back.sendContinuously(frameOf(22240), 5);
    k.ScaleType = "S";
    k.ComPortSetting = "B";
    // A different port is chosen on purpose: type "S" ignores it, reads ports 1 and 2, and leaves
    // "2", the second of them, as the port on record.
    TicketingMain::instance().CompPortToRead = "ComPort 3";
    // Nonzero markers show that the four unused axles are cleared here. Reading by drafts differs:
    // there the axles not reached keep their old values.
    reading.WeightAxle = {1, 2, 3, 4, 5, 6};
    ScriptedPrompts prompts;
    reading.FetchWeight();
    EXPECT_EQ(reading.ScaleWeight, 33360);
    EXPECT_EQ(reading.WeightSum, 33360);
    EXPECT_EQ(reading.WeightAxle, (std::array<int32_t, 6>{11120, 22240, 0, 0, 0, 0}));
    EXPECT_EQ(TicketingMain::instance().CompPortToRead, "2");
    EXPECT_EQ(TicketInProgress::shared().Ticket.TicketComPort, "2");
    EXPECT_EQ(source(), "S");
}

TEST_F(ScaleReadingTest, DraftsAreReadOneAfterTheOtherAndAdded)
{
    const QList<int> draftWeights = {10000, 12340, 8000};
    // A message comes between two drafts, so three drafts need two answers: 10000 + 12340 + 8000 =
    // 30340. Cancel ends the weighing with the sum so far. Zero drafts counts as one.
    const struct {
        const char *name;
        int drafts;
        QList<PromptAnswer> answers;  // to the next-draft messages
        int weight;
        std::array<int32_t, 6> axles;
    } cases[] = {
        {"three drafts", 3, {PromptAnswer::Ok, PromptAnswer::Ok}, 30340, {10000, 12340, 8000, 4, 5, 6}},
        {"cancel after the first", 3, {PromptAnswer::Cancel}, 10000, {10000, 2, 3, 4, 5, 6}},
        {"no drafts set", 0, {}, 10000, {10000, 2, 3, 4, 5, 6}},
        {"one draft", 1, {}, 10000, {10000, 2, 3, 4, 5, 6}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        truck.TruckDrafts = c.drafts;
        reading.WeightAxle = {1, 2, 3, 4, 5, 6};
        // Index of the weight now on the scale. The hook raises it at each message, so a case may
        // bring up at most two messages before the index leaves the list of three weights.
        int draft = 0;
        scale.sendContinuously(frameOf(draftWeights[0]), 5);
        ScriptedPrompts prompts;
        for (PromptAnswer a : c.answers)
            prompts.answer(a);
        // The next truck part drives on while the message is up.
        PromptHook hook(prompts, [&](const PromptRequest &) { scale.sendContinuously(frameOf(draftWeights[++draft]), 5); });
        reading.FetchWeight();
        EXPECT_EQ(seenOf(prompts), QList<Seen>(c.answers.size(), nextDraft));
        // Cancel must be on offer, since it is the way to stop before the last draft. A case
        // without messages compares Ok with Ok and checks nothing.
        EXPECT_EQ(prompts.seen().isEmpty() ? PromptButtons::Ok : prompts.seen()[0].buttons,
                  c.answers.isEmpty() ? PromptButtons::Ok : PromptButtons::OkCancel);
        EXPECT_EQ(reading.ScaleWeight, c.weight);
        EXPECT_EQ(reading.WeightAxle, c.axles);
    }
}

TEST_F(ScaleReadingTest, MoreThanSixDraftsAreReadAsSixAndTheWeighMasterIsTold)
{
    scale.sendContinuously(Frame, 5);
    truck.TruckCode = "T17";
    truck.TruckDrafts = 8;
    ScriptedPrompts prompts;
    prompts.acceptAllMessages();
    reading.FetchWeight();
    // One notice about the limit, then five messages between six readings.
    ASSERT_EQ(prompts.seen().size(), 6);
    EXPECT_EQ(prompts.seen()[0].text, "Truck T17 is set up for 8 drafts; a weighing takes at most 6.\n"
                                      "The weight is the sum of the first 6 drafts.");
    // The notice comes first, so it is skipped here and the five messages after it are compared.
    EXPECT_EQ(seenOf(prompts).mid(1), QList<Seen>(5, nextDraft));
    EXPECT_EQ(reading.ScaleWeight, 6 * 12340);
    EXPECT_EQ(reading.WeightAxle, (std::array<int32_t, 6>{12340, 12340, 12340, 12340, 12340, 12340}));
}

TEST_F(ScaleReadingTest, WarmUpReadingIsMadeAndNotCounted)
{
    o.WarmUpRead = "Y";
    scale.sendContinuously(frameOf(40000), 5);
    {
        ScriptedPrompts prompts;
        reading.FetchWeight();
        // Counting the warm-up reading would have given 80000.
        EXPECT_EQ(reading.ScaleWeight, 40000) << "the warm-up reading is not added";
    }
    // On a port that does not open, the warm-up reading reports the port and asks for no weight.
    TempFolder folder;
    SettingsStore::save(SettingsStore::executableName(), "ComPorts", "1", folder.file("ttyGONE"));
    ScriptedPrompts prompts;
    // Both readings report the dead port with two messages, which makes four to confirm. The
    // weight is asked for once, by the reading that counts.
    prompts.ok().ok().ok().ok().type("25000");
    reading.FetchWeight();
    const QList<Seen> seen = seenOf(prompts);
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(seen[1].title, "Cannot Read Com Port.");
    EXPECT_EQ(seen[3].title, "Cannot Read Com Port.");
    EXPECT_EQ(seen[4], noCharacters);
    EXPECT_EQ(reading.ScaleWeight, 25000);
}

TEST_F(ScaleReadingTest, ChecksOnAnIndicatorWeight)
{
    k.CalibrationCheck = "Y";
    // The two checks act differently. 12350 leaves 10 when divided by 20, so the weight becomes 0.
    // 12340 is 617 x 20 but has five digits where four are allowed; that is told and the weight
    // stays.
    const struct {
        int sent, graduation, digits;
        int weight;
        QList<Seen> told;
    } cases[] = {
        {12340, 20, 6, 12340, {}},
        {12350, 20, 6, 0, {badCalibration}},
        {12340, 20, 4, 12340, {badDigits}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sent);
        scale.sendContinuously(frameOf(c.sent), 5);
        k.ScaleGraduation = c.graduation;
        k.WeightDigits = c.digits;
        expectScaleWeight(c.weight, c.told);
    }
}

// ---- Demonstration and typed weights ----

TEST_F(ScaleReadingTest, DemonstrationWeights)
{
    k.ScaleType = "d";
    // Both weights are multiples of 20 (3977 x 20 and 1175 x 20) and neither is a multiple of 30,
    // so they fail at 30 when the calibration check is on. The indicator sends nothing here, so
    // the weights cannot come from the port.
    const struct {
        bool gross;
        const char *calibration;
        int graduation;
        int weight;
        QList<Seen> told;
    } cases[] = {
        {true, "N", 30, 79540, {}},
        {false, "N", 30, 23500, {}},
        {true, "Y", 20, 79540, {}},
        {false, "Y", 20, 23500, {}},
        {true, "Y", 30, 0, {badCalibration}},
        {false, "Y", 30, 0, {badCalibration}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.gross << c.calibration << c.graduation);
        k.CalibrationCheck = QString::fromLatin1(c.calibration);
        k.ScaleGraduation = c.graduation;
        k.WeightDigits = 5;
        reading.GettingGross = c.gross;
        expectScaleWeight(c.weight, c.told);
    }
}

TEST_F(ScaleReadingTest, TypedWeights)
{
    const Seen gross{"Enter Gross Weight from Scale ", "Manual Weight Entry"};
    const Seen other{"Enter Weight from Scale", "Manual Weight Entry"};
    const Seen notice{"Ready to  Do Manual Weigh Process ", Prompts::defaultTitle()};
    const Seen notAWeight{"\"12,5\" is not a weight in whole pounds.\nType the weight as a whole number, for example 23500.",
                          "Manual Weight Entry"};
    // A stored tare is offered for the tare weighing but not for the gross. It is offered as a
    // number, "023500" as 23500, and a text that is no number offers nothing.
    const struct {
        const char *name;
        const char *scaleType;
        bool gross;
        const char *notice;
        const char *storedTare;
        QStringList typed;          // each answer; "<cancel>" cancels
        int weight;
        QList<Seen> prompts;
        const char *offered;        // the default of the weight prompt
    } cases[] = {
        {"gross", "N", true, "N", "22000", {"45020"}, 45020, {gross}, ""},
        {"tare offers the stored tare", "N", false, "N", "023500", {"23520"}, 23520, {other}, "23500"},
        {"no stored tare", "N", false, "N", "", {"23520"}, 23520, {other}, ""},
        {"stored tare that is no number", "N", false, "N", "ABC", {"23520"}, 23520, {other}, ""},
        {"any other scale type", "Q", false, "N", "", {"23520"}, 23520, {other}, ""},
        {"notice before the gross", "N", true, "y", "", {"45020"}, 45020, {notice, gross}, ""},
        {"not a whole number is asked again", "N", true, "N", "", {"12,5", "12500"}, 12500, {gross, notAWeight, gross}, ""},
        {"cancel gives 0", "N", true, "N", "", {"<cancel>"}, 0, {gross}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        k.ScaleType = QString::fromLatin1(c.scaleType);
        k.CalibrationCheck = "N";
        o.ManualWeighMessage = QString::fromLatin1(c.notice);
        truck.TruckTare = QString::fromLatin1(c.storedTare);
        reading.GettingGross = c.gross;
        ScriptedPrompts prompts;
        qsizetype typed = 0;
        // Builds the script from the expected prompts: a weight question uses up the next typed
        // answer, and a notice or refusal gets Ok. For "12,5" that gives the answer, Ok to the
        // refusal, then "12500".
        for (const Seen &p : c.prompts) {
            if (p != gross && p != other)
                prompts.ok();
            else if (c.typed[typed++] == "<cancel>")
                prompts.cancel();
            else
                prompts.type(c.typed[typed - 1]);
        }
        reading.FetchWeight();
        EXPECT_EQ(seenOf(prompts), c.prompts);
        // The last prompt is a weight question in these cases, so this reads the default offered
        // there.
        EXPECT_EQ(prompts.seen().value(prompts.seen().size() - 1).defaultText, c.offered);
        EXPECT_EQ(reading.ScaleWeight, c.weight);
        EXPECT_EQ(reading.WeightSum, c.weight);
        EXPECT_EQ(source(), "M");
    }
}

TEST_F(ScaleReadingTest, TypedWeightIsMultipliedOnceAndCheckedUnlessTheTypeIsN)
{
    k.WeightMultiplierOn = "Y";
    // 1001 x 10 = 10010; multiplying twice would give 100100. 10010 leaves 20 when divided by 30,
    // so it fails the graduation wherever that is checked.
    k.WeightMultiplier = 10;
    k.CalibrationCheck = "Y";
    k.ScaleGraduation = 30;
    k.WeightDigits = 6;
    reading.GettingGross = true;
    {
        k.ScaleType = "N";
        ScriptedPrompts prompts;
        prompts.type("1001");
        reading.FetchWeight();
        EXPECT_EQ(reading.ScaleWeight, 10010); // not a multiple of 30, and not checked
    }
    {
        k.ScaleType = "M";
        ScriptedPrompts prompts;
        // The Ok answers the calibration message, which follows the typed weight for type "M".
        prompts.type("1001").ok();
        reading.FetchWeight();
        EXPECT_EQ(reading.ScaleWeight, 0);
        EXPECT_EQ(seenOf(prompts).value(1), badCalibration);
    }
}

// ---- Processing ----

TEST_F(ScaleReadingTest, ProcessingTable)
{
    const struct {
        const char *name;
        int32_t reading;
        const char *scaleType, *multiplierOn;
        // Applied before the checks: 1234 is no multiple of 20, but 12340 is and passes. A product
        // such as 9000000 x 1000 = 9000000000 does not fit 32 bits, so it is reported and gives 0
        // instead of a wrapped number.
        int32_t multiplier;
        const char *calibration;
        // The graduation is checked first and a failure sets the weight to 0, so 10010 with 4
        // digits brings one message, not two. A graduation of 0 skips that check. The digit limits
        // are uneven: 4 digits take 9999 and 5 take 99999, but 6 digits stop at 999998, and 3
        // refuse even 10.
        int32_t graduation, digits;
        int32_t weight;
        QList<Seen> told;
    } cases[] = {
        {"multiplier", 1234, "Y", "Y", 10, "N", 20, 6, 12340, {}},
        {"multiplier in small letters", 1234, "Y", "y", 10, "N", 20, 6, 12340, {}},
        {"multiplier off", 1234, "Y", "N", 10, "N", 20, 6, 1234, {}},
        {"multiplied before the checks", 1234, "Y", "Y", 10, "Y", 20, 6, 12340, {}},
        {"product beyond 32 bits", 9000000, "Y", "Y", 1000, "N", 20, 6, 0,
         {{"The weight 9000000000 lb is beyond the weights the program can keep (up to 2147483647 lb).\nThe weight is 0.",
           "Scale Input Information"}}},
        {"graduation", 12350, "Y", "N", 1, "Y", 20, 6, 0, {badCalibration}},
        {"graduation 0 is not checked", 12351, "Y", "N", 1, "Y", 0, 6, 12351, {}},
        {"calibration in small letters", 12350, "Y", "N", 1, "y", 20, 6, 0, {badCalibration}},
        {"no checks for type N", 12350, "n", "N", 1, "Y", 20, 3, 12350, {}},
        {"no checks without calibration", 12350, "Y", "N", 1, "N", 20, 3, 12350, {}},
        {"4 digits: 9999 fits", 9999, "Y", "N", 1, "Y", 1, 4, 9999, {}},
        {"4 digits: 10000 does not", 10000, "Y", "N", 1, "Y", 1, 4, 10000, {badDigits}},
        {"5 digits: 99999 fits", 99999, "Y", "N", 1, "Y", 1, 5, 99999, {}},
        {"5 digits: 100000 does not", 100000, "Y", "N", 1, "Y", 1, 5, 100000, {badDigits}},
        {"6 digits: 999998 fits", 999998, "Y", "N", 1, "Y", 1, 6, 999998, {}},
        {"6 digits: 999999 does not", 999999, "Y", "N", 1, "Y", 1, 6, 999999, {badDigits}},
        {"8 digits: 99999998 fits", 99999998, "Y", "N", 1, "Y", 1, 8, 99999998, {}},
        {"3 digits never fit", 10, "Y", "N", 1, "Y", 1, 3, 10, {badDigits}},
        {"bad graduation, then the digits of 0", 10010, "Y", "N", 1, "Y", 20, 4, 0, {badCalibration}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        k.ScaleType = QString::fromLatin1(c.scaleType);
        k.WeightMultiplierOn = QString::fromLatin1(c.multiplierOn);
        k.WeightMultiplier = c.multiplier;
        k.CalibrationCheck = QString::fromLatin1(c.calibration);
        k.ScaleGraduation = c.graduation;
        k.WeightDigits = c.digits;
        // Stands in for a finished reading, so the table exercises ProcessWeight without a port or
        // a question.
        reading.ScaleWeight = c.reading;
        ScriptedPrompts prompts;
        prompts.acceptAllMessages();
        reading.ProcessWeight();
        EXPECT_EQ(reading.ScaleWeight, c.weight);
        EXPECT_EQ(reading.WeightSum, c.weight);
        EXPECT_EQ(seenOf(prompts), c.told);
    }
}

// A typed weight beyond the 7 digits a ticket keeps is asked again, never cut or taken.
TEST_F(ScaleReadingTest, TypedWeightBeyondTheTicketsDigitsIsAskedAgain)
{
    k.ScaleType = "N";
    reading.GettingGross = true;
    ScriptedPrompts prompts;
    // The answers are the eight-digit weight, Ok to the refusal, and a cancel of the repeated
    // question, which gives 0.
    prompts.type("12345678").ok().cancel();
    reading.FetchWeight();
    EXPECT_EQ(reading.ScaleWeight, 0);
    ASSERT_EQ(prompts.seen().size(), 3);
    EXPECT_EQ(prompts.seen()[1].text, "\"12345678\" is too large: a weight here holds 7 digits.\nType the weight as a "
                                      "whole number, for example 23500.");
}

TEST(ScaleReadingPorts, PortTexts)
{
    // Blanks and letter case do not matter, and a port is a number from 1 to 6. Anything else,
    // including the texts that stand for a choice not yet made, gives no value rather than a
    // default port.
    EXPECT_EQ(ScaleReading::PortNumber("1"), 1);
    EXPECT_EQ(ScaleReading::PortNumber(" 6 "), 6);
    EXPECT_EQ(ScaleReading::PortNumber("ComPort 5"), 5);
    EXPECT_EQ(ScaleReading::PortNumber("COMPORT 2"), 2);
    EXPECT_EQ(ScaleReading::PortNumber("ComPort 7"), std::nullopt);
    EXPECT_EQ(ScaleReading::PortNumber("0"), std::nullopt);
    EXPECT_EQ(ScaleReading::PortNumber("Select Scale to Read"), std::nullopt);
    EXPECT_EQ(ScaleReading::PortNumber("?"), std::nullopt);
    EXPECT_EQ(ScaleReading::PortNumber(""), std::nullopt);
}

// The demo plant weighs without a scale and without a question.
TEST(ScaleReadingDemoPlant, WeighsWithDemonstrationWeights)
{
    TempFolder folder;
    ASSERT_TRUE(DemoPlant::write(folder.path(), DemoPlant::Size::Demo));
    // This test has no fixture, so it clears the shared state itself, here and again at its end.
    TicketingMain::reset();
    TicketInProgress::shared().Reset();
    // Set up before the program starts, so the check for no prompts at the end covers the start-up
    // as well as both weighings.
    ScriptedPrompts prompts;
    // Replaced before Main runs, so that start-up finishes without opening the ticketing window.
    TicketingMain::instance().ShowTicketingWindow = [] {};
    ASSERT_EQ(TicketingMain::instance().Main(QString()), 0);
    ScaleReading reading;
    reading.GettingGross = true;
    reading.FetchWeight();
    EXPECT_EQ(reading.ScaleWeight, 79540);
    reading.GettingGross = false;
    reading.FetchWeight();
    EXPECT_EQ(reading.ScaleWeight, 23500);
    EXPECT_EQ(TicketInProgress::shared().Ticket.WeightSource, "S");
    EXPECT_TRUE(prompts.seen().isEmpty());
    TicketingMain::reset();
    GridShared::instance().reset();
}
