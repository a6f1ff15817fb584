#pragma once
// Input to the tool windows of the File Maintenance window as a user gives it: a tab clicked, a
// list entry chosen through its list, the replace prompts answered in turn.
#include "support/WindowInput.h"
#include "tools/frmReplace.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

inline void clickTab(QTabBar *tabs, int index) { WindowInput::click(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center()); }

// Chooses an entry of a drop-down list through its list.
inline void chooseItem(QComboBox *list, const QString &text)
{
    const int i = list->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    WindowInput::click(list);
    QAbstractItemView *view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    view->scrollTo(view->model()->index(i, 0)); // a long list is scrolled to the entry, as a user does
    WindowInput::click(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(i, 0)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    ASSERT_EQ(list->currentIndex(), i);
}

// Answers the replace prompts in turn, each by a click on the button the next step names, and
// notes the cell text each prompt showed and whether it stood in front of the grid window. A
// prompt that does not take its click fails the test and is cancelled, so that the pass waiting
// for it ends.
class PromptAnswers : public QObject {
public:
    PromptAnswers(QWidget &grid, QList<std::function<QPushButton *(frmReplace &)>> buttons)
        : m_grid(grid), m_buttons(std::move(buttons))
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, [this] { step(); });
        m_poll.start();
    }
    QStringList shownOld;
    bool allInFront = true;

private:
    void step()
    {
        frmReplace *prompt = frmReplace::Showing();
        if (!prompt || !prompt->isVisible() || !prompt->windowHandle()->isExposed() || prompt->property("answered").toBool() ||
            m_buttons.isEmpty())
            return;
        prompt->setProperty("answered", true);
        shownOld.append(prompt->txtOld->text());
        allInFront = allInFront && prompt->parentWidget() == &m_grid;
        WindowInput::click(m_buttons.takeFirst()(*prompt));
        QTimer::singleShot(60000, prompt, [prompt] {
            ADD_FAILURE() << "the replace prompt did not take the click";
            // A watchdog, not a user: it ends the pass the blocked click left waiting, so that
            // the test fails instead of hanging.
            prompt->cmdCancel_Click();
        });
    }
    QWidget &m_grid;
    QList<std::function<QPushButton *(frmReplace &)>> m_buttons;
    QTimer m_poll;
};
