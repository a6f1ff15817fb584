#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class CReplacement;
class CSearch;
class DateMaskedBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class TickGridForm;

// "Search and Replace Setup": the advanced search of one grid form, a list of requirements a
// record must all meet and a list of replacements made in every matching record. It edits the
// grid form's own lists (an entry added, edited or deleted is in the grid form's list at once),
// one entry at a time in its search requirement box or its replacement box, and hands both lists
// back on Done. One shared window, not modal: the grid form goes on running while it is open. It
// is a window of the grid form it works for and closes with it.
class AdvSearch : public QWidget {
    Q_OBJECT
public:
    using SearchList = QList<std::shared_ptr<CSearch>>;
    using RepList = QList<std::shared_ptr<CReplacement>>;

    // The shared window, made on first use (and again once its grid form has gone).
    static AdvSearch &instance();
    // Shows the window for `form` on its Search tab (ShowSearch) or its Replace tab
    // (ShowReplace), without waiting.
    static void ShowSearch(TickGridForm &form);
    static void ShowReplace(TickGridForm &form);

    // The grid form the window works for.
    QPointer<TickGridForm> oFormUse;
    // The working lists: the grid form's own lists, or new ones.
    SearchList *Searches = nullptr;
    RepList *Reps = nullptr;

    void Form_Load();
    void tabSearchRep_Click(int index);
    void cmdAddSearch_Click();
    void cmdEditSearch_Click();
    void cmdDeleteSearch_Click();
    void cmdClearSearches_Click();
    void cmdAddRep_Click();
    void cmdEditRep_Click();
    void cmdDeleteRep_Click();
    void cmdClearReps_Click();
    void chkMatchAll_Click();
    void cmdDone_Click();
    void cmdCancelChanges_Click();
    void cmdCancelSearch_Click();

    // The list line of an entry.
    QString DescribeItem(const CSearch &entry) const;
    QString DescribeItem(const CReplacement &entry) const;
    void RedrawSearches();
    void RedrawReps();

    // ---- The two edit boxes ----
    void ResetEditors();
    void LoadSearchEditor(const CSearch &entry);
    void SaveSearchEditor(CSearch &entry) const;
    // Tells why a value of the criterion being edited is no value of its search type; true
    // when one is refused (the editor stays open on its box).
    bool CriterionRefused(int field);
    // Tells, naming the field, why a value typed into the box is no value of the chosen search
    // type, and puts the focus on the box; true when it is refused.
    bool ValueRefused(int field, QLineEdit *box, const QString &value);
    void LoadRepEditor(const CReplacement &entry);
    void SaveRepEditor(CReplacement &entry) const;
    bool CommitSearchEdit();
    bool CommitRepEdit();
    // False, after the "Close Edit Box" message, while either box is open.
    bool EditorsClosed();
    void Explain(const QString &text, bool append = false);

    void cmbField_Click();
    void cmbType_Click();
    // An option chosen by the user: the panels and its explanation.
    void cmbOptions_Click();
    void cmbWord_Click();
    void cmbNumeric_Click();
    void cmbDate_Click();
    void cmdMultAdd_Click();
    void cmdMultRemove_Click();
    void cmdSearchOK_Click();
    void cmdSearchCancel_Click();
    void cmdRepOK_Click();
    void cmdRepCancel_Click();

    // The entry the open search or replacement box edits; none for a new entry.
    std::shared_ptr<CSearch> EditingSearch() const { return m_editSearch; }
    std::shared_ptr<CReplacement> EditingRep() const { return m_editRep; }

    QTabBar *tabSearchRep = nullptr;
    QFrame *frmSearch = nullptr;
    QFrame *frmReplace = nullptr;
    QListWidget *lstSearches = nullptr;
    QPushButton *cmdAddSearch = nullptr;
    QPushButton *cmdEditSearch = nullptr;
    QPushButton *cmdDeleteSearch = nullptr;
    QPushButton *cmdClearSearches = nullptr;
    QListWidget *lstReps = nullptr;
    QPushButton *cmdAddRep = nullptr;
    QPushButton *cmdEditRep = nullptr;
    QPushButton *cmdDeleteRep = nullptr;
    QPushButton *cmdClearReps = nullptr;
    QCheckBox *chkMatchAll = nullptr;
    QPushButton *cmdDone = nullptr;
    QPushButton *cmdCancelChanges = nullptr;
    QPushButton *cmdCancelSearch = nullptr;

    QGroupBox *frmEdit = nullptr;
    QComboBox *cmbField = nullptr;
    QComboBox *cmbType = nullptr;
    QComboBox *cmbOptions = nullptr;
    QComboBox *cmbWord = nullptr;
    QComboBox *cmbNumeric = nullptr;
    QComboBox *cmbDate = nullptr;
    QLineEdit *txtSearch1 = nullptr;
    QLabel *lblRange = nullptr;
    QLabel *lblRangeTo = nullptr;
    QLineEdit *txtSearch2 = nullptr;
    QFrame *frmMult = nullptr;
    QListWidget *lstMultiple = nullptr;
    QLineEdit *txtMult = nullptr;
    QPushButton *cmdMultAdd = nullptr;
    QPushButton *cmdMultRemove = nullptr;
    QLabel *lblExplain = nullptr;
    QPushButton *cmdSearchOK = nullptr;
    QPushButton *cmdSearchCancel = nullptr;

    QGroupBox *frmRepEdit = nullptr;
    QComboBox *cmbRepField = nullptr;
    QLineEdit *txtRep = nullptr;
    QPushButton *cmdRepOK = nullptr;
    QPushButton *cmdRepCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Enter anywhere a control leaves it presses "&Done".
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    AdvSearch();
    void buildEditors(QWidget *host);
    void showFor(TickGridForm &form, int tab);
    void closeWindow();
    // The comparison list of a search type; none outside 0-2.
    QComboBox *comparisonList(int searchType) const;
    void showPanels();
    bool dateBoxes() const;
    // Whether the box takes a date now (a value box of a date search, the box of its multiple
    // values included, or the replacement text of a date field).
    bool isDateBox(const QLineEdit *box) const;
    void setEditButtonsYellow(bool yellow);
    QString fieldName(int field) const;
    // True when no other entry uses the field, or the user wants to use it again.
    bool useFieldAgain(int field, int others);

    SearchList m_newSearches;
    RepList m_newReps;
    std::shared_ptr<CSearch> m_editSearch;
    std::shared_ptr<CReplacement> m_editRep;
    QList<DateMaskedBox *> m_dateMasks; // the value boxes' and the replacement's
    int m_tab = 0;
};
