/*
 * Builds the data files of a made-up plant in memory and writes them to a folder together with a
 * ticket layout. For each file one function declares the columns by number, name and width, and an
 * add function fills rows by the same column numbers, so the two must be changed together. The
 * values come from the constant tables and from arithmetic on the row index, never from chance, so
 * each run gives the same plant. Rows refer to each other by codes made in shared helpers such as
 * customerCode and jobCode. files() puts the set together in the requested size and write() stores
 * it.
 */
#include "startup/DemoPlant.h"

#include "platform/Cp1252.h"
#include "platform/core/WholeFile.h"
#include "printing/core/DemoTicketLayout.h"
#include "printing/core/TicketLayoutFile.h"
#include "ticketing/core/TicketRounding.h"

#include <QDir>

#include <array>

namespace {

QString n(qint64 value) { return QString::number(value); }

// How many records of each master file a plant holds.
struct Counts {
    // The counts also act as switches: up to 20 trucks, 15 jobs, 12 products or 30 prices, the
    // code uses the hand-written values, above that numbered ones. Raising a demo count past its
    // limit therefore changes the codes or texts of the existing rows too.
    int trucks, customers, jobs, products, prices;
};

// Any size but Large gets the demo counts. The 30 price rows do not include the ones
// addPricingPaths adds.
Counts countsOf(DemoPlant::Size size)
{
    if (size == DemoPlant::Size::Large)
        return {5000, 2000, 10000, 1000, 20000};
    return {20, 10, 15, 12, 30};
}

struct Customer {
    // A payType that is not empty makes addCustomers write cash terms, no charging and a credit
    // limit of 0.
    const char *code, *payType, *name, *street, *city, *phone;
    int priceLevel;          // 1-4, or 91-94 (the same levels), or 98 (its own price rows)
    const char *priceZone;   // "PRICE": prices from the price zones when no level-98 row is found
};
// Jobs name their customer by position in this table, and addJobs picks out positions 3, 4 and 9
// for its tax rule. New customers in the middle would shift all of these.
const std::array<Customer, 10> customers = {{
    {"CASH", "CASH", "CASH SALES", "", "", "", 1, ""},
    {"ACME", "", "ACME CONSTRUCTION INC", "1180 INDUSTRIAL WAY", "GRANITE FALLS OR 97440", "541-555-0142", 2, ""},
    {"BLDRS", "", "VALLEY BUILDERS SUPPLY", "77 MILL ROAD", "LEBANON OR 97355", "541-555-0177", 92, ""},
    {"CITYW", "", "CITY OF GRANITE FALLS", "PO BOX 220", "GRANITE FALLS OR 97440", "541-555-0100", 3, ""},
    {"COUNTY", "", "MARION COUNTY ROADS", "5155 SILVERTON RD NE", "SALEM OR 97305", "503-555-0188", 93, ""},
    {"DELTA", "COD", "DELTA PAVING CO", "402 RIVER AVE", "ALBANY OR 97321", "541-555-0123", 1, ""},
    {"HILLSD", "", "HILLSIDE LANDSCAPING", "9 ORCHARD LANE", "SCIO OR 97374", "503-555-0161", 4, ""},
    {"JONES", "COD", "JONES EXCAVATING", "28814 JONES RD", "STAYTON OR 97383", "503-555-0109", 91, ""},
    {"RIVER", "", "RIVERBEND READY MIX", "3300 RIVERBEND DR", "GRANITE FALLS OR 97440", "541-555-0155", 94, ""},
    {"STATE", "", "STATE DEPT OF TRANSPORTATION", "455 AIRPORT RD SE", "SALEM OR 97301", "503-555-0100", 98, "PRICE"},
}};

struct Job {
    // A 0-based position in customers: 9 is STATE.
    int customer;
    // An empty zone gives the job no freight rate and zone mode "N".
    const char *code, *desc, *zone;
};
// Orders and sales pick jobs by position here, and addJobs gives position 13 (S9001) its own price
// zone, so the order of the rows matters.
const std::array<Job, 15> jobs = {{
    {0, "J0001", "CASH SALES - PICKUP", ""},
    {1, "A1001", "MAPLE ST SUBDIVISION", "CITY"},
    {1, "A1002", "NORTHGATE MALL PAD", "NORTH"},
    {1, "A1003", "HWY 9 BRIDGE APPROACH", "EAST"},
    {2, "B2001", "YARD STOCK", "SOUTH"},
    {3, "W3001", "WATER MAIN REPLACEMENT", "CITY"},
    {3, "W3002", "PARK TRAILS", "CITY"},
    {4, "M4001", "CR 12 RESURFACING", "NORTH"},
    {4, "M4002", "WINTER SAND STOCKPILE", "SOUTH"},
    {5, "D5001", "LINCOLN SCHOOL LOT", "WEST"},
    {6, "H6001", "RETAIL YARD", "WEST"},
    {7, "J7001", "SEPTIC FIELDS - VARIOUS", ""},
    {8, "R8001", "PLANT STOCK", "SOUTH"},
    {9, "S9001", "I-84 SHOULDER PROJECT", "EAST"},
    {9, "S9002", "EXIT 21 RAMP", "EAST"},
}};

struct Product {
    // The unit also decides the yard factor: addProducts gives one to products sold by "CY" and 0
    // to the others.
    const char *code, *unit, *desc;
    int price; // cents per unit, cash level
};
// The last row, ICESAND, is the one that addProducts marks as not taxable. Larger plants repeat
// these twelve rows with numbered codes and descriptions.
const std::array<Product, 12> products = {{
    {"34CR", "TN", "3/4 CRUSHED ROCK", 1450},
    {"112CR", "TN", "1 1/2 CRUSHED ROCK", 1375},
    {"38PEA", "TN", "3/8 PEA GRAVEL", 1600},
    {"CSAND", "TN", "CONCRETE SAND", 1250},
    {"MSAND", "TN", "MASON SAND", 1500},
    {"FILL", "TN", "PIT RUN FILL", 650},
    {"BASE", "TN", "ROAD BASE 1 1/4 MINUS", 1100},
    {"RIPRAP", "TN", "RIPRAP 12-18 IN", 2200},
    {"TOPSOIL", "CY", "SCREENED TOPSOIL", 2400},
    {"DRAIN", "TN", "DRAIN ROCK 1 1/2", 1700},
    {"BOULDER", "EA", "LANDSCAPE BOULDER", 7500},
    {"ICESAND", "TN", "WINTER ICE SAND", 900},
}};

// Trucks take entry i % 6. The two "OWN" entries must stay first, since addTrucks treats i % 6
// below 2 as an own truck without looking at the text.
const char *const haulers[] = {"OWN", "OWN", "SMITHTRK", "ABCHAUL", "", "RIVERTRK"};
const char *const drivers[] = {"BOB HANSEN", "MARIA LOPEZ", "DAN OKAFOR", "LEE CHANG",  "SAM PRICE",
                               "KIM NGUYEN", "RAY DIXON",   "ANA SILVA",  "TOM BAKER", "JOE MILLER"};

struct Zone {
    // The rates are text because some carry a letter, such as "7500L" for WEST.
    const char *code, *desc, *rate, *haulerRate;
    // The two vendor values fill the columns that zoneFile names HAULER MIN and HAULER MIN TONS.
    int minCharge, minTons, vendorMin, vendorMinTons;
    const char *minFlag, *discount;
};
// Trucks, and the jobs of a large plant, pick a zone with i % 5; a sixth zone would need that
// divisor changed in both places.
const std::array<Zone, 5> zones = {{
    {"NORTH", "NORTH COUNTY", "450", "380", 6000, 10, 5000, 8, "N", ""},
    {"SOUTH", "SOUTH COUNTY", "525", "440", 7000, 10, 6000, 8, "N", "5L"},
    {"EAST", "EAST VALLEY", "600", "500", 8000, 12, 6500, 10, "Y", ""},
    {"WEST", "WEST HILLS", "7500L", "6000L", 0, 0, 0, 0, "N", ""},
    {"CITY", "CITY LIMITS", "350", "300", 4500, 8, 4000, 6, "N", "25"},
}};

// The master files' own columns: "D" marks a deleted row, then company and plant.
void companyPlant(PlantFile &f, const QString &prefix)
{
    // This takes columns 0 to 2, so a master file that calls it goes on with column 3. The
    // control, sales and orders files declare these columns themselves.
    f.text(0, prefix + QStringLiteral("DELETE FLAG"), 1).whole(1, prefix + QStringLiteral("COMPANY"), 3).whole(
        2, prefix + QStringLiteral("PLANT"), 3);
}

// Customer i of a plant: the demo's own for the first ten, numbered ones beyond.
QString customerCode(int i) { return i < 10 ? QString::fromLatin1(customers[i].code) : QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); }
// Product 3 is "CSAND" and product 12 is "P0012"; the first twelve keep their table codes in a
// plant of either size.
QString productCode(int i) { return i < 12 ? QString::fromLatin1(products[i].code) : QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')); }
// Prices beyond the table run from 800 to 3199 cents: product 100 gives 3700 % 2400 = 1300, so
// 2100.
int productPrice(int i) { return i < 12 ? products[i].price : 800 + (i * 37) % 2400; }
// Job i belongs to customer jobCustomer(i).
int jobCustomer(int i, const Counts &c) { return c.jobs <= 15 ? jobs[i].customer : i % c.customers; }
// Here the size of the plant decides and not the index, unlike customerCode: job 7 is "M4001" in
// the demo but "J000007" in a large plant, which has none of the table's job codes.
QString jobCode(int i, const Counts &c) { return c.jobs <= 15 ? QString::fromLatin1(jobs[i].code) : QStringLiteral("J%1").arg(i, 6, 10, QLatin1Char('0')); }
// A demo job may have no zone (J0001 and J7001); a job of a large plant gets one by i % 5.
QString jobZone(int i, const Counts &c) { return c.jobs <= 15 ? QString::fromLatin1(jobs[i].zone) : QString::fromLatin1(zones[i % 5].code); }

void addTrucks(PlantFile &f, const Counts &c)
{
    for (int i = 0; i < c.trucks; ++i) {
        // Must agree with the two "OWN" entries at the head of haulers.
        const bool own = i % 6 < 2;
        // Tares run from 14000 up to 27999: truck 2 has 14000 + 1460 = 15460. addSales repeats
        // this formula for its tickets, so a change here has to be made there as well.
        const int tare = 14000 + (i * 730) % 14000;
        // 7 shares no factor with 15 or 10000, so the jobs do not repeat until each has been used
        // once.
        const int job = (i * 7) % c.jobs;
        QStringList r = f.blankRow();
        r[0] = i == 13 ? QStringLiteral("D") : QString(); // a truck sold off, kept as a deleted row
        r[1] = QStringLiteral("1");
        r[2] = QStringLiteral("1");
        // Demo trucks are 101 to 120; addSales relies on 101 + index. A large plant has "T00000"
        // onwards.
        r[3] = c.trucks <= 20 ? QString::number(101 + i) : QStringLiteral("T%1").arg(i, 5, 10, QLatin1Char('0'));
        r[4] = QString::fromLatin1(haulers[i % 6]);
        r[6] = QStringLiteral("UNIT ") + n(i + 1);
        r[7] = QStringLiteral("12/31/%1").arg(26 + i % 3);
        r[8] = QStringLiteral("S");
        // The day stays within 01 to 28, so it is a valid date for any index.
        r[10] = QStringLiteral("05/%1/25").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        r[11] = n(600 + (i * 17) % 900);
        r[12] = n(tare);
        r[14] = n(600 + (i * 11) % 900);
        r[15] = n(tare - 40);
        r[16] = i % 4 == 0 ? n(tare) : QStringLiteral("0");
        // Each fourth truck is state certified: its state tare equals its tare, and it has a state
        // ID and "Y". The others get 0, no ID and "N", so the three columns agree.
        r[17] = i % 4 == 0 ? QStringLiteral("OR") + n(70000 + i) : QString();
        r[18] = i % 4 == 0 ? QStringLiteral("Y") : QStringLiteral("N");
        r[20] = QStringLiteral("0");
        r[22] = n(80000);
        r[23] = n(i % 3 == 0 ? 5 : 3);
        r[25] = QStringLiteral("T");
        r[27] = i % 9 == 4 ? QStringLiteral("S") : QString();
        // Hauled trucks come with a preset customer, job and product. The customer is taken from
        // the job, so the pair exists in the job file: truck 2 gets job 14, which is STATE with
        // S9002, and product 2, 38PEA.
        if (!own) {
            r[28] = customerCode(jobCustomer(job, c));
            r[29] = jobCode(job, c);
            r[30] = productCode(i % c.products);
        }
        r[32] = own ? QStringLiteral("N") : QStringLiteral("Y");
        r[34] = QStringLiteral("O");
        r[39] = QStringLiteral("%1%2").arg(QChar(u'A' + i % 26)).arg(100000 + i * 37);
        r[42] = n((i * 13) % 200);
        r[45] = QString();
        r[47] = QStringLiteral("1");
        r[52] = QStringLiteral("0");
        r[53] = i % 5 == 0 ? QStringLiteral("TRL") : QStringLiteral("DMP");
        r[58] = QStringLiteral("06/30/%1").arg(26 + i % 2);
        r[59] = QString::fromLatin1(drivers[i % 10]);
        r[73] = QStringLiteral("N");
        r[74] = QString::fromLatin1(zones[i % 5].code);
        // Whole-number columns of truckFile for which the demo has no value; they hold 0 rather
        // than an empty text.
        for (int col : {21, 24, 33, 43, 46, 71, 78})
            r[col] = QStringLiteral("0");
        f.addRow(r);
    }
}

void addCustomers(PlantFile &f, const Counts &c)
{
    for (int i = 0; i < c.customers; ++i) {
        // Beyond ten customers the table repeats: customer 23 has code "C00023", the address and
        // price level of row 3, and the name "CITY OF GRANITE FALLS 23".
        const Customer &d = customers[i % 10];
        QStringList r = f.blankRow();
        r[1] = QStringLiteral("1");
        r[2] = QStringLiteral("1");
        r[3] = customerCode(i);
        r[4] = QString::fromLatin1(d.payType);
        r[5] = i < 10 ? QString::fromLatin1(d.name) : QStringLiteral("%1 %2").arg(QString::fromLatin1(d.name)).arg(i);
        r[6] = QString::fromLatin1(d.street);
        r[7] = QString::fromLatin1(d.city);
        r[11] = QString::fromLatin1(d.phone);
        r[16] = QString::fromLatin1(d.priceZone);
        r[19] = QString();
        // The ALPHA column is six characters wide, so "ACME CONSTRUCTION INC" gives "ACME C".
        r[25] = r[5].left(6);
        r[26] = QStringLiteral("M");
        r[27] = n(d.priceLevel);
        // The test looks at the first character of the payment kind, so "CASH" and "COD" both
        // count as cash customers. They get no charging and, below, no credit; the others get NET
        // 30 and 2500000 cents, a limit of 25,000.00.
        r[28] = *d.payType ? QStringLiteral("CASH") : QStringLiteral("NET 30");
        r[30] = *d.payType ? QStringLiteral("N") : QStringLiteral("Y");
        r[32] = QStringLiteral("1");
        r[35] = QStringLiteral("Y");
        r[36] = QStringLiteral("N");
        for (int col : {24, 39, 44, 46, 47, 50})
            r[col] = QStringLiteral("0");
        r[20] = *d.payType ? QStringLiteral("0") : QStringLiteral("2500000"); // credit limit, cents
        f.addRow(r);
    }
}

void addJobs(PlantFile &f, const Counts &c)
{
    for (int i = 0; i < c.jobs; ++i) {
        // The template row gives the description; the customer comes from jobCustomer. In a large
        // plant job 16 belongs to customer 16 and is called "MAPLE ST SUBDIVISION 16".
        const Job &d = jobs[i % 15];
        const int cust = jobCustomer(i, c);
        QStringList r = f.blankRow();
        r[1] = QStringLiteral("1");
        r[2] = QStringLiteral("1");
        r[3] = customerCode(cust);
        r[4] = jobCode(i, c);
        r[5] = c.jobs <= 15 ? QString::fromLatin1(d.desc) : QStringLiteral("%1 %2").arg(QString::fromLatin1(d.desc)).arg(i);
        r[6] = i % 3 == 1 ? QStringLiteral("PO-") + n(4400 + i) : QString();
        r[9] = QString();
        r[10] = QStringLiteral("Y");
        // The remainder is needed because a large plant has customer numbers up to 1999 and the
        // table has ten rows, which customers share by the same rule in addCustomers.
        r[11] = customers[cust % 10].name;
        r[12] = customers[cust % 10].street;
        r[13] = customers[cust % 10].city;
        r[15] = QStringLiteral("DELIVER TO SITE ENTRANCE");
        r[16] = QStringLiteral("CALL 30 MIN AHEAD");
        // The PROJECT column holds 20 characters, the description up to 30.
        r[19] = r[5].left(20);
        // The whole-number columns that have no demo value are filled with 0; the named ones with
        // a value are set separately.
        for (int col : {22, 23, 24, 25, 26, 27, 45, 54, 57, 60, 63, 66, 69, 72, 73, 81, 82, 83, 92, 93, 100, 123, 133})
            r[col] = QStringLiteral("0");
        r[30] = QStringLiteral("S");
        // CITYW, COUNTY and STATE buy without tax: "N" here makes the rate in column 33 zero. The
        // other demo customers get "Y" and 6 percent.
        r[31] = cust == 3 || cust == 4 || cust == 9 ? QStringLiteral("N") : QStringLiteral("Y");
        r[32] = QStringLiteral("N");
        r[33] = r[31] == QLatin1String("Y") ? QStringLiteral("6") : QStringLiteral("0");
        // Both group codes set here must exist among the rows of addTaxGroups.
        r[34] = QStringLiteral("MATERIAL");
        r[35] = QStringLiteral("FREIGHT");
        r[40] = QStringLiteral("N");
        r[41] = QStringLiteral("0");
        // A job without a zone has no freight rate here and mode "N" in column 103; the others get
        // 400 and "Y". Both tests ask jobZone, so they cannot disagree.
        r[43] = jobZone(i, c).isEmpty() ? QStringLiteral("0") : QStringLiteral("400");
        r[48] = QStringLiteral("OR");
        r[50] = QStringLiteral("Y");
        r[51] = QStringLiteral("N");
        r[52] = QStringLiteral("0");
        r[74] = QStringLiteral("RJ");
        r[98] = QString();
        r[102] = jobZone(i, c);
        r[103] = jobZone(i, c).isEmpty() ? QStringLiteral("N") : QStringLiteral("Y");
        r[104] = QStringLiteral("J");
        // Job S9001 prices by zone B2 (STATE buys at level 98 by price zone).
        r[108] = c.jobs <= 15 && i == 13 ? QStringLiteral("B2") : QStringLiteral("C4");
        r[121] = QStringLiteral("SITE OFFICE ") + QString::fromLatin1(customers[cust % 10].phone);
        r[134] = QStringLiteral("O");
        f.addRow(r);
    }
}

void addProducts(PlantFile &f, const Counts &c)
{
    for (int i = 0; i < c.products; ++i) {
        // Index 12 starts the table again for unit and description, while code and price come from
        // the numbered rules of productCode and productPrice.
        const Product &d = products[i % 12];
        const int price = productPrice(i);
        QStringList r = f.blankRow();
        r[1] = QStringLiteral("1");
        r[2] = QStringLiteral("1");
        r[3] = productCode(i);
        r[5] = QString::fromLatin1(d.unit);
        r[9] = c.products <= 12 ? QString::fromLatin1(d.desc) : QStringLiteral("%1 %2").arg(QString::fromLatin1(d.desc)).arg(i);
        r[14] = QStringLiteral("N");
        // Columns 20 and 21 are not declared in productFile and are left out. The zeros come
        // before the prices, which overwrite columns 16 to 19 and 22; the other way round would
        // wipe them.
        for (int col = 15; col <= 41; ++col)
            if (col <= 19 || col >= 22)
                r[col] = QStringLiteral("0");
        // Four price levels follow each other, each 50 cents below the one before: 34CR has 1450,
        // 1400, 1350 and 1300. The lowest base price in the table is 650, so no level drops to
        // zero.
        r[16] = n(price);
        r[17] = n(price - 50);
        r[18] = n(price - 100);
        r[19] = n(price - 150);
        // The unit cost is half the cash price in whole cents: 1375 gives 687.
        r[22] = n(price / 2);
        r[44] = QStringLiteral("1");
        r[45] = QStringLiteral("0");
        r[48] = QString();
        // Position 11 in each run of twelve is not taxable; in the demo that is ICESAND.
        r[57] = i % 12 == 11 ? QStringLiteral("N") : QStringLiteral("Y");
        r[61] = QString();
        for (int col : {66, 67, 68, 69, 70, 73, 87, 89, 97, 102, 105, 106, 107, 109})
            r[col] = QStringLiteral("0");
        r[94] = QString();
        r[95] = QStringLiteral("0");
        r[96] = QStringLiteral("0");
        // The factor follows from the unit, so in the demo it is TOPSOIL alone that has one.
        r[103] = QString::fromLatin1(d.unit) == QLatin1String("CY") ? QStringLiteral("135") : QStringLiteral("0");
        r[114] = QStringLiteral("N");
        f.addRow(r);
    }
}

// A price row of company 1, plant 1 at product level 1, its numbers 0 and no zero price.
QStringList priceRow(const PlantFile &f)
{
    // This is the common start of the price rows. Callers then set the customer, job, product and
    // price, and addPricingPaths also replaces the product level and the zero-price mark set here.
    QStringList r = f.blankRow();
    r[1] = QStringLiteral("1");
    r[2] = QStringLiteral("1");
    r[9] = QStringLiteral("1");
    r[24] = QStringLiteral("N");
    for (int col : {12, 15, 54, 55, 102, 104})
        r[col] = QStringLiteral("0");
    // The ranges pick the whole-number columns that priceFile declares between 29 and 89. Numbers
    // such as 53, 56 and 61 are not declared there and stay as they are; 54 and 55 already hold 0
    // from the loop above.
    for (int col = 29; col <= 89; ++col)
        if (r[col].isEmpty() && ((col <= 52) || (col >= 57 && col <= 60) || (col >= 62 && col <= 65) || col == 67 ||
                                 (col >= 69 && col <= 71) || (col >= 73 && col <= 76) || col == 78 || col == 79 ||
                                 col >= 83))
            r[col] = QStringLiteral("0");
    return r;
}

void addPrices(PlantFile &f, const Counts &c)
{
    // The demo keeps its last five rows for price zones, which leaves 25 job prices. A large plant
    // has none of these rows.
    const int zoneRows = c.prices <= 30 ? 5 : 0;
    for (int i = 0; i < c.prices; ++i) {
        QStringList r = priceRow(f);
        int product;
        if (i >= c.prices - zoneRows) {
            // price-zone rows: "PRICE" and zone C4, and one level-98 row
            const int k = i - (c.prices - zoneRows);
            // k counts from 0 within the reserved rows, so rows 25 to 29 of the demo price
            // products 0 to 4.
            product = k;
            // The last reserved row is keyed by level instead of zone: customer column "98" and
            // job column "1", for MSAND at 1500 - 75 = 1425 cents.
            const bool level98 = k == zoneRows - 1;
            r[3] = level98 ? QStringLiteral("98") : QStringLiteral("PRICE");
            r[4] = level98 ? QStringLiteral("1") : QStringLiteral("C4");
            r[6] = n(productPrice(product) - 75);
        } else {
            const int job = i % c.jobs;
            // The second term keeps a job from getting the same product twice. In a large plant
            // row 10000 is job 0 again, and 7 * 10000 % 1000 is 0, the product of row 0; adding
            // 500 gives product 500. In the demo row 15 is job 0 again and gets (105 + 1) % 12 =
            // 10.
            product = (7 * i + (i / c.jobs) * (c.jobs <= 15 ? 1 : 500)) % c.products;
            r[3] = customerCode(jobCustomer(job, c));
            r[4] = jobCode(job, c);
            // A job price is 25, 50, 75 or 100 cents below the cash price, by row: row 3 sells
            // DRAIN to A1003 at 1700 - 100 = 1600.
            r[6] = n(productPrice(product) - 25 * (1 + i % 4));
        }
        r[5] = productCode(product);
        // Each fifth row has an ordered quantity; the others show 0.
        r[54] = i % 5 == 0 ? QStringLiteral("2000") : QStringLiteral("0");
        f.addRow(r);
    }
}

// The demo's rows for each way a price row can price a ticket: ACME's job A1003 with a price type
// per product, job A1002 with add-ons, and zone B2 of STATE's job S9001.
void addPricingPaths(PlantFile &f)
{
    struct PathRow {
        // What price means depends on type: "45000" with L is 450.00 for the load, "100" with F is
        // 1.00 off, and "10" with Y is a percentage. The add-ons are text because a letter or
        // percent sign may follow the number.
        const char *cust, *job, *product, *price, *level, *addon1, *addon2, *zeroPrice, *type;
    };
    // No row repeats a key from addPrices, which gives A1003 the products DRAIN and RIPRAP and
    // A1002 the products 38PEA and 34CR. A product added here has to be checked against those.
    const PathRow rows[] = {
        {"ACME", "A1003", "34CR", "45000", "1", "", "", "N", "L"},   // lump price of the load
        {"ACME", "A1003", "38PEA", "42000", "1", "", "", "N", "A"},  // lump price of the load
        {"ACME", "A1003", "CSAND", "1", "3", "", "", "N", "M"},      // product level 3
        {"ACME", "A1003", "112CR", "1", "5", "", "", "N", "Z"},      // the price zone's price
        {"ACME", "A1003", "BASE", "100", "1", "", "", "N", "F"},     // 1.00 off the base price
        {"ACME", "A1003", "MSAND", "10", "1", "", "", "N", "Y"},     // 10 percent off the base price
        {"ACME", "A1003", "ICESAND", "0", "1", "", "", "Y", ""},     // free of charge
        {"ACME", "A1002", "CSAND", "1200", "1", "25L", "2", "N", ""}, // lump add-on 1, per ton add-on 2
        {"ACME", "A1002", "MSAND", "1450", "1", "3%", "2M", "N", ""}, // percent add-on 1, per metric ton add-on 2
        {"PRICE", "B2", "34CR", "1350", "1", "", "", "N", ""},
    };
    // The codes are copied as text and nothing looks them up in the tables, so a renamed customer,
    // job or product has to be renamed in the rows above as well.
    for (const PathRow &p : rows) {
        QStringList r = priceRow(f);
        r[3] = QString::fromLatin1(p.cust);
        r[4] = QString::fromLatin1(p.job);
        r[5] = QString::fromLatin1(p.product);
        r[6] = QString::fromLatin1(p.price);
        r[9] = QString::fromLatin1(p.level);
        r[18] = QString::fromLatin1(p.addon1);
        r[20] = QString::fromLatin1(p.addon2);
        r[24] = QString::fromLatin1(p.zeroPrice);
        r[25] = QString::fromLatin1(p.type);
        f.addRow(r);
    }
}

void addZones(PlantFile &f)
{
    // This form of addRow takes pairs of column and text, so just the columns with a value are
    // named. Column 0, the delete flag, is not among them.
    for (const Zone &z : zones)
        f.addRow({{1, QStringLiteral("1")},
                  {2, QStringLiteral("1")},
                  {3, QString::fromLatin1(z.code)},
                  {4, QString::fromLatin1(z.desc)},
                  {5, QString::fromLatin1(z.rate)},
                  {6, QString::fromLatin1(z.haulerRate)},
                  {7, n(z.minCharge)},
                  {8, n(z.minTons)},
                  {9, n(z.vendorMin)},
                  {10, n(z.vendorMinTons)},
                  {11, QString::fromLatin1(z.minFlag)},
                  {12, QString::fromLatin1(z.discount)}});
}

void addTaxGroups(PlantFile &f)
{
    // MATERIAL and FREIGHT are the groups that addJobs enters on each job. The percentages are
    // text, since "2.5" and "0.5" would not fit a whole-number column.
    const char *const groups[][3] = {{"MATERIAL", "STATE SALES TAX", "4"},
                                     {"FREIGHT", "FREIGHT TAX", "2.5"},
                                     {"COUNTY", "MARION COUNTY TAX", "1"},
                                     {"CITY", "GRANITE FALLS CITY TAX", "0.5"}};
    for (const auto &g : groups)
        f.addRow({{1, QStringLiteral("1")},
                  {2, QStringLiteral("1")},
                  {3, QString::fromLatin1(g[0])},
                  {4, QString::fromLatin1(g[1])},
                  {5, QStringLiteral("OREGON")},
                  {6, QStringLiteral("01/01/25")},
                  {7, QStringLiteral("Y")},
                  {8, QString::fromLatin1(g[2])}});
}

void addOrders(PlantFile &f)
{
    // Positions in the jobs table: A1002, W3001, M4001 and S9001. Customer, zone and address are
    // all read through the job, so an order agrees with its job.
    const int orderJobs[] = {2, 5, 7, 13};
    int k = 0;
    for (int j : orderJobs) {
        const Job &d = jobs[j];
        // The order dates run from 06/02/25 to 06/05/25. The month's day is built as "0" and one
        // digit, which holds for up to eight orders. The ordered tons go up by 50 from 200, and
        // the product is (j * 3) % 12: job 2 orders BASE, job 7 orders DRAIN.
        f.addRow({{0, QStringLiteral("06/0%1/25").arg(2 + k)},
                  {2, QStringLiteral("1")},
                  {3, QStringLiteral("1")},
                  {4, QString::fromLatin1(customers[d.customer].name)},
                  {5, QString::fromLatin1(d.code)},
                  {6, QString::fromLatin1(customers[d.customer].code)},
                  {7, QString::fromLatin1(products[(j * 3) % 12].code)},
                  {8, n(200 + 50 * k)},
                  {9, QString::fromLatin1(d.desc)},
                  {10, QString::fromLatin1(customers[d.customer].street)},
                  {13, QStringLiteral("GATE 2")},
                  {17, QString::fromLatin1(d.zone)},
                  {18, QStringLiteral("PO-") + n(9100 + k)}});
        ++k;
    }
}

void addSales(PlantFile &f)
{
    // Yesterday's last tickets: truck, job, product, gross (tare from the truck file).
    const int tickets[][4] = {{0, 1, 0, 79540}, {2, 7, 6, 76220}, {3, 13, 7, 81100}, {9, 4, 3, 74880}, {15, 10, 8, 52300}};
    // Five tickets take the numbers 10446 to 10450. The last one is the LAST TICKET NO in
    // demoControlRecord, so adding a ticket means changing one of the two.
    int number = 10446;
    for (const auto &t : tickets) {
        // The first two index numbers of a ticket are the truck and the job, the third is the
        // product; the customer follows from the job and is not given again.
        const Job &job = jobs[t[1]];
        const Product &p = products[t[2]];
        // The same formula as in addTrucks, so ticket and truck file show one tare. Truck 0 has
        // 14000, and its gross of 79540 leaves 65540 net.
        const int tare = 14000 + (t[0] * 730) % 14000;
        const int net = t[3] - tare;
        // Whole tons, rounded to the nearest by adding half a ton before the division: 65540
        // pounds are 32.77 tons, and 66540 / 2000 gives 33. The money below is worked out from the
        // pounds and not from this figure.
        const int tons = (net + 1000) / 2000;
        // The money of the saved ticket: the material of its net pounds, 6 % tax, and their total.
        const int32_t amount = TicketRounding::roundTwoSteps(int64_t{net} * p.price, 2000).value_or(0);
        // The tax is taken from the rounded amount, so the total in column 34 is exactly the sum
        // of the two figures on the ticket. A calculation without a result counts as 0.
        const int32_t tax = TicketRounding::roundTwoSteps(int64_t{amount} * 6, 100).value_or(0);
        QStringList r = f.blankRow();
        r[1] = QStringLiteral("1");
        r[2] = QStringLiteral("1");
        r[3] = QStringLiteral("06/02/25");
        r[4] = n(number++);
        r[5] = QString::fromLatin1(customers[job.customer].code);
        r[7] = QString::fromLatin1(p.code);
        r[10] = QStringLiteral("O");
        r[13] = n(p.price);
        r[16] = n(tax);
        r[17] = n(amount);
        r[34] = n(amount + tax);
        r[40] = QStringLiteral("Y");
        r[41] = QStringLiteral("6");
        r[49] = QString::fromLatin1(job.zone);
        r[51] = n(t[3]);
        r[52] = n(tare);
        r[53] = n(net);
        r[54] = n(tons);
        r[55] = QString::fromLatin1(p.unit);
        // One tonne is 2204.623 pounds; both sides are multiplied by 1000 to stay in whole
        // numbers, and half the divisor is added to round. 65540 pounds give 66642311 / 2204623 =
        // 30, for 29.73 tonnes.
        r[56] = n((net * 1000 + 1102311) / 2204623);
        r[59] = QStringLiteral("1");
        r[63] = QString::fromLatin1(job.code);
        // The code that addTrucks gives the demo truck at this index; the hauler on the next line
        // follows its i % 6 rule too.
        r[64] = QString::number(101 + t[0]);
        r[65] = QString::fromLatin1(haulers[t[0] % 6]);
        r[74] = QStringLiteral("C");
        r[105] = QStringLiteral("S");
        r[115] = QString::fromLatin1(customers[job.customer].name);
        r[116] = QString::fromLatin1(job.desc);
        r[121] = n(tons);
        f.addRow(r);
    }
}

} // namespace

PlantFile DemoPlant::programOptionsFile()
{
    // The column numbers used in this and the following file definitions stay below the fourth
    // argument, here 182. A column added past that number needs the argument raised as well.
    PlantFile f(QStringLiteral("pcfscren.dat"), QStringLiteral("stdpostw.rlf"), 2396, 182, QStringLiteral("OPT "));
    f.text(0, QStringLiteral("PROGRAM NAME"), 12, true).text(1, QStringLiteral("VARIANT"), 2, true);
    f.text(2, QStringLiteral("DESCRIPTION"), 30);
    // One-character switches. Each has its demo value under the same column number in
    // demoProgramOptions, so a new switch belongs in both lists.
    const std::pair<int, const char *> flags[] = {
        {38, "ASK MAX GROSS"},         {39, "BOUND FROM TRUCK"},     {45, "MANUAL WEIGH MESSAGE"},
        {49, "PRICE INCLUDES FREIGHT"}, {57, "HAUL CODE SOURCE"},    {58, "HAUL CODE DEFAULT"},
        {59, "HAUL RESTRICT CHECK"},   {69, "TRUCK CLICK SWITCH"},   {70, "ORDERS USED"},
        {73, "PRODUCTS BY JPD"},       {75, "TRUCK LIST MODE"},      {85, "QTY BREAKS ON"},
        {92, "ASK EXPIRY DATES"},      {101, "AUTO READ SCALE"},     {105, "PRICE FROM PRINT"},
        {106, "BLANK ZONE IF FRT INCL"}, {117, "USE ALPHA PRICE ZONE"}, {121, "LICENSE FROM TRUCK CODE"},
        {123, "IGNORE CLOSED JOB"},    {124, "ORDER LINES TO JOB"},  {125, "ZONE FROM ORDER"},
        {127, "ORDER LINES TO TICKET"}, {131, "UNATTENDED MODE"},    {132, "LIMIT KIND"},
        {139, "ADDON 1 PRINT SWITCH"}, {140, "WARM UP READ"},        {141, "ASK VENDOR"},
        {143, "TRUCK CODE SWITCH"},    {152, "CONTROL SWITCH"},      {154, "TICKET NO ON TRUCK"},
        {155, "TICKET NO FROM TRUCK"}, {156, "PRODUCT MIN RULE"},    {159, "TRUCK TYPE CODE"},
        {162, "SPECIAL CUST MIN ON"},  {176, "SALES SWITCH"},        {177, "ASK AXLES"}};
    for (const auto &[column, name] : flags)
        f.text(column, QString::fromLatin1(name), 1);
    f.whole(30, QStringLiteral("MOUNTAIN MILES RATE"), 7).whole(32, QStringLiteral("MOUNTAIN RATE"), 7);
    // The six quantity breaks take columns 86 to 91, right behind their switch in column 85.
    for (int k = 1; k <= 6; ++k)
        f.whole(85 + k, QStringLiteral("QTY BREAK %1 TONS").arg(k), 5);
    f.text(118, QStringLiteral("DEFAULT PRICE ZONE"), 4).text(133, QStringLiteral("LIMIT KEY"), 12);
    f.text(163, QStringLiteral("SPECIAL CUSTOMER"), 10).whole(164, QStringLiteral("SPECIAL CUST MINIMUM"), 9);
    return f;
}

// The row is returned and not added to a file, so that files() can store it once as it is and once
// changed for a second variant.
QStringList DemoPlant::demoProgramOptions()
{
    QStringList r = programOptionsFile().blankRow();
    r[0] = QStringLiteral("DAVUVAVA.EXE");
    r[1] = QStringLiteral("1");
    r[2] = QStringLiteral("WEIGH OFFICE TICKETING");
    // Column 118, the default price zone, is "C4", the zone of most demo jobs and of the "PRICE"
    // rows that addPrices writes.
    const std::pair<int, const char *> values[] = {
        {30, "0"},    {32, "0"},    {38, "N"},  {39, "N"},  {45, "Y"},  {49, "N"},  {57, "N"},  {58, "Y"},
        {59, "Y"},    {69, "N"},    {70, "N"},  {73, "N"},  {75, "Y"},  {85, "N"},  {86, "10"}, {87, "20"},
        {88, "30"},   {89, "40"},   {90, "50"}, {91, "60"}, {92, "N"},  {101, "N"}, {105, "Y"}, {106, "N"},
        {117, "N"},   {118, "C4"},  {121, "N"}, {123, "N"}, {124, "B"}, {125, "N"}, {127, "Y"}, {131, "N"},
        {132, "C"},   {139, "N"},   {140, "N"}, {141, "N"}, {143, "N"}, {152, "N"}, {154, "N"}, {155, "N"},
        {156, "M"},   {159, "N"},   {162, "N"}, {164, "0"}, {176, ""},  {177, "N"}};
    for (const auto &[column, value] : values)
        r[column] = QString::fromLatin1(value);
    return r;
}

PlantFile DemoPlant::controlFile()
{
    PlantFile f(QStringLiteral("stfcf.dat"), QStringLiteral("stdcf.rlf"), 2046, 255, QStringLiteral("CF "));
    f.text(0, QStringLiteral("RECORD FLAG"), 1).whole(1, QStringLiteral("COMPANY"), 3).whole(2, QStringLiteral("PLANT"), 3);
    // Numeric columns that are declared without a name; the named numbers follow in the next list
    // with the same width.
    f.wholes({5, 6, 8, 21, 22, 23, 24, 25, 34, 37, 43, 66, 68, 97, 98, 115, 141, 149, 158, 159, 162, 164, 167, 182,
              187, 217, 218, 222, 225, 227, 249},
             9);
    const std::pair<int, const char *> longs[] = {{7, "LAST TICKET NO"},      {9, "DEFAULT TAX RATE"},
                                                  {12, "PALLET CHARGE"},      {32, "MIN TRUCKING TONS"},
                                                  {41, "PRODUCT MIN AMOUNT"}, {73, "COM INPUT LENGTH"},
                                                  {135, "TEMPLATE MIN MATCH"}, {139, "TICKET COUNT BASE"},
                                                  {180, "WEIGHT DIGITS"},     {181, "SCALE GRADUATION"},
                                                  {202, "WEIGHT MULTIPLIER"}, {209, "QTY LIMIT"}};
    for (const auto &[column, name] : longs)
        f.whole(column, QString::fromLatin1(name), 9);
    f.text(3, QStringLiteral("COMPANY NAME"), 30).text(13, QStringLiteral("DEFAULT WEIGH MASTER"), 30);
    // The address lines take columns 16 to 18, next to the scale type in column 15.
    for (int k = 1; k <= 3; ++k)
        f.text(15 + k, QStringLiteral("COMPANY ADDRESS %1").arg(k), 30);
    f.text(79, QStringLiteral("SITE CODE"), 4).text(134, QStringLiteral("SCALE TEMPLATE"), 20);
    // The settings of port k stand in column 230 + k, so port 1 has column 231. The demo text
    // "9600,N,8,1" has the form that ComRead::InitVBCOM takes as its third part.
    for (int k = 1; k <= 6; ++k)
        f.text(230 + k, QStringLiteral("COM %1 SETTINGS").arg(k), 12);
    const std::pair<int, const char *> flags[] = {
        {10, "ASK COMPANY"},        {11, "ASK PLANT"},          {15, "SCALE TYPE"},
        {33, "ASK TRUCK MINIMUM"},  {40, "PRODUCT MIN MODE"},   {44, "DEFAULT TAX CODE"},
        {54, "ZONES USED"},         {63, "QTY FROM YARD FACTOR"}, {64, "COMPANY FROM CUSTOMER"},
        {70, "GROUP TAX CODE"},     {74, "COM PORT"},           {100, "ASSIGN TRUCK ON WEIGH IN"},
        {109, "FREIGHT FROM TRUCK"}, {120, "OFFLINE PRICING"},  {125, "ASK WEIGH MASTER"},
        {127, "ASK MAX GROSS"},     {130, "ASK DRIVER"},        {133, "GROSS FIRST"},
        {142, "CERTIFIED TARE CHECK"}, {151, "DIRECTION"},      {176, "SPECIAL ZONE OPTION"},
        {179, "CALIBRATION CHECK"}, {186, "DEFAULT HAUL CODE"}, {188, "LOADS PERIOD"},
        {191, "PRICE INCLUDES FREIGHT"}, {192, "ENVIRO FEE ON"}, {193, "MISC 5 TOTAL TAX"},
        {194, "RELEASE FROM TRUCK"}, {195, "JOB CODE SWITCH"},  {201, "WEIGHT MULTIPLIER ON"},
        {211, "MISC 1 TAXABLE"},    {212, "MISC 2 TAXABLE"},    {213, "MISC 3 TAXABLE"},
        {214, "MISC 4 TAXABLE"},    {221, "SALES SWITCH"},      {238, "TONS ROUNDING"},
        {242, "SURCHARGE MODE"},    {243, "MATERIAL SURCHARGE"}, {244, "FREIGHT SURCHARGE"},
        {251, "ZONE FROM TRUCK"},   {254, "MISC 5 TAXABLE"}};
    // Each of these switches is one character wide; a longer value such as a name or a zone needs
    // its own text column above.
    for (const auto &[column, name] : flags)
        f.text(column, QString::fromLatin1(name), 1);
    return f;
}

QStringList DemoPlant::demoControlRecord()
{
    QStringList r = controlFile().blankRow();
    // Some values have partners elsewhere: the last ticket number 10450 is the last number that
    // addSales gives, and the default tax rate 6 is the rate of the taxed jobs and of the saved
    // tickets.
    const std::pair<int, const char *> values[] = {
        {1, "1"},     {2, "1"},     {3, "GRANITE HILL AGGREGATES"},     {7, "10450"},  {9, "6"},
        {10, "N"},    {11, "N"},    {12, "850"},  {13, "J. MARTINEZ LIC 4471"},       {15, "D"},
        {16, "2200 QUARRY ROAD"},   {17, "GRANITE FALLS OR 97440"},     {18, "541-555-0190"},
        {32, "10"},   {33, "N"},    {40, "N"},    {41, "0"},    {44, "Y"},  {54, "Y"},  {63, "N"},
        {64, "N"},    {70, "N"},    {73, "12"},   {74, "1"},    {79, "GHA"}, {100, "N"}, {109, "N"},
        {120, "Y"},   {125, "N"},   {127, "N"},   {130, "N"},   {133, "N"}, {134, "G>/////>LB"},
        {135, "4"},   {139, "0"},   {142, "Y"},   {176, "N"},   {179, "N"}, {180, "6"}, {181, "20"},
        {186, "Y"},   {188, "D"},   {191, "N"},   {192, "N"},   {193, "N"}, {194, "N"}, {201, "N"},
        {202, "1"},   {209, "0"},   {211, "N"},   {212, "N"},   {213, "N"}, {214, "N"}, {231, "9600,N,8,1"},
        {232, "9600,N,8,1"},        {238, "2"},   {242, "N"},   {251, "N"}, {254, "N"}};
    for (const auto &[column, value] : values)
        r[column] = QString::fromLatin1(value);
    return r;
}

PlantFile DemoPlant::truckFile()
{
    PlantFile f(QStringLiteral("stfTruck.dat"), QStringLiteral("stdTruck.rlf"), 552, 79, QStringLiteral("TRUCK "));
    companyPlant(f, QStringLiteral("TRUCK "));
    f.text(3, QStringLiteral("TRUCK CODE"), 10, true).text(4, QStringLiteral("HAULER"), 10).text(6, QStringLiteral("UNIT NAME"), 10);
    f.date(7, QStringLiteral("INSURANCE EXPIRES")).text(8, QStringLiteral("TARE MANUAL"), 1).date(10, QStringLiteral("TARE DATE"));
    // TARE and PREV TARE are text columns although they hold numbers, while STATE TARE is a
    // whole-number column; addTrucks writes digits into all three.
    f.whole(11, QStringLiteral("TARE TIME"), 4).text(12, QStringLiteral("TARE"), 6).whole(14, QStringLiteral("PREV TARE TIME"), 4);
    f.text(15, QStringLiteral("PREV TARE"), 6).whole(16, QStringLiteral("STATE TARE"), 6).text(17, QStringLiteral("STATE ID"), 10);
    f.text(18, QStringLiteral("STATE CERTIFIED"), 1).whole(20, QStringLiteral("GROSS"), 6).whole(22, QStringLiteral("MAX GROSS"), 6);
    f.whole(23, QStringLiteral("AXLES"), 2).text(25, QStringLiteral("WEIGH MODE"), 1).text(27, QStringLiteral("FOB RESTRICT"), 1);
    f.text(28, QStringLiteral("CUSTOMER"), 10).text(29, QStringLiteral("JOB"), 12).text(30, QStringLiteral("PRODUCT"), 12);
    f.text(32, QStringLiteral("FOB PRESET"), 1).whole(33, QStringLiteral("TICKET GROSS"), 6).text(34, QStringLiteral("DIRECTION"), 1);
    f.text(36, QStringLiteral("PRELOAD RULE"), 1).text(39, QStringLiteral("LICENSE NO"), 10).whole(42, QStringLiteral("TRIPS"), 5);
    f.text(45, QStringLiteral("TICKET NO"), 8).whole(47, QStringLiteral("DRAFTS"), 1).text(49, QStringLiteral("LIMIT CUSTOMER"), 10);
    f.text(50, QStringLiteral("LIMIT JOB"), 12).text(51, QStringLiteral("LIMIT PRODUCT"), 12).whole(52, QStringLiteral("ZONE MIN TONS"), 4);
    f.text(53, QStringLiteral("TRUCK TYPE"), 4).date(58, QStringLiteral("WC EXPIRES")).text(59, QStringLiteral("DRIVER"), 20);
    f.text(73, QStringLiteral("TICKET KEPT"), 1).text(74, QStringLiteral("ZONE"), 6);
    // The delivery lines take columns 75 to 77, directly behind the zone in column 74.
    for (int k = 1; k <= 3; ++k)
        f.text(74 + k, QStringLiteral("DELIVERY %1").arg(k), 30);
    // Number columns without a name, which addTrucks fills with 0.
    f.wholes({21, 24, 43, 46, 71, 78}, 6);
    return f;
}

PlantFile DemoPlant::customerFile()
{
    PlantFile f(QStringLiteral("stfcust.dat"), QStringLiteral("stdcust.rlf"), 300, 53, QStringLiteral("CUST "), 2);
    companyPlant(f, QStringLiteral("CUST "));
    f.text(3, QStringLiteral("CUSTOMER CODE"), 10, true).text(4, QStringLiteral("PAY TYPE"), 4).text(5, QStringLiteral("NAME"), 30);
    f.text(6, QStringLiteral("ADDRESS 1"), 24).text(7, QStringLiteral("ADDRESS 2"), 24).text(8, QStringLiteral("ADDRESS 3"), 24);
    f.text(11, QStringLiteral("PHONE"), 12).text(16, QStringLiteral("PRICE ZONE"), 5).text(19, QStringLiteral("METRIC"), 1);
    // The width of ALPHA is the reason addCustomers cuts the name to six characters.
    f.text(25, QStringLiteral("ALPHA"), 6).text(26, QStringLiteral("WHEN INVOICE"), 1).whole(27, QStringLiteral("PRICE LEVEL"), 2);
    f.text(28, QStringLiteral("TERMS"), 6).text(30, QStringLiteral("CHARGE"), 1).whole(32, QStringLiteral("COMPANY NO"), 3);
    f.text(35, QStringLiteral("SHOW TIME BACK"), 1).text(36, QStringLiteral("OWN DESCRIPTION"), 1);
    // The credit limit is wider than the other amounts here; it is kept in cents, and the demo's
    // 2500000 already takes seven digits.
    f.whole(20, QStringLiteral("CREDIT LIMIT"), 9).wholes({24, 44, 46, 47, 50}, 7).whole(39, QStringLiteral("STATEMENT CYCLE"), 2);
    return f;
}

PlantFile DemoPlant::jobFile()
{
    PlantFile f(QStringLiteral("stfJob.dat"), QStringLiteral("stdJob.rlf"), 1016, 135, QStringLiteral("JOB "));
    companyPlant(f, QStringLiteral("JOB "));
    f.text(3, QStringLiteral("CUSTOMER"), 10, true).text(4, QStringLiteral("JOB CODE"), 12, true).text(5, QStringLiteral("DESCRIPTION"), 30);
    f.text(6, QStringLiteral("PO"), 12).text(8, QStringLiteral("FOB RESTRICT"), 1).text(9, QStringLiteral("STATUS"), 1);
    f.text(10, QStringLiteral("TRUCK DELIVERY"), 1);
    // One loop declares two runs of four: the ship-to lines in columns 11 to 14 and the delivery
    // lines in 15 to 18. addJobs fills the first three of one and the first two of the other.
    for (int k = 1; k <= 4; ++k)
        f.text(10 + k, QStringLiteral("SHIP TO %1").arg(k), 30).text(14 + k, QStringLiteral("DELIVERY %1").arg(k), 30);
    f.text(19, QStringLiteral("PROJECT"), 20).text(30, QStringLiteral("CONTRACT TYPE"), 1).text(31, QStringLiteral("TAX CODE"), 1);
    f.text(32, QStringLiteral("TAX FREIGHT"), 1).whole(33, QStringLiteral("TAX RATE"), 3).text(34, QStringLiteral("TAX GROUP"), 10);
    f.text(35, QStringLiteral("FREIGHT TAX GROUP"), 10).text(40, QStringLiteral("MIN TON FLAG"), 1).whole(41, QStringLiteral("MIN TONS"), 5);
    f.whole(43, QStringLiteral("FREIGHT RATE"), 7).text(44, QStringLiteral("FREIGHT LUMP"), 1).text(47, QStringLiteral("SURCHARGE"), 1);
    f.text(48, QStringLiteral("STATE"), 2).text(50, QStringLiteral("HAULER FLAG"), 1).text(51, QStringLiteral("NO HAULER"), 1);
    f.whole(52, QStringLiteral("VENDOR RATE"), 7).text(74, QStringLiteral("SALESMAN"), 4).whole(83, QStringLiteral("HAUL MINUTES"), 4);
    f.text(98, QStringLiteral("METRIC"), 1).text(102, QStringLiteral("ZONE"), 6).text(103, QStringLiteral("ZONE MODE"), 1);
    f.text(104, QStringLiteral("ZONE SOURCE"), 1).text(105, QStringLiteral("ZONE DISCOUNT"), 1).text(108, QStringLiteral("PRICE ZONE"), 4);
    f.text(121, QStringLiteral("NAME AND PHONE"), 30).text(134, QStringLiteral("DIRECTION"), 1);
    // Amount columns seven wide without names; the narrower counters are declared separately on
    // the next line.
    f.wholes({22, 23, 24, 25, 27, 45, 54, 57, 60, 63, 66, 69, 72, 73, 81, 82, 93, 123, 133}, 7);
    f.whole(26, QStringLiteral("LOADS TODAY"), 5).wholes({92, 100}, 3);
    return f;
}

PlantFile DemoPlant::productFile()
{
    PlantFile f(QStringLiteral("stfpd.dat"), QStringLiteral("stdpd.rlf"), 732, 115, QStringLiteral("PD "));
    companyPlant(f, QStringLiteral("PD "));
    f.text(3, QStringLiteral("PRODUCT CODE"), 12, true).text(5, QStringLiteral("UNIT"), 2).text(9, QStringLiteral("DESCRIPTION"), 30);
    f.text(14, QStringLiteral("LUMP"), 1).whole(16, QStringLiteral("CASH PRICE"), 7);
    // Together with CASH PRICE in column 16 these make price levels 1 to 4 in columns 16 to 19,
    // the same places addProducts writes its falling prices to.
    for (int k = 2; k <= 4; ++k)
        f.whole(15 + k, QStringLiteral("PRICE %1").arg(k), 7);
    f.whole(22, QStringLiteral("UNIT COST"), 7).whole(36, QStringLiteral("MISC 5 RATE"), 7).whole(44, QStringLiteral("COMPANY"), 3);
    f.text(48, QStringLiteral("LEVY CODE"), 1).text(57, QStringLiteral("TAXABLE"), 1).text(61, QStringLiteral("MIN TYPE"), 1);
    f.text(75, QStringLiteral("COMMENT"), 30).text(94, QStringLiteral("ADDON TYPE"), 1).whole(95, QStringLiteral("ADDON RATE"), 7);
    f.whole(96, QStringLiteral("MINIMUM"), 7).whole(103, QStringLiteral("YARD FACTOR"), 5).text(114, QStringLiteral("MISC 5 TYPE"), 1);
    // Together with the named whole-number columns these cover 15 to 41 except 20 and 21, which is
    // the range that addProducts fills with 0.
    f.wholes({15, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 37, 38, 39, 40, 41, 66, 67, 68, 69, 73, 87, 89, 102, 105,
              106, 107, 109},
             7);
    f.wholes({45, 70, 97}, 3);
    return f;
}

PlantFile DemoPlant::priceFile()
{
    PlantFile f(QStringLiteral("stfjpd.dat"), QStringLiteral("stdjpd.rlf"), 856, 110, QStringLiteral("JPD "));
    companyPlant(f, QStringLiteral("JPD "));
    // Customer, job and product together name a price. For zone prices addPrices puts "PRICE" or
    // "98" in the customer column and the zone or a "1" in the job column.
    f.text(3, QStringLiteral("CUSTOMER"), 10, true).text(4, QStringLiteral("JOB"), 12, true).text(5, QStringLiteral("PRODUCT"), 12, true);
    f.whole(6, QStringLiteral("PRICE"), 7).whole(9, QStringLiteral("PRODUCT LEVEL"), 2).text(18, QStringLiteral("ADDON 1"), 8);
    f.text(19, QStringLiteral("MISC 5"), 1).text(20, QStringLiteral("ADDON 2"), 8).text(23, QStringLiteral("INCLUDE TRUCKING"), 1);
    f.text(24, QStringLiteral("ZERO PRICE OK"), 1).text(25, QStringLiteral("PRICE TYPE"), 1).text(27, QStringLiteral("LUMP"), 1);
    f.whole(54, QStringLiteral("QTY ORDERED"), 7).whole(55, QStringLiteral("QTY DELIVERED"), 7).whole(58, QStringLiteral("TRIPS TOTAL"), 5);
    f.whole(63, QStringLiteral("TRIPS TODAY"), 5).whole(69, QStringLiteral("TRIPS WEEK"), 5).whole(74, QStringLiteral("TRIPS MONTH"), 5);
    f.whole(83, QStringLiteral("YARD FACTOR"), 5);
    // The fill loop in priceRow writes 0 by column ranges that match this list and the named
    // numbers above. A column added here stays empty in the demo rows until those ranges include
    // it.
    f.wholes({12, 15, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 57, 59, 60,
              62, 64, 65, 67, 70, 71, 73, 75, 76, 78, 79, 84, 85, 86, 87, 88, 89, 102},
             7);
    // A number column without a name, three wide; priceRow sets it to 0.
    f.whole(104, QString(), 3);
    return f;
}

PlantFile DemoPlant::zoneFile()
{
    PlantFile f(QStringLiteral("stfzone.dat"), QStringLiteral("stdzone.rlf"), 128, 13, QStringLiteral("ZONE "));
    companyPlant(f, QStringLiteral("ZONE "));
    // RATE, HAULER RATE and DISCOUNT are text because their values may end in a letter, such as
    // "7500L" or "5L".
    f.text(3, QStringLiteral("ZONE CODE"), 6, true).text(4, QStringLiteral("DESCRIPTION"), 20).text(5, QStringLiteral("RATE"), 8);
    f.text(6, QStringLiteral("HAULER RATE"), 8).whole(7, QStringLiteral("MIN CHARGE"), 7).whole(8, QStringLiteral("MIN TONS"), 4);
    f.whole(9, QStringLiteral("HAULER MIN"), 7).whole(10, QStringLiteral("HAULER MIN TONS"), 4).text(11, QStringLiteral("MIN FLAG"), 1);
    f.text(12, QStringLiteral("DISCOUNT"), 6);
    return f;
}

PlantFile DemoPlant::taxGroupFile()
{
    PlantFile f(QStringLiteral("arfgroup.dat"), QStringLiteral("ardgroup.rlf"), 176, 9, QStringLiteral("GROUP "));
    companyPlant(f, QStringLiteral("GROUP "));
    f.text(3, QStringLiteral("GROUP CODE"), 10, true).text(4, QStringLiteral("DESCRIPTION"), 30).text(5, QStringLiteral("AUTHORITY"), 20);
    // PERCENT is text so that it can hold a fraction such as "2.5".
    f.date(6, QStringLiteral("EFFECTIVE")).text(7, QStringLiteral("ACTIVE"), 1).text(8, QStringLiteral("PERCENT"), 8);
    return f;
}

PlantFile DemoPlant::ordersFile()
{
    PlantFile f(QStringLiteral("stfos.dat"), QStringLiteral("stdos.rlf"), 604, 19, QStringLiteral("ORDER "));
    // The order date comes first here, which moves the delete flag, company and plant to columns 1
    // to 3. That is why companyPlant, with its fixed columns 0 to 2, is not used.
    f.date(0, QStringLiteral("ORDER DATE")).text(1, QStringLiteral("DELETE FLAG"), 1).whole(2, QStringLiteral("COMPANY"), 3);
    f.whole(3, QStringLiteral("PLANT"), 3).text(4, QStringLiteral("CUSTOMER NAME"), 30).text(5, QStringLiteral("JOB CODE"), 12, true);
    f.text(6, QStringLiteral("CUSTOMER"), 10).text(7, QStringLiteral("PRODUCT"), 12).whole(8, QStringLiteral("TONS ORDERED"), 7);
    for (int k = 1; k <= 4; ++k)
        f.text(8 + k, QStringLiteral("SHIP TO %1").arg(k), 30).text(12 + k, QStringLiteral("DELIVERY %1").arg(k), 30);
    f.text(17, QStringLiteral("ZONE"), 6).text(18, QStringLiteral("PO"), 12);
    return f;
}

PlantFile DemoPlant::salesFile()
{
    // The sales record's fields in their order; the unnamed fourth field has no column, so that
    // the ticket number stands in column 4.
    PlantFile f(QStringLiteral("stfsales.dat"), QStringLiteral("stdsales.rlf"), 1056, 145, QStringLiteral("SALES "), 2);
    f.text(0, QStringLiteral("DELETE FLAG"), 1).whole(1, QStringLiteral("SALES CO"), 3).whole(2, QStringLiteral("SALES PLANT"), 3);
    f.date(3, QStringLiteral("SALES DATE")).text(4, QStringLiteral("TICKET"), 8, true).text(5, QStringLiteral("CUSTOMER"), 10);
    f.text(7, QStringLiteral("PRODUCT"), 12).text(9, QStringLiteral("PO"), 12).text(10, QStringLiteral("HAUL CODE"), 1);
    f.text(55, QStringLiteral("UM"), 2).text(59, QStringLiteral("COM PORT"), 2).text(63, QStringLiteral("JOB"), 12);
    f.text(64, QStringLiteral("TRUCK"), 10).text(65, QStringLiteral("VENDOR"), 10).text(66, QStringLiteral("RELEASE"), 12);
    f.text(74, QStringLiteral("STATUS"), 1).text(105, QStringLiteral("MANUAL GEN"), 1);
    // Unnamed texts that take a master file's value are as wide as that field: the customer's
    // payment kind, the job's tax group, and the zone (a job's, truck's or order's zone, or a
    // lump letter and a freight rate of up to 11 characters).
    f.text(11, QString(), 4).text(42, QString(), 10).text(49, QString(), 12);
    f.text(115, QStringLiteral("CUSTOMER NAME"), 30).text(116, QStringLiteral("JOB DESCRIPTION"), 30);
    for (int k = 1; k <= 4; ++k)
        f.text(123 + k, QStringLiteral("SHIP TO %1").arg(k), 30).text(127 + k, QStringLiteral("DELIVER %1").arg(k), 30);
    // addSales writes money into these columns in cents and weights in pounds, as whole numbers.
    const std::pair<int, const char *> amounts[] = {
        {13, "PRICE"},        {16, "TAX"},          {17, "AMOUNT"},      {19, "TRUCK RATE"},   {20, "FREIGHT TOTAL"},
        {22, "TRUCK MIN TONS"}, {26, "MISC 1"},     {28, "MISC 2"},      {30, "MISC 3"},       {32, "MISC 4"},
        {33, "MISC 5"},       {34, "TOTAL ALL"},    {36, "VENDOR RATE"}, {37, "FREIGHT VENDOR"}, {41, "TAX RATE"},
        {44, "DISCOUNT"},     {51, "GROSS"},        {52, "TARE"},        {53, "NET"},          {54, "TONS QTY"},
        {56, "TONNES"},       {57, "ORDERED"},      {58, "REMAINING"},   {92, "TIME LEAVE"},   {93, "TIME BACK"},
        {95, "TARE TIME"},    {97, "PALLET QTY"},   {98, "RETURN PALLETS"}, {121, "QUANTITY"}, {133, "SHIPPED"},
        {134, "TODAY"},       {141, "FREIGHT SURCHARGE"}};
    for (const auto &[column, name] : amounts)
        f.whole(column, QString::fromLatin1(name), 7);
    f.wholes({39, 85, 86, 87, 88, 94, 96, 111, 117, 118, 119, 132, 136, 137, 138}, 7);
    f.wholes({90, 91}, 3);
    return f;
}

QList<PlantFile> DemoPlant::files(Size size)
{
    // The size affects trucks, customers, jobs, products and prices; the other files get the same
    // rows for either size.
    const Counts c = countsOf(size);
    PlantFile options = programOptionsFile();
    options.addRow({{0, QStringLiteral("QUVFM.EXE")}, {1, QStringLiteral("1")}, {2, QStringLiteral("FILE MAINTENANCE")}});
    options.addRow(demoProgramOptions());
    // The second variant is a copy of the first with its own number and description and with the
    // UNATTENDED MODE switch in column 131 on, so a change to the shared options reaches both.
    QStringList unattended = demoProgramOptions();
    unattended[1] = QStringLiteral("2");
    unattended[2] = QStringLiteral("UNATTENDED SCALE HOUSE");
    unattended[131] = QStringLiteral("Y");
    options.addRow(unattended);

    PlantFile control = controlFile();
    control.addRow(demoControlRecord());
    // A second control record for company 2, plant 2, with its own name, address and last ticket
    // number; the rest is copied. The master rows above are written for company 1, plant 1, so
    // this plant has no trucks or jobs of its own.
    QStringList riverPit = demoControlRecord();
    riverPit[1] = QStringLiteral("2");
    riverPit[2] = QStringLiteral("2");
    riverPit[3] = QStringLiteral("GRANITE HILL - RIVER PIT");
    riverPit[7] = QStringLiteral("20117");
    riverPit[16] = QStringLiteral("88 GRAVEL BAR LANE");
    control.addRow(riverPit);

    PlantFile trucks = truckFile();
    addTrucks(trucks, c);
    PlantFile custs = customerFile();
    addCustomers(custs, c);
    PlantFile jobList = jobFile();
    addJobs(jobList, c);
    PlantFile prods = productFile();
    addProducts(prods, c);
    PlantFile prices = priceFile();
    addPrices(prices, c);
    // These rows name the jobs A1002 and A1003, which exist in the demo alone; a large plant
    // numbers its jobs.
    if (size == Size::Demo)
        addPricingPaths(prices);
    PlantFile zoneList = zoneFile();
    addZones(zoneList);
    PlantFile groups = taxGroupFile();
    addTaxGroups(groups);
    PlantFile orders = ordersFile();
    addOrders(orders);
    PlantFile sales = salesFile();
    addSales(sales);
    // write() stores the files in this order.
    return {options, control, trucks, custs, jobList, prods, prices, zoneList, groups, sales, orders};
}

bool DemoPlant::write(const QString &folder, Size size, QString *error)
{
    // The first file that fails ends the whole call; files written before it stay in the folder,
    // so a false result can leave a partly filled plant.
    for (const PlantFile &f : files(size))
        if (!f.write(folder, error))
            return false;
    // The ticket layout that tickets print on.
    const QString ticket = QDir(folder).filePath(QStringLiteral("tickform2.frm"));
    QString why;
    // The layout model is turned into text and then into Windows-1252 bytes before it is written.
    // It comes after the data files, so it is missing when one of those failed.
    if (!WholeFile::write(ticket, Cp1252::encode(TicketLayoutFile::write(DemoTicketLayout::model())), why)) {
        // The caller may pass no error pointer; otherwise the message names the path and then the
        // reason.
        if (error)
            *error = QStringLiteral("%1: %2").arg(ticket, why);
        return false;
    }
    return true;
}
