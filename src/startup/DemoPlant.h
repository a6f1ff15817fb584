#pragma once
#include "startup/PlantFile.h"

#include <QList>

// The sample aggregate plant that ships with the program (demo/) and a large plant of the same
// make for benchmarks: every data file and layout the program reads, company 1, plant 1, scale
// type "D" (demonstration weights) and no start-up question. Written through PlantFile, so the
// files are in the program's own record formats.
//
// The layouts are public so that tests can write files of their own records.
class DemoPlant {
public:
    enum class Size {
        Demo,   // about 20 trucks, 10 customers, 15 jobs, 12 products, 40 price rows
        Large   // 5,000 trucks, 2,000 customers, 10,000 jobs, 1,000 products, 20,000 price rows
    };

    // Every file of the plant with its records.
    static QList<PlantFile> files(Size size);
    // Writes every file into `folder` (which must exist); false with the reason otherwise.
    static bool write(const QString &folder, Size size, QString *error = nullptr);

    // The layouts, without records.
    static PlantFile programOptionsFile(); // "pcfscren.dat" / "stdpostw.rlf", 2396
    static PlantFile controlFile();        // "stfcf.dat" / "stdcf.rlf", 2046, no header
    static PlantFile truckFile();          // "stfTruck.dat" / "stdTruck.rlf", 552
    static PlantFile customerFile();       // "stfcust.dat" / "stdcust.rlf", 300
    static PlantFile jobFile();            // "stfJob.dat" / "stdJob.rlf", 1016
    static PlantFile productFile();        // "stfpd.dat" / "stdpd.rlf", 732
    static PlantFile priceFile();          // "stfjpd.dat" / "stdjpd.rlf", 856
    static PlantFile zoneFile();           // "stfzone.dat" / "stdzone.rlf", 128
    static PlantFile taxGroupFile();       // "arfgroup.dat" / "ardgroup.rlf", 176
    static PlantFile salesFile();          // "stfsales.dat" / "stdsales.rlf", 1056
    static PlantFile ordersFile();         // "stfos.dat" / "stdos.rlf", 604

    // The program-options record the program looks for, and the demo plant's control record:
    // cells by column, on top of a blank row of their layout.
    static QStringList demoProgramOptions();
    static QStringList demoControlRecord();
};
