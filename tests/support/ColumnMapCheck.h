#pragma once
// Checks a column map against a table of (column, field) pairs written out by hand: a row whose
// cell in column c reads "1000 + c" is copied, and each field of the table must hold its own
// column's number, as text or as a number. Two columns swapped in the map fail.
#include "grid/core/RowColumns.h"

#include <gtest/gtest.h>

#include <iterator>
#include <span>

// Row 1 holds the numbered cells; row 0 is the heading.
class NumberedRow : public GridCells {
public:
    explicit NumberedRow(int cols) : m_cols(cols) {}
    int Rows() const override { return 2; }
    int Cols() const override { return m_cols; }
    QString TextMatrix(int row, int col) const override
    {
        return row == 1 ? QString::number(1000 + col) : QStringLiteral("name");
    }
    void SetTextMatrix(int, int, const QString &) override {}
    void LoadRecord(int) override {}
    void CompleteRow(int) override {}
    void ChangeRowCells(int, const QList<std::pair<int, QString>> &) override {}
    bool RowHidden(int) const override { return false; }

private:
    int m_cols;
};

template <class Target>
void expectFieldsFromTheirColumns(const Target &target, std::span<const RowColumn<Target>> expected,
                                  std::size_t mapSize)
{
    EXPECT_EQ(mapSize, expected.size()) << "the map copies the columns of the table, no more";
    for (const RowColumn<Target> &e : expected) {
        std::visit(
            [&](auto member) {
                using Field = std::remove_cvref_t<decltype(target.*member)>;
                if constexpr (std::is_same_v<Field, QString>)
                    EXPECT_EQ(target.*member, QString::number(1000 + e.column)) << "column " << e.column;
                else
                    EXPECT_EQ(target.*member, static_cast<Field>(1000 + e.column)) << "column " << e.column;
            },
            e.field);
    }
}
