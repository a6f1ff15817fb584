#pragma once
#include <QPointer>
#include <QString>
#include <memory>

class QWidget;
class RecordEntryOwner;

class TickGridForm;

// What a grid needs of the record entry screen, the one shared window that shows a grid row
// for change, add and duplicate. The grid makes itself the owner (oFormUse) before every
// LoadImage and LoadRow; the screen calls back into its owner only.
//
// What the grid relies on when the modal LoadRow returns:
// - OK (and moving to another record) wrote every field into the owner's current row when any
//   field differed from its cell; in change mode wrapped in PreEdit(row, "C") before and
//   AddEditedRow(row, "C") after the writing. In add mode nothing is recorded: CopyRow does it.
// - Cancel set GridShared::EditCancelled and, in add mode, removed the just-added row
//   (RemoveItem), so that the owner's current row is no longer the new row.
// - With GridShared::OpenedFromTicket set, OK and Cancel unload the screen instead of hiding it.
//
// Until the screen is built there is no current instance; the grid's commands then say so.
class RecordEntryScreen {
public:
    virtual ~RecordEntryScreen();

    // The shared screen; nullptr while there is none.
    static RecordEntryScreen *current();
    static void setCurrent(RecordEntryScreen *screen);

    // Builds the screen from a screen definition file (the grid calls it only when the file exists).
    virtual void LoadImage(const QString &imgFile) = 0;
    // Shows the owner's current row modally: add mode when JustAdded, change mode otherwise; a
    // non-empty NewCaption becomes the caption; FocusCol is the column whose field gets the focus.
    virtual void LoadRow(bool JustAdded, const QString &NewCaption, int FocusCol) = 0;
    // Closes the screen and discards its screen definition (a grid window is closing).
    virtual void Unload() = 0;

    QPointer<TickGridForm> oFormUse;

protected:
    // What the screen may ask of oFormUse.
    std::unique_ptr<RecordEntryOwner> owner() const;
};
