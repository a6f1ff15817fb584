/*
 * Works out the text of each data box from the list of field texts, skipping the template at index
 * 0.
 */
#include "printing/core/TicketLayoutText.h"

#include "printing/core/Format.h"

namespace TicketLayoutText {

void fill(TicketLayoutModel &model, const QStringList &fieldTexts, bool editMode)
{
    // A field past the end of the list gives an empty text; callers pass n from 1 up.
    auto field = [&](int n) { return n <= fieldTexts.size() ? fieldTexts[n - 1] : QString(); };
    for (auto &[index, box] : model.textBoxes) {
        if (index == 0)
            continue;
        int n = 1;
        if (!box.fieldNumber.isEmpty()) {
            bool ok = false;
            n = box.fieldNumber.trimmed().toInt(&ok);
            // So "0", "501" or "abc" changes nothing.
            if (!ok || n < 1 || n > TicketLayoutModel::MaxTextBoxes)
                continue;
        }
        const QString format = box.format.trimmed();
        if (editMode)
            box.text = field(n);
        else if (!format.isEmpty())
            box.text = Format::apply(field(n), format);
        else if (!box.fieldNumber.isEmpty())
            box.text = field(n);
    }
}

} // namespace TicketLayoutText
