#pragma once
// A stand-in for the record entry screen: each LoadRow plays the next queued answer, OK (with
// the fields the user typed) or Cancel, with the effects the grid relies on.
#include "grid/RecordEntryScreen.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <deque>
#include <functional>

class FakeEntryScreen : public RecordEntryScreen {
public:
    struct Shown {
        bool JustAdded = false;
        QString NewCaption;
        int FocusCol = 0;
        int row = 0;
        QStringList cells; // the owner's row as the screen found it
    };

    FakeEntryScreen();  // becomes the current screen
    ~FakeEntryScreen() override;

    // OK with these fields (column -> text); the other fields keep their cell text.
    FakeEntryScreen &ok(const QMap<int, QString> &fields = {});
    FakeEntryScreen &cancel();
    // Runs while the screen shows, before its answer is played.
    FakeEntryScreen &whileShown(std::function<void()> action);

    void LoadImage(const QString &imgFile) override;
    void LoadRow(bool JustAdded, const QString &NewCaption, int FocusCol) override;
    void Unload() override;

    QList<Shown> shown;
    QStringList images;
    int unloads = 0;

private:
    struct Answer {
        bool ok = true;
        QMap<int, QString> fields;
    };
    std::deque<Answer> m_answers;
    std::function<void()> m_whileShown;
};
