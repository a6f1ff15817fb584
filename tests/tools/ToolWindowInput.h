#pragma once
// Input to the tool windows of the File Maintenance window as a user gives it: tabs and list
// entries clicked, and the replace prompts of a pass answered as they show; and the search and
// replacement a replace pass on one demo truck works with.
#include "grid/TickGridForm.h"
#include "grid/core/CReplacement.h"
#include "grid/core/CSearch.h"
#include "support/WindowInput.h"
#include "tools/frmReplace.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

// The advanced panel of the demo truck file set to find truck 100 + n alone (by its TRUCK CODE)
// and to replace its field `column` with the text.
inline void replaceOnTruck(TickGridForm &grid, int n, int column, const QString &text)
{
    auto search = std::make_shared<CSearch>();
    search->SearchType = 0;
    search->Field = 3; // TRUCK CODE
    search->Info1 = 3; // equal to
    search->txt1 = QString::number(100 + n);
    auto rep = std::make_shared<CReplacement>();
    rep->Field = static_cast<qint16>(column);
    rep->RepText = text;
    grid.PassSearches({search});
    grid.PassReps({rep});
}
