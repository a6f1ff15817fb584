#pragma once
#include "screens/core/ListChoices.h"

#include <QWidget>

#include <functional>

class QPushButton;

// A button that holds choices, one output value per choice and an ordered selection of choice
// numbers, and opens the two-list chooser (frmListDlg) when clicked so that the user can
// build the selection. List, OutputList, AddItem, AddOutput and RemoveItem count from 0;
// SelList counts from 1. With MultiSelect a choice may be selected more than once.
class ListButton : public QWidget {
    Q_OBJECT
public:
    explicit ListButton(QWidget *parent = nullptr);

    void AddChoice(const QString &Choice, const QString &OutputVal) { m_lists.AddChoice(Choice, OutputVal); }
    // Appends the output values of the selection, in selection order, to SelOutputList.
    void GetOutput(QStringList &SelOutputList) const { m_lists.GetOutput(SelOutputList); }

    QColor BackColor() const;
    void SetBackColor(const QColor &colour);
    QFont Font() const;
    void SetFont(const QFont &font);
    // The button's caption; also the chooser's title.
    QString Caption() const;
    void SetCaption(const QString &text);
    QIcon Picture() const;
    void SetPicture(const QIcon &picture);
    // Setting it true clicks the button.
    bool Value() const { return false; }
    void SetValue(bool value);
    int ListCount() const { return m_lists.ListCount(); }
    // The chooser's instruction text.
    QString Info() const { return m_Info; }
    void SetInfo(const QString &text) { m_Info = text; }
    bool MultiSelect() const { return m_MultiSelect; }
    void SetMultiSelect(bool on) { m_MultiSelect = on; }
    qint32 Order() const { return m_Order; }
    void SetOrder(qint32 order) { m_Order = order; }
    // Off: a click opens nothing.
    bool ListEnabled() const { return m_ListEnabled; }
    void SetListEnabled(bool on) { m_ListEnabled = on; }
    // The pad width of each selected output in the field's value; kept for the host.
    int HelpContextID() const { return m_HelpContextID; }
    void SetHelpContextID(int id) { m_HelpContextID = id; }

    // Raise ControlError 9 for a position that does not exist.
    void RemoveItem(int Index) { m_lists.RemoveItem(Index); }
    void AddOutput(const QString &Output, int Index = -1) { m_lists.AddOutput(Output, Index); }
    void Clear() { m_lists.Clear(); }
    void AddItem(const QString &Item, int Index = -1) { m_lists.AddItem(Item, Index); }
    QString List(int Index) const { return m_lists.List(Index); }
    void SetList(int Index, const QString &Text) { m_lists.SetList(Index, Text); }
    QString OutputList(int Index) const { return m_lists.OutputList(Index); }
    void SetOutputList(int Index, const QString &Text) { m_lists.SetOutputList(Index, Text); }
    int SelCount() const { return m_lists.SelCount(); }
    QString SelList(int Index) const { return m_lists.SelList(Index); }
    const QList<int> &Selection() const { return m_lists.Selection(); }
    const ListChoices &Lists() const { return m_lists; }
    // The selection a record's value stands for; the chooser then opens on its first choice.
    // The parts of the value that are none of the choices (`unlisted`) are shown in the chooser,
    // marked, until a new selection is confirmed there.
    void ShowSelection(const QList<int> &selection, const QStringList &unlisted = {});
    const QStringList &Unlisted() const { return m_unlisted; }
    // Asked before a selection confirmed in the chooser is taken: false keeps the selection as
    // it was (and raises no SelectionChange). Without it every selection is taken.
    std::function<bool(const QList<int> &selection)> AcceptSelection;

    void cmdButton_Click();

    QPushButton *cmdButton = nullptr;

signals:
    // Before the chooser opens: the host may fill or change the lists.
    void PreShow();
    // The user confirmed a new selection in the chooser.
    void SelectionChange();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ListChoices m_lists;
    QStringList m_unlisted;
    int m_startPosition = 0; // the choice highlighted when the chooser opens
    QString m_Info = QStringLiteral("Please Select items from the first box to add to the second.");
    bool m_MultiSelect = true;
    bool m_ListEnabled = true;
    qint32 m_Order = 0;
    int m_HelpContextID = 0;
};
