#pragma once
#include "printing/core/TicketLayoutModel.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

// The ticket layout form: shows a ticket layout and, in print mode, is the printed ticket. It
// reads "tickform<N>.frm" of its layout number, fills its data boxes from the ticket's field
// texts and prints itself on the layout's printer.
class TicketLayout : public QWidget {
    Q_OBJECT
public:
    explicit TicketLayout(QWidget *parent = nullptr);

    int lTicketID = 0;       // the layout number; -1 reads nothing
    bool bEditMode = false;  // design mode (field names) or print mode (field values)

    // One text per ticket field, field n at position n - 1: the values in print mode, the names
    // in design mode. Set before the layout is read.
    QStringList fieldTexts;
    // The print job's name (letters, digits, "_" and "-").
    QString docName = QStringLiteral("Ticket");

    TicketLayoutModel model;
    QImage picture;

    // Print mode: reads the layout of lTicketID and prints it; true when the ticket printed.
    bool Form_Load();
    // Adds the layout file's controls ("" = "tickform" & lTicketID & ".frm"), reads the
    // layout's printer and fills the data boxes; false when no file was read.
    bool LoadTicket(const QString &sFid);

    // The layout file name of the layout number.
    QString layoutFileName() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void loadPicture(const QString &layoutName);
};
