#pragma once
// The set-up window's two lists (requirements and replacements) kept with their list boxes,
// one line per entry.
#include <QList>
#include <QListWidget>

#include <memory>

namespace AdvSearchLists {

// The list box cleared and filled with one line per entry, in list order.
template <class T, class Describe>
void Redraw(const QList<std::shared_ptr<T>> &entries, QListWidget *list, Describe describe)
{
    list->clear();
    for (const std::shared_ptr<T> &entry : entries)
        list->addItem(describe(*entry));
}

// Removes the selected entry and its line, then selects the line now at its place, or the one
// before it; nothing when no line is selected.
template <class T>
void RemoveSelected(QList<std::shared_ptr<T>> &entries, QListWidget *list)
{
    const int i = list->currentRow();
    if (i < 0 || i >= entries.size())
        return;
    entries.removeAt(i);
    delete list->takeItem(i);
    list->setCurrentRow(i < list->count() ? i : i - 1);
}

// How many entries other than `self` use `field`.
template <class T>
int UsingField(const QList<std::shared_ptr<T>> &entries, int field, const T *self)
{
    int n = 0;
    for (const std::shared_ptr<T> &entry : entries)
        if (entry.get() != self && entry->Field == field)
            ++n;
    return n;
}

// An accepted entry: an entry of the list is redrawn with the whole list and stays selected; a
// new one (or one deleted while it was edited) is added at the end.
template <class T, class Describe>
void Keep(const std::shared_ptr<T> &entry, QList<std::shared_ptr<T>> &entries, QListWidget *list, Describe describe)
{
    if (entries.contains(entry)) {
        Redraw(entries, list, describe);
        list->setCurrentRow(static_cast<int>(entries.indexOf(entry)));
    } else {
        entries.append(entry);
        list->addItem(describe(*entry));
    }
}

} // namespace AdvSearchLists
