/*
 * Turns a UTF-16LE file into a header list and rows of cells, then answers lookups by index or
 * column name from memory. The constructor runs Load, which takes the whole text from
 * ReadUnicodeTextFile, strips it and cuts it line by line with one shared cursor. Lookups return
 * references into the object, so these last only until the next Load or its end. GetNextTokenW
 * works on a caller's own line and shares nothing with the table.
 */
#include "base/utils/DatabaseFile.h"

#include <algorithm>
#include <cstdio>

#include "base/utils/ErrorLog.h"
#include "platform/win32/Win32.h"

WString ReadUnicodeTextFile(const WString& path)
{
    WString text;
    std::FILE* file = win32::OpenRegularFile(path);
    if (!file)
        return text;
    STDvector<unsigned char> bytes;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    // A failed seek or tell leaves size at -1, and under two bytes there is no room for the mark;
    // both end in the empty result.
    if (size >= 2 && std::fseek(file, 0, SEEK_SET) == 0)
    {
        bytes.resize(static_cast<std::size_t>(size));
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
            bytes.clear();
    }
    std::fclose(file);
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE)
        return text;
    // A trailing odd byte is no code unit and is dropped.
    const std::size_t units = (bytes.size() - 2) / 2;
    text.resize(units);
    for (std::size_t i = 0; i < units; ++i)
        text[i] = static_cast<char16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
    return text;
}

bool GetNextTokenW(WString& line, WString& token, const WString& separator)
{
    if (line.empty())
    {
        token.clear();
        return false;
    }
    // "a;b" gives "a", then "b", then false. "a;" gives only "a", since nothing is left of the
    // line after the erase.
    const std::size_t at = separator.empty() ? WString::npos : line.find(separator[0]);
    if (at == WString::npos)
    {
        token.swap(line);
        line.clear();
        return true;
    }
    token.assign(line, 0, at);
    line.erase(0, at + 1);
    return true;
}

DatabaseFile::DatabaseFile(const WString& separator, const WString& path) : m_sSeparator(separator)
{
    m_bLoaded = Load(path) ? 1 : 0;
}

DatabaseFile::~DatabaseFile() = default;

uint32 DatabaseFile::GetRowCount() const
{
    return m_columnNames.empty() ? 0 : static_cast<uint32>(m_rows.size());
}

bool DatabaseFile::Load(const WString& path)
{
    m_columnNames.clear();
    m_rows.clear();

    WString text = ReadUnicodeTextFile(path);
    if (text.empty())
        return false;
    const std::size_t nul = text.find(u'\0');
    if (nul != WString::npos)
        text.erase(nul);
    // Quotes carry no meaning in the format.
    std::erase(text, u'"');

    // Cells are cut by a cursor, so a damaged table (one huge line, stray separators) costs
    // time and memory in proportion to its size: a row keeps only the cells it has.
    const char16_t separator = m_sSeparator.empty() ? u'\0' : m_sSeparator[0];
    std::size_t start = 0;
    // Appends at most most cells from the line at start, then moves start past the whole line,
    // even if cells were left over. With ';', "a;;b" gives "a", "" and "b", while "a;" gives only
    // "a".
    auto cutLine = [&](WStringList& cells, std::size_t most)
    {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        for (std::size_t at = start; at < end && cells.size() < most;)
        {
            // Searched within the line only: a row without separators must not scan the rest of the text.
            const std::size_t stop =
                m_sSeparator.empty() ? end
                                     : std::find(text.begin() + at, text.begin() + end, separator) - text.begin();
            cells.emplace_back(text, at, stop - at);
            at = stop + 1;
        }
        start = end + 1;
    };

    cutLine(m_columnNames, WString::npos);
    while (start < text.size())
    {
        WStringList cells;
        // The header's width is the limit: cells beyond the last named column are dropped.
        cutLine(cells, m_columnNames.size());
        if (!cells.empty())
            m_rows.push_back(std::move(cells));
    }

    if (GetColumnCount() > kMaxIndexed || GetRowCount() > kMaxIndexed)
        ErrorAt(u"DatabaseFile", __LINE__)
            ->ConsoleFormat(u"Table \"#\" has # columns and # rows; 16-bit indices reach only the first #",
                            path, GetColumnCount(), GetRowCount(), kMaxIndexed);
    return true;
}

const WString& DatabaseFile::GetColumnName(uint32 column) const
{
    return column < m_columnNames.size() ? m_columnNames[column] : m_sEmptyCell;
}

bool DatabaseFile::FindColumn(const WString& name, uint16& index) const
{
    // Stopping at kMaxIndexed keeps the cast to uint16 exact. Without a match index stays
    // untouched.
    for (std::size_t i = 0; i < m_columnNames.size() && i <= kMaxIndexed; ++i)
    {
        if (m_columnNames[i] == name)
        {
            index = static_cast<uint16>(i);
            return true;
        }
    }
    return false;
}

const WString& DatabaseFile::GetCell(uint32 column, uint32 row) const
{
    // The row test must come first, because the second test already indexes m_rows. Rows differ in
    // length, so the column is checked against its own row.
    if (row >= GetRowCount() || column >= m_rows[row].size())
        return m_sEmptyCell;
    return m_rows[row][column];
}
