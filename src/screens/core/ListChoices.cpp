/*
 * Keeps choices and output values in two lists matched by position, and a selection of 1-based
 * numbers into them. The numbers are stored unchecked, so reading through them checks each one:
 * SelList and GetOutput raise an error for a missing output, while OutputText skips it. OutputText
 * and SelectionOf work on the text of a field and leave the stored selection alone.
 */
#include "screens/core/ListChoices.h"

#include "screens/core/ControlError.h"

namespace {

ControlError outOfRange()
{
    return ControlError{9, QStringLiteral("ListButton"), QStringLiteral("Subscript out of range")};
}

void checkIndex(const QStringList &list, int index)
{
    if (index < 0 || index >= list.size())
        throw outOfRange();
}

void insertAt(QStringList &list, const QString &text, int index)
{
    if (index >= 0 && index < list.size())
        list.insert(index, text);
    else
        list.append(text);
}

} // namespace

void ListChoices::AddChoice(const QString &Choice, const QString &OutputVal)
{
    m_choices.append(Choice);
    m_outputs.append(OutputVal);
}

void ListChoices::AddItem(const QString &Item, int Index) { insertAt(m_choices, Item, Index); }

void ListChoices::AddOutput(const QString &Output, int Index) { insertAt(m_outputs, Output, Index); }

void ListChoices::RemoveItem(int Index)
{
    // Both checks come before the first removal, so an error leaves the two lists in step.
    checkIndex(m_choices, Index);
    checkIndex(m_outputs, Index);
    m_choices.removeAt(Index);
    m_outputs.removeAt(Index);
    const int removed = Index + 1;
    QList<int> kept;
    for (int n : m_selection) {
        // Removing Index 1, which is choice 2, turns the selection 3, 1, 2, 2 into 2, 1.
        if (n != removed)
            kept.append(n > removed ? n - 1 : n);
    }
    m_selection = kept;
}

void ListChoices::Clear()
{
    m_choices.clear();
    m_outputs.clear();
    m_selection.clear();
}

QString ListChoices::List(int Index) const
{
    checkIndex(m_choices, Index);
    return m_choices[Index];
}

void ListChoices::SetList(int Index, const QString &Text)
{
    checkIndex(m_choices, Index);
    m_choices[Index] = Text;
}

QString ListChoices::OutputList(int Index) const
{
    checkIndex(m_outputs, Index);
    return m_outputs[Index];
}

void ListChoices::SetOutputList(int Index, const QString &Text)
{
    checkIndex(m_outputs, Index);
    m_outputs[Index] = Text;
}

QString ListChoices::SelList(int Index) const
{
    if (Index < 1 || Index > m_selection.size())
        throw outOfRange();
    return OutputList(m_selection[Index - 1] - 1);
}

void ListChoices::GetOutput(QStringList &SelOutputList) const
{
    // Gathered apart, so that an error halfway leaves the caller's list untouched.
    QStringList outputs;
    for (int n : m_selection)
        outputs.append(OutputList(n - 1));
    SelOutputList.append(outputs);
}

QString ListChoices::OutputText(const QList<int> &selection, int padWidth) const
{
    QString text;
    for (int n : selection) {
        if (n < 1 || n > m_outputs.size())
            continue;
        const QString &out = m_outputs[n - 1];
        // The last argument also cuts: at width 3, "AB" becomes "AB " and "ABCD" becomes "ABC".
        text += padWidth <= 0 ? out : out.leftJustified(padWidth, QLatin1Char(' '), true);
    }
    return text;
}

QList<int> ListChoices::SelectionOf(const QString &text, int padWidth, QStringList *unlisted) const
{
    QStringList pieces;
    // At width 3, "AB CD " is cut into "AB " and "CD "; the last piece may be shorter.
    if (padWidth <= 0)
        pieces = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    else
        for (qsizetype at = 0; at < text.size(); at += padWidth)
            pieces.append(text.mid(at, padWidth));
    QList<int> selection;
    for (const QString &piece : pieces) {
        const QString wanted = piece.trimmed();
        if (wanted.isEmpty())
            continue;
        const qsizetype before = selection.size();
        // Stops at the first equal output, so a piece adds at most one number even when outputs
        // repeat.
        for (int i = 0; i < m_outputs.size(); ++i)
            if (m_outputs[i].trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
                selection.append(i + 1);
                break;
            }
        // An unchanged size means that the loop found no output for this piece.
        if (unlisted && selection.size() == before)
            unlisted->append(wanted);
    }
    return selection;
}
