#pragma once
#include "ticketing/core/RecordColumns.h"

// The product of the ticket in progress: one row of the product file "stfpd.dat" (record length
// 732) copied from the product grid. Money fields are whole cents.
// Fields named after their column number are kept but read by nothing.
struct ProductRecord {
    int16_t ProductCo = 0;
    int16_t ProductPlant = 0;
    QString ProductCode;
    QString P4;
    QString ProductUnit;
    QString P6;
    QString P7;
    QString P8;
    QString ProductDescription;
    QString P10;
    QString P11;
    QString P12;
    QString P13;
    QString ProductLump;
    int32_t P15 = 0;
    int32_t ProductCashPrice = 0;
    int32_t ProductPrice2 = 0;
    int32_t ProductPrice3 = 0;
    int32_t ProductPrice4 = 0;
    QString P20;
    QString P21;
    int32_t ProductUnitCost = 0;
    int32_t P23 = 0;
    int32_t P24 = 0;
    int32_t P25 = 0;
    int32_t P26 = 0;
    int32_t P27 = 0;
    int32_t P28 = 0;
    int32_t P29 = 0;
    int32_t P30 = 0;
    int32_t P31 = 0;
    int32_t P32 = 0;
    int32_t P33 = 0;
    int32_t P34 = 0;
    int32_t P35 = 0;
    int32_t ProductMisc5Rate = 0;
    int32_t P37 = 0;
    int32_t P38 = 0;
    int32_t P39 = 0;
    int32_t P40 = 0;
    int32_t P41 = 0;
    QString P42;
    QString P43;
    int16_t ProductCompanyNo = 0;
    int16_t P45 = 0;
    QString P46;
    QString P47;
    QString ProductLevyCode;
    QString P49;
    QString P50;
    QString P51;
    QString P52;
    QString P53;
    QString P54;
    QString P55;
    QString P56;
    QString ProductTaxable;
    QString P58;
    QString P59;
    QString P60;
    QString ProductMinType;
    QString P62;
    QString P63;
    QString P64;
    QString P65;
    int32_t P66 = 0;
    int32_t P67 = 0;
    int32_t P68 = 0;
    int32_t P69 = 0;
    int16_t P70 = 0;
    QString P71;
    QString P72;
    int32_t P73 = 0;
    QString P74;
    QString ProductComment;
    QString P76;
    QString P77;
    QString P78;
    QString P79;
    QString P80;
    QString P81;
    QString P82;
    QString P83;
    QString P84;
    QString P85;
    QString P86;
    int32_t P87 = 0;
    QString P88;
    int32_t P89 = 0;
    QString P90;
    QString P91;
    QString P92;
    QString P93;
    QString ProductAddonType;
    int32_t ProductAddonRate = 0;
    int32_t ProductMinimum = 0;
    int16_t P97 = 0;
    QString P98;
    QString P99;
    QString P100;
    QString P101;
    int32_t P102 = 0;
    int32_t ProductYardFactor = 0;
    QString P104;
    int32_t P105 = 0;
    int32_t P106 = 0;
    int32_t P107 = 0;
    QString P108;
    int32_t P109 = 0;
    QString P110;
    QString P111;
    QString P112;
    QString P113;
    QString ProductMisc5Type;

    friend bool operator==(const ProductRecord &, const ProductRecord &) = default;

    // The grid column of every field that a column fills: field n from column n, 1 to 114.
    static std::span<const RowColumn<ProductRecord>> Columns();
};

// The blank copy: every text empty, every number 0. Clearing the screen assigns it to the record.
inline const ProductRecord ProductRecordBlank{};

// Re-reads row ProdRow of the grid in full from its file, then copies it into the record.
// False (and the record untouched) when ProdRow is not a record row of the grid.
bool LoadProductValues(GridCells &ProductGrid, int ProdRow, ProductRecord &record);
