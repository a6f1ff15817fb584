#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

// The two-list chooser: the choices on the left, the entries chosen so far on the right in the
// order the user wants them. Add inserts before the highlighted chosen entry (appends when none
// is highlighted). In single-choice mode a chosen choice shows "<USED>" and cannot be chosen
// again. OK (or F12) reports the selection with SelectionSet; Cancel reports nothing.
class frmListDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmListDlg(QWidget *parent = nullptr);

    // The choices, in order; the choice at 0-based Selected is highlighted when it exists.
    void SetChoiceList(const QStringList &List, int Selected);
    // The entries already chosen, as 1-based choice numbers; numbers naming no choice are skipped.
    void SetSelectedList(const QList<int> &List);
    void SetMultiSelect(bool multi) { m_multi = multi; }
    void SetInfo(const QString &newInfo);
    // Values of the record that are none of the choices: shown under the chosen entries, marked
    // as the drop-downs mark them.
    void SetUnlisted(const QStringList &values);
    // False once Remove All took them away too.
    bool UnlistedKept() const;
    // Asked at OK: false keeps the chooser open with the entries chosen (the host said why).
    std::function<bool(const QList<int> &selection)> AcceptSelection;

    const QList<int> &Selection() const { return m_selection; }

    void cmdAdd_Click();
    void cmdRem_Click();
    void cmdRemAll_Click();
    void cmdMoveUp_Click();
    void cmdMoveDwn_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void List1_Click();

    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    QLabel *lblInfo = nullptr;
    QLabel *lblUnlisted = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdRem = nullptr;
    QPushButton *cmdRemAll = nullptr;
    QPushButton *cmdMoveUp = nullptr;
    QPushButton *cmdMoveDwn = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

signals:
    void SelectionChanged(const QList<int> &selection);
    void SelectionSet(const QList<int> &selection);
    void ClickChange(int position);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MoveEntry(int step);
    int nextFreeChoice(int from) const;

    static const QString Used;
    QStringList m_choices;   // the choices' own texts (List1 may show "<USED>" instead)
    QList<int> m_selection;  // entry k of List2 is choice m_selection[k]
    bool m_multi = false;
};
