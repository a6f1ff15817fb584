#pragma once
#include <QDialog>
#include <QPointer>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QScrollBar;
class TabControl;

// "Tabs": the page on which whoever lays out a window steps through the tabs of a tab strip,
// changes their captions, inserts and removes tabs, and applies the result to the strip (its
// tab count, then its list of captions). Edits stay on the page until they are applied. No
// window of the program opens it; it is for laying out windows.
class prpTabs : public QDialog {
    Q_OBJECT
public:
    explicit prpTabs(QWidget *parent = nullptr);
    ~prpTabs() override;

    // Binds the page to a tab strip and reads its captions anew; tab 1 is shown.
    void SelectionChanged(TabControl *control);
    // The strip gets the page's tab count, then its captions.
    void ApplyChanges();
    // The captions of tabs 1..M joined by ";".
    QString JoinTabNames() const;
    bool Changed() const { return m_changed; }

    void tabScroll_Change();
    void txtTab_Change();
    void txtCaption_Change();
    void cmdInsert_Click();
    void cmdRemove_Click();

    QLineEdit *txtTab = nullptr;
    QScrollBar *tabScroll = nullptr;
    QLineEdit *txtCaption = nullptr;
    QPushButton *cmdInsert = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void setChanged(bool changed);
    void showNumber();

    QPointer<TabControl> m_control;
    QStringList m_names = {QStringLiteral("1")}; // entry 0 a placeholder; 1..M the captions
    bool m_changed = false;
};
