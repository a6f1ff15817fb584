/*
 * Seeds the templates at index 0, then makes each new label or data box by copying its template
 * into the lowest free index.
 */
#include "printing/core/TicketLayoutModel.h"

TicketLayoutModel::TicketLayoutModel()
{
    labels[0] = LayoutLabel{};
    textBoxes[0] = LayoutTextBox{};
}

int TicketLayoutModel::addLabel()
{
    const int k = nextIndex(labels);
    labels[k] = labels[0];
    return k;
}

std::optional<int> TicketLayoutModel::addTextBox()
{
    const int k = nextIndex(textBoxes);
    if (k > MaxTextBoxes)
        return std::nullopt;
    LayoutTextBox box = textBoxes[0];
    // Format and field number belong to one box, so the template's are not passed on.
    box.format.clear();
    box.fieldNumber.clear();
    textBoxes[k] = box;
    return k;
}
