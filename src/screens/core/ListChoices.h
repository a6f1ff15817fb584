#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// What a list button holds: the choices offered, one output value per choice (kept parallel
// by position, by the callers), and the selection: 1-based choice numbers in the order the
// user arranged them, a number repeated when the same choice was picked more than once.
// List, OutputList, AddItem, AddOutput and RemoveItem count from 0; SelList counts from 1.
// A position that does not exist raises ControlError 9 ("Subscript out of range").
class ListChoices {
public:
    // Appends a choice and its output value.
    void AddChoice(const QString &Choice, const QString &OutputVal);
    // Insert so that the new entry takes 0-based position Index; a negative Index, or one at
    // or past the end, appends.
    void AddItem(const QString &Item, int Index = -1);
    void AddOutput(const QString &Output, int Index = -1);
    // Removes the choice and its output value at 0-based Index. Nothing is removed unless both
    // exist. Selected entries of that choice are dropped; later choice numbers move down by one.
    void RemoveItem(int Index);
    // Empties the choices, the outputs and the selection.
    void Clear();

    int ListCount() const { return static_cast<int>(m_choices.size()); }
    QString List(int Index) const;
    void SetList(int Index, const QString &Text);
    int OutputCount() const { return static_cast<int>(m_outputs.size()); }
    QString OutputList(int Index) const;
    void SetOutputList(int Index, const QString &Text);
    const QStringList &Choices() const { return m_choices; }

    int SelCount() const { return static_cast<int>(m_selection.size()); }
    // The output value of the Index-th selected entry (1 to SelCount).
    QString SelList(int Index) const;
    // The output values of the selection, in order; nothing is added when one is missing.
    void GetOutput(QStringList &SelOutputList) const;
    const QList<int> &Selection() const { return m_selection; }
    void SetSelection(const QList<int> &selection) { m_selection = selection; }

    // A field's text for a selection: the output value of each selected choice, left-aligned
    // in padWidth characters (as it is without a width); a choice without an output adds nothing.
    QString OutputText(const QList<int> &selection, int padWidth) const;
    // The selection a field's text stands for: the text cut in pieces of padWidth characters
    // (at blanks without a width), each piece the first choice whose output value it equals
    // (blanks around and letter case aside). Blank pieces, and pieces no output equals, give
    // nothing; the pieces no output equals go, trimmed, to `unlisted` when one is given.
    QList<int> SelectionOf(const QString &text, int padWidth, QStringList *unlisted = nullptr) const;

private:
    QStringList m_choices;
    QStringList m_outputs;
    QList<int> m_selection;
};
