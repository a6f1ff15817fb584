#pragma once
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstring>
#include <utility>

// The cells of one grid row as one compact, unchangeable buffer: the end offset of each cell
// (two bytes each, or four in a row of more than 65535 characters), then the characters, one
// byte each when every one fits Latin-1, else two. Copies share the buffer, so the edit list and
// the undo stack keep a row as it was without a copy of its text; a changed row is a new value.
class RowCells {
    // A buffer of characters shared by the rows in it, freed with the last of them. Counted
    // without atomic operations: the rows of a grid are made and kept by one thread.
    class Buffer {
    public:
        Buffer() = default;
        explicit Buffer(qsizetype size);
        Buffer(const Buffer &other) noexcept : m_header(other.m_header)
        {
            if (m_header)
                ++m_header->refs;
        }
        Buffer(Buffer &&other) noexcept : m_header(std::exchange(other.m_header, nullptr)) {}
        Buffer &operator=(Buffer other) noexcept
        {
            std::swap(m_header, other.m_header);
            return *this;
        }
        ~Buffer();
        char *data() const { return reinterpret_cast<char *>(m_header + 1); }
        explicit operator bool() const { return m_header != nullptr; }
        bool operator==(const Buffer &other) const { return m_header == other.m_header; }

    private:
        struct Header {
            qsizetype refs;
        };
        Header *m_header = nullptr;
    };

public:
    RowCells() = default; // no cells: a row never written

    class Block;
    // Cells 0 .. count - 1 from texts (QString or QStringView), in a buffer of their own or in
    // the room of a block.
    template <typename Text> static RowCells fromCells(const Text *cells, int count, Block *room = nullptr);

    // Rows made in numbers (read from a file, or written by a pass over many rows) share large
    // buffers: a block gives each row its room, and each buffer lives as long as a row in it.
    class Block {
    public:
        // A row of `count` cells from Latin-1 characters: cell c < given is chars[ends[c - 1] ..
        // ends[c]) (from 0 for cell 0); the cells from `given` on are empty.
        RowCells place(const char *chars, const quint32 *ends, int given, int count);
        // Later rows get a new buffer; rows placed already keep theirs.
        void release();

    private:
        friend class RowCells;
        // Room of `size` bytes: the buffer and where the room starts in it.
        std::pair<Buffer, quint32> take(qsizetype size);
        Buffer m_buffer;
        qsizetype m_length = 0, m_used = 0;
    };

    bool isNull() const { return !m_buffer; }
    int count() const { return static_cast<int>(m_count); }
    QString cell(int col) const; // empty past the last cell
    bool cellEquals(int col, const RowCells &other) const;
    bool cellEquals(int col, QStringView text) const;
    // The same cells (a null row equals only a null row).
    bool operator==(const RowCells &other) const;

    // Cells 0 .. cells - 1 appended as a record text: each after the character 11, a mark within
    // a cell as a blank; cells past the last are empty.
    void appendRecordText(QString &out, int cells) const;
    // Every cell as a record text.
    QString text() const;

    // This row with cells firstCol .. firstCol + n - 1 written (within the row's cells; a row
    // never written stays so), in a buffer of its own or in the room of a block.
    RowCells withCells(int firstCol, const QString *texts, int n, Block *room = nullptr) const;
    // This row with `count` cells: the first kept, new ones empty.
    RowCells resized(int count) const;

private:
    static RowCells allocate(int count, qsizetype chars, bool wideChars, Block *room);
    // memcpy, which must not be given the null data of an empty text even for no bytes.
    static void copyBytes(void *to, const void *from, size_t size)
    {
        if (size > 0)
            std::memcpy(to, from, size);
    }
    const char *offsets() const { return m_buffer.data() + m_at; }
    char *writableOffsets() { return m_buffer.data() + m_at; }
    const char *chars() const { return offsets() + qsizetype(m_count) * (m_wideOffsets ? 4 : 2); }
    char *writableChars() { return writableOffsets() + qsizetype(m_count) * (m_wideOffsets ? 4 : 2); }
    quint32 end(int col) const;
    void putEnd(int col, quint32 end);
    quint32 begin(int col) const { return col > 0 ? end(col - 1) : 0; }
    quint32 totalChars() const { return m_count > 0 ? end(int(m_count) - 1) : 0; }
    QChar charAt(quint32 i) const;
    static bool fitsLatin1(QStringView text);

    Buffer m_buffer;
    quint32 m_at = 0; // where the row starts in its buffer
    quint32 m_count : 30 = 0;
    quint32 m_wideChars : 1 = 0;
    quint32 m_wideOffsets : 1 = 0;
};

template <typename Text> RowCells RowCells::fromCells(const Text *cells, int count, Block *room)
{
    qsizetype total = 0;
    bool wide = false;
    for (int c = 0; c < count; ++c) {
        total += cells[c].size();
        wide = wide || !fitsLatin1(QStringView(cells[c]));
    }
    RowCells row = allocate(count, total, wide, room);
    char *out = row.writableChars();
    quint32 end = 0;
    for (int c = 0; c < count; ++c) {
        const QStringView s(cells[c]);
        if (wide) {
            copyBytes(out + 2 * qsizetype(end), s.utf16(), 2 * size_t(s.size()));
        } else {
            char *dst = out + end;
            for (qsizetype i = 0; i < s.size(); ++i)
                dst[i] = static_cast<char>(s[i].unicode());
        }
        end += static_cast<quint32>(s.size());
        row.putEnd(c, end);
    }
    return row;
}
