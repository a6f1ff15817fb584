#include "tools/frmReplace.h"

#include "grid/TickGridForm.h"
#include "grid/TopMost.h"
#include "grid/WindowPos.h"
#include "platform/core/TypedValue.h"
#include "tools/DateMaskedBox.h"
#include "tools/ToolWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

const QString frmReplace::NoChange = QStringLiteral("#nullChange#");
const QString frmReplace::NoReplace = QStringLiteral("#nullRep#");

namespace {
QPointer<frmReplace> showing;
}

frmReplace::frmReplace(QWidget *opener)
    : QWidget(opener, Qt::Window)
{
    setObjectName(QStringLiteral("frmReplace"));
    setWindowTitle(QStringLiteral("Replace"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *caption = new QLabel(QStringLiteral("A match was found in the search. Please decide whether or not to replace "
                                              "the data in the field labled"));
    caption->setWordWrap(true);
    lblField = new QLabel(QStringLiteral("FIELD NAME"));
    lblField->setObjectName(QStringLiteral("lblField"));
    QFont bold = lblField->font();
    bold.setBold(true);
    lblField->setFont(bold);
    txtOld = new QLineEdit;
    txtOld->setObjectName(QStringLiteral("txtOld"));
    txtOld->setReadOnly(true);
    txtRep = new QLineEdit;
    txtRep->setObjectName(QStringLiteral("txtRep"));
    // A date field's new text is typed through the date entry mask, as in every date box.
    new DateMaskedBox(txtRep, [this] { return m_dateColumn; });
    cmdReplace = new QPushButton(QStringLiteral("&Replace"));
    cmdNoReplace = new QPushButton(QStringLiteral("Do &Not Replace"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel Search"));
    cmdFindNext = new QPushButton(QStringLiteral("&Find Next"));
    cmdReplace->setDefault(true);
    const std::pair<const char *, QPushButton *> named[] = {
        {"cmdReplace", cmdReplace}, {"cmdNoReplace", cmdNoReplace}, {"cmdCancel", cmdCancel}, {"cmdFindNext", cmdFindNext}};
    for (const auto &[name, b] : named)
        b->setObjectName(QLatin1String(name));

    auto *boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Replace:")), 0, 0);
    boxes->addWidget(txtOld, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("With")), 1, 0);
    boxes->addWidget(txtRep, 1, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdReplace, cmdNoReplace, cmdCancel, cmdFindNext})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(lblField);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    resize(460, sizeHint().height());

    connect(cmdReplace, &QPushButton::clicked, this, &frmReplace::cmdReplace_Click);
    connect(cmdNoReplace, &QPushButton::clicked, this, &frmReplace::cmdNoReplace_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmReplace::cmdCancel_Click);
    connect(cmdFindNext, &QPushButton::clicked, this, &frmReplace::cmdFindNext_Click);
}

frmReplace *frmReplace::Showing() { return showing; }

QString frmReplace::GetReplacement(qint32 Row, qint32 Col, const QString &Old, const QString &Default,
                                   const QString &FieldName, bool *CancelSearch, TickGridForm *opener)
{
    Q_UNUSED(Row);
    if (CancelSearch)
        *CancelSearch = false;
    // One prompt at a time: a call made while another waits leaves its cell alone.
    if (showing)
        return NoReplace;
    QPointer<frmReplace> prompt = new frmReplace(opener);
    showing = prompt;
    // The pass stops when the File Maintenance window closes under the prompt.
    if (opener)
        ToolWindow::CloseWithOwner(*prompt, *opener, [p = prompt.data()] { p->cmdCancel_Click(); });
    WindowPos::RestoreWindowPos(*prompt);
    TopMost::MakeTopMost(*prompt);
    prompt->m_answer = NoChange;
    prompt->m_col = Col;
    prompt->m_dateColumn = opener && Col >= 0 && Col < opener->Cols() && opener->IsDate(Col);
    prompt->lblField->setText(FieldName.isEmpty() ? QStringLiteral("Column %1").arg(Col + 1) : FieldName);
    prompt->txtOld->setText(Old);
    prompt->txtRep->setText(Default);
    prompt->show();
    prompt->raise();
    prompt->activateWindow();
    prompt->txtRep->setFocus();

    // The caller waits here while every window's events run; a button or the close box ends it.
    while (prompt && prompt->m_answer == NoChange) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (QCoreApplication::closingDown() && prompt)
            prompt->m_answer = NoReplace;
    }
    if (!prompt) {
        // Gone with the window that opened it: the pass stops there.
        if (CancelSearch)
            *CancelSearch = true;
        return NoReplace;
    }
    const QString result = prompt->m_answer;
    if (CancelSearch)
        *CancelSearch = prompt->m_cancelSearch;
    prompt->m_closing = true;
    WindowPos::SaveWindowPos(*prompt);
    delete prompt.data();
    return result;
}

void frmReplace::answer(const QString &text)
{
    m_answer = text;
    // Wakes the waiting caller.
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
}

void frmReplace::cmdReplace_Click()
{
    // A date is answered as the date it names: "1 /31/27", as the mask leaves a month of one
    // digit, is 01/31/27.
    const QString text = txtRep->text();
    answer(m_dateColumn ? TypedValue::MonthDayYear(text).value_or(text) : text);
}

void frmReplace::cmdNoReplace_Click() { answer(NoReplace); }

void frmReplace::cmdCancel_Click()
{
    m_cancelSearch = true;
    answer(NoReplace);
}

void frmReplace::cmdFindNext_Click() {}

void frmReplace::closeEvent(QCloseEvent *event)
{
    // The close box leaves the cell alone; the prompt itself closes once its caller has the answer.
    event->ignore();
    if (!m_closing && m_answer == NoChange)
        answer(NoReplace);
}
