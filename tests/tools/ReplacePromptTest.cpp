// The replace prompt: its answers by button and by close box, its wait that lets every window's
// events run, and rows beyond 16 bits.
#include "tools/frmReplace.h"
#include "support/WindowInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on the prompt once it is shown; the caller is then waiting in GetReplacement.
void whenPromptShown(std::function<void(frmReplace &)> act)
{
    // Must be armed before GetReplacement is called, because that call does not return until the
    // prompt is answered. The timer has no parent and disposes of itself once it has acted.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        frmReplace *prompt = frmReplace::Showing();
        if (!prompt || !prompt->isVisible())
            return;
        // Stopped before acting, since the action may let events run and another tick would then
        // act twice. deleteLater is used because this lambda belongs to the timer and is still
        // running.
        poll->stop();
        poll->deleteLater();
        act(*prompt);
    });
    poll->start();
}

} // namespace

TEST(ReplacePrompt, EachWayOfAnsweringGivesItsTextAndTellsWhetherThePassStops)
{
    struct Case {
        const char *name;
        std::function<void(frmReplace &)> act;
        // "#nullRep#" stands for no replacement, which leaves the empty string free to mean
        // replacing with nothing.
        QString answer;
        bool cancelSearch;
    };
    const Case cases[] = {
        {"Replace", [](frmReplace &p) { WindowInput::click(p.cmdReplace); }, QStringLiteral("CRUSHED"), false},
        {"Replace after editing",
         [](frmReplace &p) {
             WindowInput::retype(p.txtRep, QStringLiteral("WASHED"));
             WindowInput::click(p.cmdReplace);
         },
         QStringLiteral("WASHED"), false},
        {"Replace with the box emptied",
         [](frmReplace &p) {
             // An emptied box is a real answer and must come back as an empty string, not as the
             // marker.
             WindowInput::retype(p.txtRep, QString());
             WindowInput::click(p.cmdReplace);
         },
         QString(), false},
        {"Do Not Replace", [](frmReplace &p) { WindowInput::click(p.cmdNoReplace); }, QStringLiteral("#nullRep#"), false},
        {"Cancel Search", [](frmReplace &p) { WindowInput::click(p.cmdCancel); }, QStringLiteral("#nullRep#"), true},
        {"close box", [](frmReplace &p) { p.close(); }, QStringLiteral("#nullRep#"), false},
        {"Find Next, then Do Not Replace",
         [](frmReplace &p) {
             WindowInput::click(p.cmdFindNext);
             WindowInput::click(p.cmdNoReplace);
         },
         QStringLiteral("#nullRep#"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString shownOld, shownRep;
        // Capturing locals by reference works because the action runs while GetReplacement below
        // is still waiting in this same scope.
        whenPromptShown([&](frmReplace &p) {
            // Both texts are noted before the action, which may retype the box or close the
            // prompt.
            shownOld = p.txtOld->text();
            shownRep = p.txtRep->text();
            c.act(p);
        });
        // Starts as the opposite of what is expected, so a call that leaves the flag untouched
        // fails in every case.
        bool cancelled = !c.cancelSearch;
        // Row 40000 is beyond 32767, the largest signed 16-bit value.
        const QString answer = frmReplace::GetReplacement(40000, 2, QStringLiteral("GRAVEL"), QStringLiteral("CRUSHED"),
                                                          QStringLiteral("Product"), &cancelled);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(cancelled, c.cancelSearch);
        EXPECT_EQ(shownOld, QStringLiteral("GRAVEL"));
        EXPECT_EQ(shownRep, QStringLiteral("CRUSHED"));
        // No prompt may linger, or the next round's poll could find the old one.
        EXPECT_EQ(frmReplace::Showing(), nullptr);
    }
}

TEST(ReplacePrompt, WaitsOnTopWithoutBlockingOtherWindows)
{
    QWidget other;
    auto *button = new QPushButton(QStringLiteral("Other"), &other);
    int otherClicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++otherClicks; });
    other.show();

    bool onTop = false;
    QString label;
    whenPromptShown([&](frmReplace &p) {
        onTop = p.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        label = p.lblField->text();
        // Clicked while the prompt waits; a modal prompt would block this click and the count
        // would stay 0.
        WindowInput::click(button);
        // The answer comes 20 ms later, from the prompt's own wait, which shows that the wait runs
        // timers too. With the prompt as context, the call is dropped if the prompt is destroyed
        // first.
        QTimer::singleShot(20, &p, [&p] { WindowInput::click(p.cmdReplace); });
    });
    EXPECT_EQ(frmReplace::GetReplacement(3, 0, QStringLiteral("A"), QStringLiteral("B")), QStringLiteral("B"));
    EXPECT_TRUE(onTop);
    EXPECT_EQ(otherClicks, 1);
    // No field name was passed, so the label falls back to the column number counted from 1:
    // column 0 reads "Column 1".
    EXPECT_EQ(label, QStringLiteral("Column 1"));
}
