/*
 * Builds and shows the program's About window, held in a file-level pointer. ShowFor is the way
 * in; the constructor lays out the widgets and wires the buttons, then Form_Load fills in the
 * title, version and description. OK closes the window, which also deletes it, and the other
 * button brings up the help of the grid form it was made for.
 */
#include "tools/frmAbout.h"

#include "grid/TickGridForm.h"
#include "platform/ScreenPlace.h"
#include "platform/core/Prompts.h"
#include "tools/HelpForm.h"
#include "tools/ToolWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Becomes null by itself once the window is destroyed, so it can be tested before use.
QPointer<frmAbout> shared;
}

frmAbout *frmAbout::ShowFor(TickGridForm *owner)
{
    if (shared && shared->m_owner != owner)
        shared->close();
    if (!shared)
        shared = new frmAbout(owner);
    // Placed only while hidden, so a window already open stays where the user moved it.
    if (!shared->isVisible())
        ScreenPlace::placeNear(*shared, owner);
    shared->show();
    shared->raise();
    shared->activateWindow();
    return shared;
}

frmAbout::frmAbout(TickGridForm *owner) : QWidget(owner, Qt::Window), m_owner(owner)
{
    ToolWindow::CloseWithOwner(*this, *owner);
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    lblTitle = new QLabel(QStringLiteral("Application Name"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    // Relative to the default font: 10 points become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = new QLabel(QStringLiteral("Version"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = new QLabel(QStringLiteral("App Description"), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdHelp = new QPushButton(QStringLiteral("Program &Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblVersion);
    layout->addWidget(lblDescription);
    // Takes up spare height, keeping the buttons at the bottom edge.
    layout->addStretch();
    layout->addLayout(buttons);
    resize(420, 200);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    // Must come last: it writes into the labels made above, replacing their placeholder texts.
    Form_Load();
}

void frmAbout::Form_Load()
{
    const QString title = Prompts::defaultTitle();
    setWindowTitle(QStringLiteral("About ") + title);
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(DAVUVAVA_VERSION_MAJOR)
                            .arg(DAVUVAVA_VERSION_MINOR)
                            .arg(DAVUVAVA_VERSION_PATCH));
    lblTitle->setText(title);
    // QStringLiteral works at compile time, so DAVUVAVA_DESCRIPTION must expand to a string
    // literal.
    lblDescription->setText(QStringLiteral(DAVUVAVA_DESCRIPTION));
}

void frmAbout::cmdOK_Click() { close(); }

void frmAbout::cmdSysInfo_Click()
{
    if (!m_owner)
        return; // the grid form has gone
    // When For gives null, the click does nothing.
    if (HelpForm *help = HelpForm::For(m_owner)) {
        help->show();
        help->raise();
    }
}
