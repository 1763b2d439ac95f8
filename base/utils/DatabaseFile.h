#pragma once
// A UTF-16 table file: the first line names the columns, every further non-empty line
// is a row of cells split at one separator character. Read once on construction,
// read-only afterwards; held row by row, each row with the cells it has.
#include "base/utils/Types.h"

class DatabaseFile
{
public:
    // Rows and columns beyond this are read, but callers that keep 16-bit indices
    // cannot reach them; such files are reported when they are read.
    static constexpr uint32 kMaxIndexed = 65535;

    DatabaseFile(const WString& separator, const WString& path);
    virtual ~DatabaseFile();
    DatabaseFile(const DatabaseFile&) = delete;
    DatabaseFile& operator=(const DatabaseFile&) = delete;

    // False only when the text is empty (no file, no byte-order mark, nothing after it).
    bool Load(const WString& path);
    bool IsLoaded() const { return m_bLoaded != 0; }

    uint32 GetColumnCount() const { return static_cast<uint32>(m_columnNames.size()); }
    uint32 GetRowCount() const;
    // The header cell of a column; empty outside the table.
    const WString& GetColumnName(uint32 column) const;
    // Exact, case-sensitive name comparison; the first match wins.
    bool FindColumn(const WString& name, uint16& index) const;
    // The cell, or an empty string outside the table.
    const WString& GetCell(uint32 column, uint32 row) const;

private:
    WStringList m_columnNames;
    STDvector<WStringList> m_rows;
    WString m_sSeparator;
    WString m_sEmptyCell;
    uint8 m_bLoaded = 0;
};

// The UTF-16LE code units after a leading FF FE; empty for any other file.
WString ReadUnicodeTextFile(const WString& path);
// Splits the next token at the one-character separator off the front of line; false
// (and an empty token) only when line is empty.
bool GetNextTokenW(WString& line, WString& token, const WString& separator);
