/*
 * Checks how values are put into the <value> placeholders of loaded texts, how numbers become text
 * and how two wide strings are ordered. The fixture loads a one-file language table and selects
 * folder quest, on which the placeholder rows depend. The comparison test runs without the
 * fixture.
 */
#include "base/utils/LanguageText.h"

#include <gtest/gtest.h>
#include <string>

#include "base/utils/TextFileTestSupport.h"
#include "support/TestSupport.h"

using textfiles::Sys;
using textfiles::Utf16File;

namespace
{
class LanguageTextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = testsupport::MakeTempFolder("languagetext");
        // Label two stands in both quest and global, so a lookup in the wrong folder would show up
        // as "other folder".
        testsupport::WriteFile(m_root + "/en.txt",
                               Utf16File(u"folder\tlabel\ttextual\n"
                                         u"quest\ttwo\t<value> of <value>\n"
                                         u"quest\tnone\tNo values\n"
                                         u"quest\tthree\t<value>/<value>/<value>\n"
                                         u"global\ttwo\tother folder <value>\n"));
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_root)}, false));
        ASSERT_TRUE(LANGUAGE()->SetFolder(u"quest"));
    }
    void TearDown() override { LANGUAGE()->LoadLanguage(u"en", {}, false); }

    std::string m_root;
};
} // namespace

TEST_F(LanguageTextTest, ValuesFillThePlaceholdersInOrder)
{
    struct Row
    {
        WString text;
        std::u16string expected;
    };
    const WString value = u"<value>";
    // Each value replaces the first placeholder still in the text. Placeholders left over stay as
    // they are and values left over are dropped, so label two gives "2 of <value>" for one value
    // and "2 of 3" for both two and three values. The 8-bit String "caf\xe9" is widened to the
    // character U+00E9.
    const Row rows[] = {
        {GetTextWithParameter(LANGUAGE(), u"two", WString(u"2")), u"2 of <value>"},
        {GetTextWithParameter(LANGUAGE(), u"two", WString(u"2"), WString(u"3")), u"2 of 3"},
        {GetTextWithParameter(LANGUAGE(), u"two", WString(u"2"), WString(u"3"), WString(u"4")), u"2 of 3"},
        {GetTextWithParameter(LANGUAGE(), u"none", WString(u"2"), 3), u"No values"},
        // The search starts over at the front: a value holding the placeholder takes the next.
        {GetTextWithParameter(LANGUAGE(), u"two", value, WString(u"x")), u"x of <value>"},
        {GetTextWithParameter(LANGUAGE(), u"three", String("caf\xe9"), String("b")), u"caf\u00e9/b/<value>"},
        {GetTextWithParameter(LANGUAGE(), u"two", 80.0f, 0.5f), u"80 of 0.5"},
        {GetTextWithParameter(LANGUAGE(), u"two", 1234567.0, -12.5), u"1.23457e+06 of -12.5"},
        {GetTextWithParameter(LANGUAGE(), u"two", int16(-7), int16(9)), u"-7 of 9"},
        {GetTextWithParameter(LANGUAGE(), u"two", int64(-5000000000), WString(u"t")), u"-5000000000 of t"},
        {GetTextWithParameter(LANGUAGE(), u"three", WString(u"a"), 12.5f, WString(u"c")), u"a/12.5/c"},
        {GetTextWithParameter(LANGUAGE(), u"two", 4294967295ul, uint32(7)), u"4294967295 of 7"},
        // A missing label gives the label itself, its own placeholders filled too.
        {GetTextWithParameter(LANGUAGE(), u"missing <value>", 3), u"missing 3"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(std::u16string(row.text.begin(), row.text.end()), row.expected);
    EXPECT_EQ(LANGUAGE()->GetFolderName(), u"quest") << "the caller's folder stays selected";
}

TEST_F(LanguageTextTest, NumbersAreWrittenWithSixSignificantDigits)
{
    struct Row
    {
        WString text;
        const char16_t* expected;
    };
    // Six digits cannot hold 1234567, so it is rounded and written with an exponent, and 12.345678
    // ends as 12.3457. Integers keep all their digits. The lowest int32 is spelled -2147483647 - 1
    // because 2147483648 does not fit an int before the minus is applied.
    const Row rows[] = {
        {ToWString(80.0f), u"80"},         {ToWString(12.5f), u"12.5"},       {ToWString(0.5), u"0.5"},
        {ToWString(1234567.0), u"1.23457e+06"}, {ToWString(12.345678f), u"12.3457"}, {ToWString(int16(-32768)), u"-32768"},
        {ToWString(int32(-2147483647 - 1)), u"-2147483648"}, {ToWString(uint32(4294967295u)), u"4294967295"},
        {ToWString(int64(-9223372036854775807 - 1)), u"-9223372036854775808"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.text, row.expected);
}

TEST(CompareWString, ShorterPrefixFirstThenTheFirstDifferingCharacter)
{
    struct Row
    {
        const char16_t* a;
        const char16_t* b;
        int sign;
    };
    // The order goes by character code and not by language rules: U+00E9 comes after z, and Z
    // before a. The pair b and abc shows that the first difference outweighs the length.
    const Row rows[] = {{u"gate", u"gate2", -1}, {u"gate2", u"gate", 1}, {u"b", u"abc", 1},
                        {u"abc", u"abd", -1}, {u"same", u"same", 0}, {u"", u"", 0},
                        {u"", u"a", -1}, {u"\u00e9", u"z", 1}, {u"Z", u"a", -1}};
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        const int result = CompareWString(rows[i].a, rows[i].b);
        // Only the sign of the result counts. The expression maps any positive number to 1, any
        // negative one to -1 and 0 to 0, so the comparison may return differences of any size.
        EXPECT_EQ((result > 0) - (result < 0), rows[i].sign) << "row " << i;
    }
}
