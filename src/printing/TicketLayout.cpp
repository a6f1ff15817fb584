#include "printing/TicketLayout.h"

#include "platform/FileLookup.h"
#include "platform/Prompts.h"
#include "printing/TicketLayoutRenderer.h"
#include "printing/TicketLayoutStore.h"
#include "printing/TicketPrinters.h"
#include "printing/TicketPrinting.h"
#include "printing/core/TicketLayoutFile.h"
#include "printing/core/TicketLayoutText.h"
#include "printing/core/TicketPrintState.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

TicketLayout::TicketLayout(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(model.form.caption);
}

QString TicketLayout::layoutFileName() const { return QStringLiteral("tickform%1.frm").arg(lTicketID); }

bool TicketLayout::Form_Load()
{
    if (bEditMode)
        return false;
    return LoadTicket(QString()) && PrintTicketLayout(*this);
}

bool TicketLayout::LoadTicket(const QString &sFid)
{
    if (lTicketID == -1)
        return false;
    const QString name = sFid.isEmpty() ? layoutFileName() : sFid;
    const QString path = FileLookup::resolvePath(name);
    QString text;
    if (!QFileInfo(path).isFile() || !TicketLayoutStore::readText(path, text)) {
        Prompts::message(QStringLiteral("Can't find Ticket Form ") + name + QStringLiteral(" to print "));
        return false;
    }
    TicketPrinters::readForLayout(lTicketID, this);

    const TicketLayoutFile::ReadResult read = TicketLayoutFile::read(text, model);
    if (read.refusedTextBoxes > 0)
        Prompts::message(QStringLiteral("Ticket Form %1 holds more than %2 data boxes; those past the %2th (%3) are left out.")
                             .arg(name)
                             .arg(TicketLayoutModel::MaxTextBoxes)
                             .arg(read.refusedTextBoxes),
                         QString(), PromptButtons::Ok, PromptIcon::Exclamation);
    TicketPrintState::instance().TicketImageFile = model.picture.file;
    loadPicture(name);
    TicketLayoutText::fill(model, fieldTexts, bEditMode);

    setWindowTitle(model.form.caption);
    const qreal perTwip = logicalDpiX() / 1440.0;
    resize(qRound(model.form.clientWidth() * perTwip), qRound(model.form.clientHeight() * perTwip));
    update();
    return true;
}

void TicketLayout::loadPicture(const QString &layoutName)
{
    picture = QImage();
    const QString file = model.picture.file;
    if (file.trimmed().isEmpty())
        return;
    // Pictures are kept in the program's folder, whatever folder they were chosen from.
    const QString path = FileLookup::resolvePath(QDir::currentPath() + QLatin1Char('/') + file);
    if (!picture.load(path))
        Prompts::message(QStringLiteral("The picture %1 of Ticket Form %2 cannot be loaded from the program's folder; "
                                        "the ticket prints without it.")
                             .arg(file, layoutName),
                         QString(), PromptButtons::Ok, PromptIcon::Exclamation);
}

void TicketLayout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal scale = logicalDpiX() / 1440.0;
    painter.scale(scale, scale);
    TicketLayoutRenderer::render(painter, model, picture);
}
