#pragma once
#include "grid/RecordEntryScreen.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class ImgParser;
class ListButton;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QScrollBar;
class RecordEntryOwner;

// The record entry screen: one record of a data file on the tabbed, scrolling screen built from
// the file's screen definition, checked against the record layout, and written back to the
// owner grid's current row through the grid's edit list.
class NewChange : public QDialog, public RecordEntryScreen {
    Q_OBJECT
public:
    explicit NewChange(QWidget *parent = nullptr);
    ~NewChange() override;

    void LoadImage(const QString &imgFile) override;
    void LoadRow(bool JustAdded, const QString &NewCaption, int FocusCol) override;
    void Unload() override;

    void IRead_AddSearch(const QString &Params);
    void IRead_AddLoadOnly(const QString &Param);

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdNext_Click();
    void cmdPrior_Click();
    void cmdOpts_Click();
    void cmdCloseOpts_Click();

    void LayoutTabsAndScroll();
    void SetupVScroll();
    void ScrollToControl(QWidget *ctl);
    void EnsureActiveVisible();
    void CheckImgAgainstLayout();
    void ShowRowValues();
    // Writes the screen's values into the row; false, with a message, when a changed value does
    // not fit its field (nothing is written then).
    bool SaveRowValues();

    // The load-only window, shown while a screen with a "loadonly:" line loads (a program
    // without one loads every record).
    using LoadOnlyWindow = std::function<void(const QString &Param, RecordEntryOwner &owner)>;
    static void setLoadOnlyWindow(LoadOnlyWindow window);

    ImgParser *IRead() const;
    QWidget *frmContain() const { return m_frmContain; }
    QScrollBar *VScroll() const { return m_VScroll; }
    QWidget *page(int n) const;
    int selectedTab() const;
    static constexpr int ScrollMax = 32767;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    // Escape and the close box: Cancel, after asking whether to save what was typed, if anything.
    void cancelAsked();
    // Whether a field holds a value other than the record showed (numbers compared by value).
    bool HasTypedChanges();
    QStringList m_shownValues;
    void ApplyFormPrefs(bool Load);
    void GotoRow(int Move);
    void FocusColumn(int col);
    void focusOn(QWidget *ctl);
    void SizeTabFrames(QWidget *page);
    void scrollTo(int value);
    void tabChanged();
    void hookFields();
    void txtField_Change(QLineEdit *field);
    bool txtField_KeyDown(QLineEdit *field, int key);
    void txtField_LostFocus(QLineEdit *field);
    void FormatAllFields();
    QString GetFieldText(int col);
    QList<QLineEdit *> textFields() const;
    // A list button's selection fits its field; one that does not is refused with a message.
    bool listFits(ListButton *list, const QList<int> &selection);
    void closeScreen();
    void releaseScreen();

    std::unique_ptr<RecordEntryOwner> m_owner;
    QPointer<ImgParser> m_IRead;
    QPointer<QWidget> m_screen; // the controls of the screen loaded, frmTab(0) among them
    QPointer<TickGridForm> m_screenOf; // the grid whose screen is loaded
    QWidget *m_body;
    QWidget *m_frmContain = nullptr;
    QScrollBar *m_VScroll = nullptr;
    QFrame *frmCtls;
    QPushButton *cmdCancel, *cmdOK, *cmdNext, *cmdPrior, *cmdOpts;
    QFrame *picOpts;
    QCheckBox *chkAutoTab, *chkAutoSel;
    QPushButton *cmdCloseOpts;
    bool m_changeMode = true;
    bool m_busy = false;
    bool m_inChange = false;
    bool m_loading = false;           // a screen file is being parsed
    bool m_releaseWhenLoaded = false; // released while it was: released once its parse returns
    bool m_unfinished = false;        // the screen was released before it was set up
    int m_focusCol = 0;
    int m_lastKey = -1;
};
