/*
 * Plays the record entry screen for grid tests from a queue of answers set up beforehand. LoadRow
 * notes what it was shown, runs a pending whileShown action, then takes the oldest answer and
 * applies it to the row current in the owner grid. Answers must be queued before the grid shows
 * the screen: too few fail in LoadRow, and leftovers fail in the destructor.
 */
#include "FakeEntryScreen.h"

#include "grid/GridShared.h"
#include "grid/TickGridForm.h"

#include <gtest/gtest.h>

FakeEntryScreen::FakeEntryScreen() { setCurrent(this); }

FakeEntryScreen::~FakeEntryScreen()
{
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " screen answers were never used";
}

FakeEntryScreen &FakeEntryScreen::ok(const QMap<int, QString> &fields)
{
    m_answers.push_back({true, fields});
    return *this;
}

FakeEntryScreen &FakeEntryScreen::cancel()
{
    m_answers.push_back({false, {}});
    return *this;
}

FakeEntryScreen &FakeEntryScreen::whileShown(std::function<void()> action)
{
    m_whileShown = std::move(action);
    return *this;
}

void FakeEntryScreen::LoadImage(const QString &imgFile) { images.append(imgFile); }

void FakeEntryScreen::Unload() { ++unloads; }

void FakeEntryScreen::LoadRow(bool JustAdded, const QString &NewCaption, int FocusCol)
{
    TickGridForm *owner = oFormUse;
    if (!owner) {
        ADD_FAILURE() << "LoadRow without an owner grid";
        return;
    }
    const int row = owner->Row();
    Shown seen{JustAdded, NewCaption, FocusCol, row, {}};
    for (int c = 0; c < owner->Cols(); ++c)
        seen.cells.append(owner->TextMatrix(row, c));
    shown.append(seen);
    // The action is emptied before it runs, so it serves one showing and may itself queue another
    // for the next.
    if (m_whileShown)
        std::exchange(m_whileShown, {})();
    if (m_answers.empty()) {
        ADD_FAILURE() << "the record entry screen was shown without a queued answer";
        return;
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    if (!answer.ok) {
        GridShared::instance().EditCancelled = true;
        if (JustAdded)
            owner->RemoveItem(row);
        return;
    }
    bool differs = false;
    for (auto it = answer.fields.cbegin(); it != answer.fields.cend(); ++it)
        differs = differs || owner->TextMatrix(row, it.key()) != it.value();
    // An OK that alters no cell ends here, so no edit is recorded.
    if (!differs)
        return;
    // PreEdit must come while the cells hold the old text, AddEditedRow once they hold the new.
    if (!JustAdded)
        owner->PreEdit(row, QStringLiteral("C"));
    for (auto it = answer.fields.cbegin(); it != answer.fields.cend(); ++it)
        owner->SetTextMatrix(row, it.key(), it.value());
    if (!JustAdded)
        owner->AddEditedRow(row, QStringLiteral("C"));
}
