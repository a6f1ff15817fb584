#pragma once
#include "startup/ControlValues.h"
#include "startup/ProgramOptions.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TickGridForm;

// The program's start and the values it loads for the whole run: the program options, the
// control record of the company in use and the answers to the start-up questions. One object,
// reached through instance(); tests put it back with reset().
//
// How a grid loads and whether it shows itself (GridLoadMode, ShowGridsOnLoad) are kept in
// GridShared, which every grid reads.
class TicketingMain {
public:
    static TicketingMain &instance();
    // Back to the values the program starts with; the configuration grids are closed.
    static void reset();
    // The folder test mode works in: "testvb" in the user's home folder.
    static QString TestFolder();

    // Starts the program: test mode when commandLine contains "test" (exactly so), then the
    // program options, the control record with its questions, then ShowTicketingWindow.
    // 0 once the ticketing window is shown; otherwise start-up stopped after a message saying
    // why, and the result is the exit code.
    int Main(const QString &commandLine);
    // Loads "pcfscren.dat" and copies the record of "DAVUVAVA.EXE" variant "1" (the last such
    // record) into Options; sets TruckComboColumn.
    void LoadProgramOptions();
    // No program-options record: says so; the options stay empty.
    void ProgramOptionsMissing();
    // Loads "stfcf.dat", settles the company and the plant (asking when the record says so)
    // and calls LoadControlFields. False when start-up cannot go on (no control record, or a
    // question was cancelled); the user has been told.
    bool LoadControlRecord();
    // Copies the record of ControlRow into Control and asks for the com port and the weigh
    // master when the record says so.
    void LoadControlFields();

    // The name of a companion file of CurDatFile, the data file of the master now being edited:
    // its extension replaced by `ext` and, when `prefix` is not empty, the third character of
    // the file name replaced by prefix's first ("stfcust.dat", "img", "i" gives "sticust.img").
    QString CompanionFileName(const QString &ext, const QString &prefix) const;
    QString CurDatFile;

    // Shows the ticketing window without waiting for it; set by the program (the window lives
    // in a later library).
    std::function<void()> ShowTicketingWindow;

    // Program options.
    std::unique_ptr<TickGridForm> ProgOptsGrid;
    int ProgOptsRow = 0;
    ProgramOptions Options;
    // The truck-grid column shown as the third part of each truck list entry: 6 when
    // TruckComboMode is "N", else 59 (0 until the options are loaded).
    int TruckComboColumn = 0;
    // Whether the last grid scan found its row.
    bool FoundFlag = false;

    // Control record.
    std::unique_ptr<TickGridForm> ControlGrid;
    int ControlRow = 0;          // grid row of the control record in use
    int16_t CompanyNumber = 0;   // company of the first record: the company of every master-file scan
    int16_t PlantNumber = 0;     // plant of the record in use: the plant of every master-file scan
    QString CompanyText;         // the ticket's company number
    QString PlantText;           // the ticket's plant number
    ControlValues Control;
    QString CompPortToRead;      // the com port asked for at start-up ("" when not asked)
    QString WeighMaster;         // weigh master name and/or licence printed on tickets

    TicketingMain();
    ~TicketingMain();
    TicketingMain(TicketingMain &&) noexcept;
    TicketingMain &operator=(TicketingMain &&) noexcept;

private:
    // Whether the stored company, plant and whole-number fields of the control record in
    // `row` hold numbers; the first that does not is reported.
    bool ControlNumbersRead(int row) const;
    bool AskCompanyNumber();
    bool AskPlantNumber();
    void AskComPort();
};
