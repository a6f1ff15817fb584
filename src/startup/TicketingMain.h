#pragma once
#include "startup/core/PlantLock.h"
#include "startup/core/SiteValues.h"
#include "ticketing/core/GridScans.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TickGridForm;

// The program's start: it loads the program options, the control record of the company in use
// and the answers to the start-up questions into the site values (SiteValues, held there once
// and reached here by the same names), and keeps the configuration grids. One object, reached
// through instance(); reset() (or SharedState::resetAll) puts it back.
//
// How a grid loads and whether it shows itself (GridLoadMode, ShowGridsOnLoad) are kept in
// GridShared, which every grid reads.
class TicketingMain {
public:
    static TicketingMain &instance();
    // Back to the values the program starts with; the configuration grids are closed and the
    // site values emptied.
    static void reset();
    // The folder test mode works in: "testvb" in the user's home folder.
    static QString TestFolder();

    // Starts the program: test mode when commandLine contains "test" (exactly so), then the
    // program options, the control record with its questions, then ShowTicketingWindow.
    // 0 once the ticketing window is shown; otherwise start-up stopped after a message saying
    // why, and the result is the exit code.
    int Main(const QString &commandLine);
    // Before anything is read: the folder must hold a plant (its control record and layout),
    // every data file and the folder itself must be writable, and no other copy may work in
    // it; a save a crash left unfinished is settled. False when start-up cannot go on; the user
    // has been told in one message naming the folder or file.
    bool OpenPlantFolder();
    // The lock of the plant folder, held while the program runs.
    PlantLock FolderLock;
    // Keeps the control record's last ticket number at `ticket` when that is higher, written
    // to the control file through its grid at once.
    void KeepLastTicketNumber(qint64 ticket);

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
    ProgramOptions &Options = SiteValues::shared().Options;
    int &TruckComboColumn = SiteValues::shared().TruckComboColumn;
    // Whether the last grid scan found its row (the one flag of every scan).
    bool &FoundFlag = GridScans::shared().FoundFlag;

    // Control record.
    std::unique_ptr<TickGridForm> ControlGrid;
    int ControlRow = 0;          // grid row of the control record in use
    int16_t &CompanyNumber = SiteValues::shared().CompanyNumber;
    int16_t &PlantNumber = SiteValues::shared().PlantNumber;
    QString &CompanyText = SiteValues::shared().CompanyText;
    QString &PlantText = SiteValues::shared().PlantText;
    ControlValues &Control = SiteValues::shared().Control;
    QString &CompPortToRead = SiteValues::shared().CompPortToRead;
    QString &WeighMaster = SiteValues::shared().WeighMaster;

    TicketingMain();
    ~TicketingMain();
    TicketingMain(const TicketingMain &) = delete;
    TicketingMain &operator=(const TicketingMain &) = delete;

private:
    void clear();
    // Whether the stored company, plant and whole-number fields of the control record in
    // `row` hold numbers; the first that does not is reported.
    bool ControlNumbersRead(int row) const;
    bool AskCompanyNumber();
    bool AskPlantNumber();
    void AskComPort();
};
