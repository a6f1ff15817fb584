#pragma once

// What the ticket layout form and its tool window share while a layout is designed: the label
// and data box selected last, a drag or height change under way, and which edit is open.
struct TicketDesignerState {
    int SelectedLabelIndex = 0;    // the label clicked last; kept when it is deleted
    int SelectedTextboxIndex = 0;  // the data box clicked last; kept when it is deleted
    float DragGrabX = 0, DragGrabY = 0;         // where in the control a Shift-drag took it (twips)
    int LabelResizeStartY = 0, TextboxResizeStartY = 0; // where in the control a Ctrl-drag began
    bool LabelResizing = false, TextboxResizing = false;
    bool LabelArrowTarget = false, TextboxArrowTarget = false; // what Shift and the arrows move
    bool AltKeyDown = false;        // Alt held over a data box: a click deletes it
    bool CaptionEditActive = false; // the caption editor is open
    bool FieldPickActive = false;   // the field chooser is open
};
