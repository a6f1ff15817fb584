#pragma once
// The ticketing window over a plant in a temporary folder: the demo plant, or a plant a test has
// changed, loaded with the start-up values as the program loads them.
#include "startup/DemoPlant.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "ticketing/frmTicketing.h"

#include <QList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TicketingMain;

class TicketingWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The demo plant's files; a test may change them before writePlant().
    QList<PlantFile> plant = DemoPlant::files(DemoPlant::Size::Demo);
    PlantFile &file(const QString &datFile);
    void writePlant();
    // Empties the truck, customer, job, product, price, order and sales files, so that a test
    // writes the few rows it needs.
    void emptyMasters();

    // Loads the program options and the control record from the plant, lets `adjust` change the
    // values, then creates the window and runs its start.
    void open(const std::function<void(TicketingMain &)> &adjust = {});
    // Shows the window and makes it the active one, so that it takes the focus and the keys; returns
    // once the window's focus has settled as a user sees it before typing (a list entered shows
    // its text selected).
    void showActive();
    // Deletes the window and lets released grids go.
    void close();

    // Closes each grid window shown modally while `action` runs; the number closed.
    int closingModalGrids(const std::function<void()> &action);
    // Grids released with deleteLater are deleted now.
    static void flushDeletes();
    // Live grid forms of the whole program.
    static int liveGrids();

    // A choice typed into a list and taken with Enter, through the window (shown active first).
    void choose(QComboBox *list, const QString &text);
    // A truck, then a customer, job and product, each chosen so.
    void chooseLoad(const QString &truck, const QString &cust, const QString &job, const QString &product);
    // The customer, job or product list's Click procedure run on the text, for unit tests of those
    // procedures' rules without a truck on the ticket (the window keeps the focus in the truck
    // list until a truck is chosen, so choose() cannot reach them there).
    void takeChoice(QComboBox *list, const QString &text);

    TempFolder folder;
    ScriptedPrompts prompts;
    std::unique_ptr<frmTicketing> window;
};
