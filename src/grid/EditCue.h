#pragma once
#include <QString>

// One item of the undo or redo stack. An add or a delete names only its entry; a change also
// carries the row's texts after and before it (record texts as in EditEntry).
struct EditCue {
    int Entry = 0;
    bool IsChange = false;
    QString NewText;
    QString OldText;
};
Q_DECLARE_TYPEINFO(EditCue, Q_RELOCATABLE_TYPE);
