#pragma once
#include "platform/core/Prompts.h"

#include <QColor>
#include <QFont>

// The program's answerer of prompts: Qt message, input, file, font and colour dialogs over the
// active window. Installed as the default answerer when the program starts.
class PromptDialogs : public PromptAnswerer {
public:
    PromptReply answer(const PromptRequest &request) override;
    static void installAsDefault();

    // Font and colour dialogs, asked through the prompt seam; false when cancelled.
    static bool chooseFont(QFont &font, const QString &title = QString());
    static bool chooseColour(QColor &colour, const QString &title = QString());
};
