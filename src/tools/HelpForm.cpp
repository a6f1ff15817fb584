/*
 * Builds a window of three tabs and fills it from two files whose paths come from the grid form.
 * The help file is read again at each choice of a field, while the notes file is read once into
 * m_notes, which the two Edit buttons then change in memory. Closing first runs Form_QueryUnload,
 * which can turn text still being edited into notes, and then Form_Unload, which writes them; the
 * order matters, since notes taken in after the write would be lost. The one open window is held
 * in `shared`.
 */
#include "tools/HelpForm.h"

#include "grid/TickGridForm.h"
#include "grid/WindowPos.h"
#include "platform/Cp1252.h"
#include "platform/FileLookup.h"
#include "platform/core/Prompts.h"
#include "platform/core/WholeFile.h"
#include "tools/ToolWindow.h"
#include "tools/core/HelpText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// A QPointer becomes null when its window is deleted, so current() gives null rather than a
// dangling pointer after the window has deleted itself on closing.
QPointer<HelpForm> shared;

const QString editCaption = QStringLiteral("Edit");
const QString okCaption = QStringLiteral("OK");
const QString noFieldNotes = QStringLiteral("There are no notes for this field.");

// The file's text; none when it is missing or cannot be read. A file too large to read is
// reported, and `tooLarge` set.
std::optional<QString> readText(const QString &path, bool *tooLarge = nullptr)
{
    QByteArray bytes;
    QString error;
    const WholeFile::Read read = WholeFile::read(path, bytes, &error);
    if (tooLarge)
        *tooLarge = read == WholeFile::Read::TooLarge;
    if (read == WholeFile::Read::TooLarge)
        Prompts::message(error, QStringLiteral("Help"), PromptButtons::Ok, PromptIcon::Exclamation);
    // A file that is merely missing raises no message here. Form_Load then keeps its standing
    // text, and cmbFields_Click tells the user itself.
    if (read != WholeFile::Read::Done)
        return std::nullopt;
    return Cp1252::decode(bytes);
}

QPlainTextEdit *textBox(QWidget *parent, const QString &name, const QString &text)
{
    auto *box = new QPlainTextEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}
} // namespace

HelpForm *HelpForm::current() { return shared; }

HelpForm *HelpForm::For(TickGridForm *owner)
{
    if (shared && shared->m_owner == owner)
        return shared;
    // close() is false when closeEvent ignored the event, for example because the user chose
    // Cancel about unsaved notes. The old window then stays open and stays the shared one.
    if (shared && !shared->close())
        return nullptr;
    // The closed window is deleted later, from the event loop. By then `shared` points at the new
    // window, so that deletion does not clear it.
    shared = new HelpForm(owner);
    return shared;
}

HelpForm::HelpForm(TickGridForm *owner) : QWidget(owner, Qt::Window), m_owner(owner)
{
    ToolWindow::CloseWithOwner(*this, *owner);
    setObjectName(QStringLiteral("HelpForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("File Maintenance Help"));

    tabHelp = new QTabWidget(this);
    tabHelp->setObjectName(QStringLiteral("tabHelp"));

    frmGeneral = new QWidget;
    frmGeneral->setObjectName(QStringLiteral("frmGeneral"));
    txtGeneral = textBox(frmGeneral, QStringLiteral("txtGeneral"),
                         QStringLiteral("There is no help available for this record set.\n"));
    (new QVBoxLayout(frmGeneral))->addWidget(txtGeneral);

    frmFields = new QWidget;
    frmFields->setObjectName(QStringLiteral("frmFields"));
    cmbFields = new QComboBox(frmFields);
    cmbFields->setObjectName(QStringLiteral("cmbFields"));
    txtDesc = textBox(frmFields, QStringLiteral("txtDesc"), QStringLiteral("There is no help available for this field.\n"));
    auto *fields = new QVBoxLayout(frmFields);
    fields->addWidget(new QLabel(QStringLiteral("Field:"), frmFields));
    fields->addWidget(cmbFields);
    fields->addWidget(new QLabel(QStringLiteral("Description:"), frmFields));
    fields->addWidget(txtDesc);

    frmUser = new QWidget;
    frmUser->setObjectName(QStringLiteral("frmUser"));
    txtUserGen = textBox(frmUser, QStringLiteral("txtUserGen"),
                         QStringLiteral("There are no user notes yet. Click 'Edit' to add some."));
    cmdUserGen = new QPushButton(editCaption, frmUser);
    cmdUserGen->setObjectName(QStringLiteral("cmdUserGen"));
    cmbUserFields = new QComboBox(frmUser);
    cmbUserFields->setObjectName(QStringLiteral("cmbUserFields"));
    txtUserField = textBox(frmUser, QStringLiteral("txtUserField"), QString());
    cmdUserField = new QPushButton(editCaption, frmUser);
    cmdUserField->setObjectName(QStringLiteral("cmdUserField"));
    auto *user = new QGridLayout(frmUser);
    user->addWidget(new QLabel(QStringLiteral("General Notes about this program:"), frmUser), 0, 0);
    user->addWidget(cmdUserGen, 0, 1, Qt::AlignRight);
    user->addWidget(txtUserGen, 1, 0, 1, 2);
    user->addWidget(new QLabel(QStringLiteral("Field Specific Notes:"), frmUser), 2, 0);
    user->addWidget(cmdUserField, 2, 1, Qt::AlignRight);
    user->addWidget(cmbUserFields, 3, 0, 1, 2);
    user->addWidget(txtUserField, 4, 0, 1, 2);

    tabHelp->addTab(frmGeneral, QStringLiteral("General"));
    tabHelp->addTab(frmFields, QStringLiteral("Fields"));
    tabHelp->addTab(frmUser, QStringLiteral("Notes"));

    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabHelp);
    layout->addWidget(cmdDone, 0, Qt::AlignRight);
    resize(520, 420);

    // There is no button to pass yet: this only gives both boxes their read-only look, and the
    // captions already say "Edit".
    for (QPlainTextEdit *box : {txtUserGen, txtUserField})
        setEditing(box, nullptr, false);
    connect(cmdDone, &QPushButton::clicked, this, &HelpForm::cmdDone_Click);
    connect(cmdUserGen, &QPushButton::clicked, this, &HelpForm::cmdUserGen_Click);
    connect(cmdUserField, &QPushButton::clicked, this, &HelpForm::cmdUserField_Click);
    // Loading comes before the two list connections. Adding the first item to an empty combo box
    // selects it and signals the change, which would run the handlers while the lists are still
    // being filled; Form_Load calls them itself once the lists are complete.
    Form_Load(owner);
    connect(cmbFields, &QComboBox::currentIndexChanged, this, &HelpForm::cmbFields_Click);
    connect(cmbUserFields, &QComboBox::currentIndexChanged, this, &HelpForm::cmbUserFields_Click);
}

void HelpForm::Form_Load(TickGridForm *owner)
{
    WindowPos::RestoreWindowPos(*this);
    // The standing text must be taken before a field is shown, because cmbFields_Click overwrites
    // the box and puts this text back for a field without help.
    m_noHelpText = txtDesc->toPlainText();
    m_noNotesText = txtUserGen->toPlainText();
    m_helpFile = FileLookup::resolvePath(owner->DatExt(QStringLiteral("hlp"), QString()));
    m_notesFile = FileLookup::resolvePath(owner->DatExt(QStringLiteral("usr"), QString()));

    if (const std::optional<QString> help = readText(m_helpFile)) {
        const QString general = HelpText::GeneralHelp(*help);
        if (!general.isEmpty())
            txtGeneral->setPlainText(general);
    }
    bool notesTooLarge = false;
    if (const std::optional<QString> notes = readText(m_notesFile, &notesTooLarge)) {
        m_notes = UserNotes::FromFileText(*notes);
        if (!m_notes.General().isEmpty())
            txtUserGen->setPlainText(m_notes.General());
    } else if (notesTooLarge) {
        // Notes that could not be read are never replaced by the few typed here.
        cmdUserGen->setEnabled(false);
        cmdUserField->setEnabled(false);
    }
    // Both lists get one entry per grid column in column order, so a list index is a column
    // number: a last column of 4 gives entries 0 to 4. ShowFieldHelp and ShowNotes depend on this.
    for (int c = 0; c <= owner->GetLastCol(); ++c) {
        cmbFields->addItem(owner->ColName(c));
        cmbUserFields->addItem(owner->ColName(c));
    }
    if (cmbFields->count() > 0) {
        cmbFields->setCurrentIndex(0);
        cmbUserFields->setCurrentIndex(0);
        cmbFields_Click();
        cmbUserFields_Click();
    }
}

void HelpForm::ShowFieldHelp(int Col)
{
    // The tab is shown even when Col is out of range, with the field chosen before left as it is.
    // A new index signals the change and so loads that field's help; the same index signals
    // nothing and the text stays.
    showTab(1);
    if (Col >= 0 && Col < cmbFields->count())
        cmbFields->setCurrentIndex(Col);
}

void HelpForm::ShowGeneralHelp() { showTab(0); }

void HelpForm::ShowNotes(int Col)
{
    showTab(2);
    // The list is disabled while a field note is being edited. Moving to another field then would
    // replace the text being typed and store the note under the wrong field, so the request for
    // Col is dropped.
    if (Col >= 0 && Col < cmbUserFields->count() && cmbUserFields->isEnabled())
        cmbUserFields->setCurrentIndex(Col);
}

void HelpForm::showTab(int index)
{
    tabHelp->setCurrentIndex(index);
    show();
    raise();
    activateWindow();
}

QString HelpForm::selectedField(const QComboBox *list) const { return list->currentText(); }

void HelpForm::cmbFields_Click()
{
    // Reading the file at each choice lets a help file changed on disk show up without reopening
    // the window. When the read fails, the description shown before stays in the box.
    const std::optional<QString> help = readText(m_helpFile);
    if (!help) {
        Prompts::message(QStringLiteral("The Help File for these records was not found.\n") + m_helpFile +
                             QStringLiteral(" not found."),
                         QStringLiteral("Help file not found."), PromptButtons::Ok, PromptIcon::Information);
        return;
    }
    txtDesc->setPlainText(HelpText::FieldHelp(*help, selectedField(cmbFields)).value_or(m_noHelpText));
}

void HelpForm::cmbUserFields_Click()
{
    // The text for a field without a note is only displayed and never enters m_notes;
    // cmdUserField_Click clears it before editing starts.
    txtUserField->setPlainText(m_notes.FieldNote(selectedField(cmbUserFields)).value_or(noFieldNotes));
}

// The caption is the only record of the editing state. Changing it anywhere but in setEditing
// would mislead both click handlers and the question asked on closing.
bool HelpForm::editing(const QPushButton *button) const { return button->text() == okCaption; }

void HelpForm::setEditing(QPlainTextEdit *box, QPushButton *button, bool editing)
{
    box->setReadOnly(!editing);
    QPalette p = box->palette();
    // The colours come from the window's palette, not the box's own, whose Base may already have
    // been replaced by the button colour. That is how the normal background returns when editing
    // starts.
    p.setColor(QPalette::Base, palette().color(editing ? QPalette::Base : QPalette::Button));
    box->setPalette(p);
    if (button)
        button->setText(editing ? okCaption : editCaption);
    if (editing)
        box->setFocus();
}

void HelpForm::cmdUserGen_Click()
{
    if (!editing(cmdUserGen)) {
        // The text telling that there are no notes yet is not a note.
        if (m_notes.General().isEmpty())
            txtUserGen->clear();
        setEditing(txtUserGen, cmdUserGen, true);
        return;
    }
    setEditing(txtUserGen, cmdUserGen, false);
    // The accepted text goes into m_notes only; the file is written when the window closes.
    m_notes.SetGeneral(txtUserGen->toPlainText());
}

void HelpForm::cmdUserField_Click()
{
    const QString field = selectedField(cmbUserFields);
    if (!editing(cmdUserField)) {
        if (!m_notes.FieldNote(field))
            txtUserField->clear();
        setEditing(txtUserField, cmdUserField, true);
        // The list stays locked until OK, because the note is stored under the field selected at
        // that moment.
        cmbUserFields->setEnabled(false);
        return;
    }
    setEditing(txtUserField, cmdUserField, false);
    // With no columns the list is empty and the field name too, so there is no field to keep a
    // note under.
    if (!field.isEmpty())
        m_notes.SetFieldNote(field, txtUserField->toPlainText());
    cmbUserFields->setEnabled(true);
}

void HelpForm::cmdDone_Click() { close(); }

void HelpForm::Form_QueryUnload(bool &Cancel)
{
    if (!editing(cmdUserGen) && !editing(cmdUserField))
        return;
    const PromptAnswer answer =
        Prompts::message(QStringLiteral("You did not press 'OK' to save the notes you edited.\nWould you like to save them?"),
                         QStringLiteral("You have unsaved notes."), PromptButtons::YesNoCancel, PromptIcon::Question);
    if (answer == PromptAnswer::Cancel) {
        Cancel = true;
        return;
    }
    // Answering No drops only the text still in an open box. Notes accepted earlier with OK are
    // already in m_notes and are still written by Form_Unload.
    if (answer != PromptAnswer::Yes)
        return;
    // click() runs the button's handler before it returns, so m_notes holds the text by the time
    // Form_Unload looks at it.
    if (editing(cmdUserGen))
        cmdUserGen->click();
    if (editing(cmdUserField))
        cmdUserField->click();
}

bool HelpForm::Form_Unload()
{
    WindowPos::SaveWindowPos(*this);
    // A window used only for reading writes nothing, so it neither creates nor touches the notes
    // file.
    if (!m_notes.Changed())
        return true;
    QString error;
    if (WholeFile::write(m_notesFile, Cp1252::encode(m_notes.FileText()), error))
        return true;
    // Closing anyway is the user's choice, never a silent loss.
    return Prompts::yesNo(QStringLiteral("The notes could not be saved in ") + m_notesFile + QLatin1Char('\n') +
                              error + QStringLiteral("\nClose the window without saving them?"),
                          QStringLiteral("Notes not saved"), PromptIcon::Exclamation);
}

void HelpForm::closeEvent(QCloseEvent *event)
{
    bool cancel = false;
    Form_QueryUnload(cancel);
    // A cancelled question skips Form_Unload, so neither the place nor the notes are saved.
    // Ignoring the event makes close() return false, which For() relies on to keep the old window.
    if (cancel || !Form_Unload()) {
        event->ignore();
        return;
    }
    event->accept();
}
