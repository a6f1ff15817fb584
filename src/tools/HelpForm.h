#pragma once
#include "tools/core/UserNotes.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TickGridForm;

// "File Maintenance Help": for the data file of a grid form, the general help and each field's
// help from the file's help file ("stfTruck.hlp"), and the user's own notes, general and per
// field, kept in its notes file ("stfTruck.usr"). One window at a time, not modal, a window of the
// grid form's own that closes with it. The notes are written when the window closes, in one piece
// and only when they were changed.
class HelpForm : public QWidget {
    Q_OBJECT
public:
    // The help window working for `owner`: the one already open for it, or a new one (the one
    // open for another grid form is closed first). Null when the open one could not close.
    static HelpForm *For(TickGridForm *owner);
    static HelpForm *current();

    // Tab 2 with field Col chosen; tab 1; tab 3 with field Col chosen. Each shows the window.
    void ShowFieldHelp(int Col);
    void ShowGeneralHelp();
    void ShowNotes(int Col);

    void cmbFields_Click();
    void cmbUserFields_Click();
    void cmdUserGen_Click();
    void cmdUserField_Click();
    void cmdDone_Click();
    // Asks about notes still being edited; Cancel keeps the window open.
    void Form_QueryUnload(bool &Cancel);
    // Saves the window's place and the notes; false (the window stays) when they could not be
    // written and the user keeps the window open.
    bool Form_Unload();

    QString HelpFile() const { return m_helpFile; }
    QString NotesFile() const { return m_notesFile; }

    QTabWidget *tabHelp = nullptr;
    QWidget *frmGeneral = nullptr;
    QWidget *frmFields = nullptr;
    QWidget *frmUser = nullptr;
    QPlainTextEdit *txtGeneral = nullptr;
    QComboBox *cmbFields = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QPlainTextEdit *txtUserGen = nullptr;
    QPushButton *cmdUserGen = nullptr;
    QComboBox *cmbUserFields = nullptr;
    QPlainTextEdit *txtUserField = nullptr;
    QPushButton *cmdUserField = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    explicit HelpForm(TickGridForm *owner);
    void Form_Load(TickGridForm *owner);
    void showTab(int index);
    void setEditing(QPlainTextEdit *box, QPushButton *button, bool editing);
    bool editing(const QPushButton *button) const;
    QString selectedField(const QComboBox *list) const;

    TickGridForm *m_owner = nullptr;
    QString m_helpFile;
    QString m_notesFile;
    QString m_noHelpText;
    QString m_noNotesText;
    UserNotes m_notes;
};
