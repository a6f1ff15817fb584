#include "tools/frmLoadOnly.h"

#include "grid/RecordEntryOwner.h"
#include "grid/RegOpts.h"
#include "grid/TickGridForm.h"
#include "grid/WindowPos.h"
#include "platform/ScreenPlace.h"
#include "platform/core/TypedValue.h"
#include "screens/core/ScreenCommands.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmLoadOnly::frmLoadOnly(RecordEntryOwner &owner, QWidget *parent) : QDialog(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("frmLoadOnly"));
    setWindowTitle(QStringLiteral("File Maintenance Information Required"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("QUV File Maintenance"), this);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    title->setFont(big);
    layout->addWidget(title);
    auto *outline = new QFrame(this); // the raised outline around the explanation and the pairs
    outline->setFrameStyle(QFrame::Panel | QFrame::Raised);
    outline->setLineWidth(2);
    auto *inner = new QGridLayout(outline);
    lblInfo = new QLabel(QStringLiteral("Please select a specific value for the field below. Only records with that "
                                        "value will be loaded."),
                         outline);
    lblInfo->setWordWrap(true);
    inner->addWidget(lblInfo, 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        lblField[i] = new QLabel(QStringLiteral("Field:"), outline);
        txtValue[i] = new QLineEdit(outline);
        txtValue[i]->setObjectName(QStringLiteral("txtValue%1").arg(i));
        txtValue[i]->installEventFilter(this);
        lblField[i]->hide();
        txtValue[i]->hide();
        inner->addWidget(lblField[i], i + 1, 0);
        inner->addWidget(txtValue[i], i + 1, 1);
    }
    layout->addWidget(outline);
    frmWait = new QFrame(this);
    auto *wait = new QVBoxLayout(frmWait);
    wait->addWidget(new QLabel(QStringLiteral("Please Wait"), frmWait));
    wait->addWidget(new QLabel(QStringLiteral("While Records are Gathered"), frmWait));
    frmWait->hide();
    layout->addWidget(frmWait);
    auto *buttons = new QHBoxLayout;
    cmdOKButton = new QPushButton(QStringLiteral("&OK"), this);
    cmdLoadAll = new QPushButton(QStringLiteral("&Load All Records"), this);
    cmdQuit = new QPushButton(QStringLiteral("&Quit"), this);
    cmdOKButton->setObjectName(QStringLiteral("cmdOKButton"));
    cmdLoadAll->setObjectName(QStringLiteral("cmdLoadAll"));
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
    for (QPushButton *b : {cmdOKButton, cmdLoadAll, cmdQuit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    cmdOKButton->setDefault(true); // Enter in a value box is OK
    layout->addLayout(buttons);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmLoadOnly::cmdOKButton_Click);
    connect(cmdLoadAll, &QPushButton::clicked, this, &frmLoadOnly::cmdLoadAll_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frmLoadOnly::cmdQuit_Click);
    // Its size before it is placed: a window without one is made at a size of Qt's own.
    adjustSize();
    SaveRestoreValues(true);
}

frmLoadOnly::~frmLoadOnly() { unload(); }

void frmLoadOnly::Show(const QString &Param, RecordEntryOwner &owner)
{
    frmLoadOnly window(owner);
    window.Fill(Param);
    window.exec();
}

void frmLoadOnly::Fill(const QString &Param)
{
    const LoadOnlyDefinition line = ScreenCommands::ReadLoadOnly(Param);
    for (int k = 0; k < line.columns.size(); ++k) {
        lblField[k]->setText(m_owner.ColName(line.columns[k]));
        lblField[k]->show();
        txtValue[k]->setProperty("Tag", QString::number(line.columns[k]));
        txtValue[k]->show();
    }
    if (!line.info.isEmpty())
        lblInfo->setText(line.info);
    if (!line.title.isEmpty())
        setWindowTitle(line.title);
    ScreenPlace::fitTitle(*this);
    // The outline's size, kept from before the pairs were shown and the explanation set, is taken
    // anew only once the window shows: it is taken now, so that the window has its final size
    // before it is placed.
    lblInfo->parentWidget()->updateGeometry();
    adjustSize();
}

void frmLoadOnly::SaveRestoreValues(bool Restore)
{
    if (Restore) {
        WindowPos::RestoreWindowPos(*this);
        for (int i = 0; i < 3; ++i) {
            txtValue[i]->setText(RegOpts::GetRegSetting(QStringLiteral("Values"), QStringLiteral("Val%1").arg(i),
                                                        txtValue[i]->text()));
            m_had[i] = txtValue[i]->text();
        }
    } else {
        WindowPos::SaveWindowPos(*this);
        for (int i = 0; i < 3; ++i)
            RegOpts::SaveRegSetting(QStringLiteral("Values"), QStringLiteral("Val%1").arg(i), txtValue[i]->text());
    }
}

void frmLoadOnly::unload()
{
    if (m_saved)
        return;
    m_saved = true;
    SaveRestoreValues(false);
}

void frmLoadOnly::cmdOKButton_Click()
{
    // The pairs shown with a value typed are the conditions; none typed loads every record. A
    // value is one of its field, taken whole ("01" for company 1) or refused by name: the box
    // shows what it had and the window stays.
    QList<QPair<int, QString>> conditions;
    for (int i = 0; i < 3; ++i) {
        const QString typed = txtValue[i]->text();
        if (txtValue[i]->isHidden() || typed.trimmed().isEmpty())
            continue;
        const int col = txtValue[i]->property("Tag").toInt();
        if (const QString refusal = m_owner.TypedRefusal(col, typed); !refusal.isEmpty()) {
            TypedValue::Tell(refusal);
            txtValue[i]->setText(m_had[i]);
            txtValue[i]->setFocus();
            return;
        }
        conditions.append({col, m_owner.FormatDisplay(col, typed)});
    }
    frmWait->show();
    QCoreApplication::processEvents();
    unload();
    done(QDialog::Accepted);
    if (!conditions.isEmpty())
        m_owner.LoadOnly(conditions);
}

void frmLoadOnly::cmdLoadAll_Click()
{
    unload();
    done(QDialog::Rejected);
}

void frmLoadOnly::cmdQuit_Click()
{
    unload();
    done(QDialog::Rejected);
    // The program ends through its event loop, as at Exit, once every grid has logged its
    // pending edits.
    TickGridForm::LogEveryOpenGrid();
    QCoreApplication::exit(0);
}

void frmLoadOnly::closeEvent(QCloseEvent *event)
{
    unload();
    QDialog::closeEvent(event);
}

bool frmLoadOnly::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}
