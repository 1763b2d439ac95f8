/*
 * Checks the reader of UTF-16 tables, in which the first row names the columns and each later row
 * is cut into cells by a separator given to the constructor. The constructor does the loading, so
 * a test writes a file, builds the table from its path and then asks for counts, names and cells.
 * The token splitter is tested by itself, and the last test bounds the time that damaged input may
 * take.
 */
#include "base/utils/DatabaseFile.h"

#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <vector>

#include "base/utils/TextFileTestSupport.h"
#include "support/TestSupport.h"

using textfiles::LogCapture;
using textfiles::Sys;
using textfiles::Utf16File;

namespace
{
class DatabaseFileTest : public testing::Test
{
protected:
    void SetUp() override { m_folder = testsupport::MakeTempFolder("tables"); }
    // Returns the full path in the form the table's constructor takes, so a file can be written
    // and opened in one expression.
    WString Write(const char* name, const std::string& bytes) const
    {
        testsupport::WriteFile(m_folder + "/" + name, bytes);
        return Sys(m_folder + "/" + name);
    }
    std::string m_folder;
};

// Every row as "cell|cell|...".
std::vector<std::u16string> Rows(const DatabaseFile& table)
{
    std::vector<std::u16string> rows;
    for (uint32 r = 0; r < table.GetRowCount(); ++r)
    {
        std::u16string row;
        // GetCell takes the column first and the row second. Cells that a short row lacks come
        // back empty, so each row prints with the same number of bars.
        for (uint32 c = 0; c < table.GetColumnCount(); ++c)
            row += (c ? u"|" : u"") + std::u16string(table.GetCell(c, r));
        rows.push_back(row);
    }
    return rows;
}
} // namespace

TEST_F(DatabaseFileTest, SplitsRowsIntoColumnCells)
{
    // The separator at the end of the header opens no fourth column. Short rows are filled up, the
    // empty row is skipped, quotes are removed, cells past the third are dropped, and a last row
    // without a line end still counts.
    const DatabaseFile table(u"|", Write("layout.txt", Utf16File(u"Type|Parent|Name|\n"
                                                                 u"Button|main\n"
                                                                 u"a||b\n"
                                                                 u"\n"
                                                                 u"\"OK\"|x|y|dropped\n"
                                                                 u"last|row")));
    ASSERT_TRUE(table.IsLoaded());
    ASSERT_EQ(table.GetColumnCount(), 3u);
    EXPECT_EQ(Rows(table), (std::vector<std::u16string>{u"Button|main|", u"a||b", u"OK|x|y", u"last|row|"}));

    uint16 index = 0;
    EXPECT_TRUE(table.FindColumn(u"Name", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(table.FindColumn(u"name", index));
    // A column or row past the end gives an empty cell: valid columns are 0 to 2 and valid rows 0
    // to 3.
    EXPECT_EQ(table.GetCell(3, 0), u"");
    EXPECT_EQ(table.GetCell(0, 4), u"");
}

TEST_F(DatabaseFileTest, KeepsCarriageReturnsAndStopsAtNul)
{
    // The length of 16 is given because the text contains a NUL, at which a plain literal would
    // end. The single byte X after it is half a unit and does not keep the table from loading.
    const DatabaseFile table(
        u"\t", Write("crlf.txt", Utf16File(std::u16string(u"a\tb\r\n1\t2\r\n\r\n3\0\t4", 16)) + "X"));
    ASSERT_TRUE(table.IsLoaded());
    // Rows end at the line feed alone, so the carriage return stays in the last cell. A row
    // holding just a carriage return is therefore not empty and is kept.
    EXPECT_EQ(table.GetColumnName(1), u"b\r");
    EXPECT_EQ(Rows(table), (std::vector<std::u16string>{u"1|2\r", u"\r|", u"3|"}));
}

TEST_F(DatabaseFileTest, OnlyUtf16WithByteOrderMarkLoads)
{
    // The last two files carry the right mark but no complete UTF-16 unit after it, which counts
    // as not loaded too.
    const std::pair<const char*, std::string> files[] = {
        {"utf8.txt", "\xEF\xBB\xBFType|Name\nButton|ok\n"},
        {"ansi.txt", "Type|Name\nButton|ok\n"},
        {"mark-only.txt", "\xFF\xFE"},
        {"odd.txt", "\xFF\xFE\x41"},
    };
    for (const auto& [name, bytes] : files)
    {
        SCOPED_TRACE(name);
        const DatabaseFile table(u"|", Write(name, bytes));
        EXPECT_FALSE(table.IsLoaded());
        EXPECT_EQ(table.GetColumnCount(), 0u);
        EXPECT_EQ(table.GetCell(0, 0), u"");
    }
    const DatabaseFile missing(u"|", Sys(m_folder + "/missing.txt"));
    EXPECT_FALSE(missing.IsLoaded());
}

TEST_F(DatabaseFileTest, NextTokenSplitsOneSeparatorAtATime)
{
    struct Case
    {
        std::u16string line;
        bool result;
        std::u16string token, rest;
    };
    const Case cases[] = {
        {u"", false, u"", u""},
        {u"|b", true, u"", u"b"},
        {u"a|b|", true, u"a", u"b|"},
        {u"ab", true, u"ab", u""},
    };
    for (const Case& c : cases)
    {
        // The token starts with old text to show that it is cleared even when the line is empty
        // and the call returns false. Repeated calls on "a|b|" give a, then b, then false, so a
        // trailing separator adds no empty token.
        WString line(c.line.begin(), c.line.end()), token = u"old";
        EXPECT_EQ(GetNextTokenW(line, token, u"|"), c.result);
        EXPECT_EQ(token, WString(c.token.begin(), c.token.end()));
        EXPECT_EQ(line, WString(c.rest.begin(), c.rest.end()));
    }
}

TEST_F(DatabaseFileTest, RowsBeyondSixteenBitsAreKeptAndReported)
{
    std::u16string text = u"n\n";
    for (int i = 0; i < 70000; ++i)
        text += i == 69999 ? u"end\n" : u"r\n";
    LogCapture log;
    const DatabaseFile table(u"\t", Write("big.txt", Utf16File(text)));
    // 70000 does not fit into 16 bits, where it would wrap to 70000 - 65536 = 4464.
    EXPECT_EQ(table.GetRowCount(), 70000u);
    EXPECT_EQ(table.GetCell(0, 69999), u"end");
    EXPECT_EQ(log.Count(u"70000 rows"), 1u);
}

// Reading costs time in proportion to the file whatever its damage: a header of nothing but
// separators over many short rows once multiplied every row by every column.
TEST_F(DatabaseFileTest, DamagedTablesReadInTimeLikeSoundOnesOfTheirSize)
{
    auto secondsToRead = [&](const char* name, const std::u16string& text)
    {
        // The file is written before the clock starts, so just the reading is timed.
        const WString path = Write(name, Utf16File(text));
        const auto begin = std::chrono::steady_clock::now();
        const DatabaseFile table(u"|", path);
        EXPECT_TRUE(table.IsLoaded()) << name;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    };
    constexpr std::size_t kUnits = 512 * 1024; // 1 MB of UTF-16
    std::u16string sound = u"Type|Parent|Name\n";
    while (sound.size() < kUnits)
        sound += u"Button|main|ok\"\n";
    // About 131000 columns stand over some 196600 short rows. Making a cell for each pair would
    // mean roughly 25.8 billion cells from a file of 1 MB.
    std::u16string manyColumns(kUnits / 4, u'|');
    manyColumns += u'\n';
    while (manyColumns.size() < kUnits)
        manyColumns += u"x\n";
    std::u16string oneLongRow = u"a|b|c\n" + std::u16string(kUnits, u'|');
    // The last row holds two surrogates that the separator keeps from forming a pair.
    std::u16string strayQuotes = u"a|b\n" + std::u16string(kUnits / 2, u'"') + u"\xD800|\xDC00\n";

    const double reference = secondsToRead("sound.txt", sound);
    // The limit follows the time of the sound table on the same machine. The fixed quarter second
    // absorbs noise when that time is tiny: 0.01 s allows 0.45 s.
    for (const auto& [name, text] : {std::pair{"columns.txt", &manyColumns}, std::pair{"longrow.txt", &oneLongRow},
                                     std::pair{"quotes.txt", &strayQuotes}})
        EXPECT_LT(secondsToRead(name, *text), 20 * reference + 0.25) << name;
}
