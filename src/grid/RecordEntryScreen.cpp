/*
 * Holds the program-wide pointer to the current record entry screen, without owning it, and wraps
 * the screen's grid for its queries.
 */
#include "grid/RecordEntryScreen.h"

#include "grid/TickGridEntryOwner.h"
#include "grid/TickGridForm.h"

namespace {
RecordEntryScreen *currentScreen = nullptr;
}

RecordEntryScreen::~RecordEntryScreen()
{
    // Destroying an older screen must not unregister its successor.
    if (currentScreen == this)
        currentScreen = nullptr;
}

RecordEntryScreen *RecordEntryScreen::current() { return currentScreen; }

void RecordEntryScreen::setCurrent(RecordEntryScreen *screen) { currentScreen = screen; }

std::unique_ptr<RecordEntryOwner> RecordEntryScreen::owner() const
{
    return std::make_unique<TickGridEntryOwner>(oFormUse.data());
}

