#pragma once
#include "ticketing/core/SaleAssembly.h"

// The sale assembly's notices and question as the program's message and input boxes.
class TicketingSalePrompts : public SalePrompts {
public:
    void Notice(const QString &text, const QString &title) override;
    QString Input(const QString &prompt, const QString &title, const QString &defaultText) override;
};
