/*
 * Checks how NSFParseContext splits text into tokens, without running the grammar. ScanTokens
 * returns one string for each token, its name followed by its value where it has one, and the
 * tests compare whole lists of these. Further tests cover what the scanner leaves in the context
 * or prints: the line number, the error count and the bytes it passes over. The conversions behind
 * hex and version tokens are also called directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shaders/NSFParseContext.h"

namespace
{
// Uses a new context for each text, so line numbers and errors start afresh.
std::vector<std::string> Scan(const std::string& text)
{
    NSFParseContext context("scan.nsf");
    return context.ScanTokens(text.data(), text.size());
}

struct ScanCase
{
    const char* m_pcText;
    std::vector<std::string> m_kTokens;
};

// The longest match wins: PASS0 is an identifier because it is longer than the keyword PASS, and
// 1abc is one because it is longer than the number 1. For equal lengths the earlier rule wins,
// which makes PASS a keyword.
TEST(NSFScanner, TokensFollowTheLongestMatchAndTheRuleOrder)
{
    // Some values worth tracing: --5 gives MINUS and then -5, since the sign belongs to the number
    // when a digit follows it. 4294967296 is 2 to the power 32 and wraps to 0. v1.1.1 ends its
    // version after the second number, and the last 1 becomes an integer. The token name may
    // differ from the keyword's spelling, as PDP_DIFFUSE giving PDP_COLOR shows.
    const ScanCase cases[] = {
        // Odd keyword spellings, and the correct-looking ones that stay identifiers.
        {"TOP_BLENDFACTORALALPHA TOP_BLENDFACTORAAPHA TOP_BLENDFACTORALPHA",
         {"TOP_BLENDFACTORALPHA", "TOP_BLENDFACTORALPHA", "N_STRING TOP_BLENDFACTORALPHA"}},
        {"TEXF_QUASSIANQUAD TEXF_GAUSSIANQUAD TEXF_MAX DTEXF_MAX",
         {"TEXF_GAUSSIANQUAD", "N_STRING TEXF_GAUSSIANQUAD", "DTEXF_MAX", "N_STRING DTEXF_MAX"}},
        {"GLOBAL_ATTRIBUTES GLOBALATTRIBUTES CM_DEFINED CMDEFINED VS_CONSTANTMAP",
         {"GLOBALATTRIBUTES", "N_STRING GLOBALATTRIBUTES", "CMDEFINED", "N_STRING CMDEFINED", "VSCONSTANTMAP"}},
        {"PDP_DIFFUSE PDP_SPECULAR PDT_SHORT2N TT_WORLDPARALLEL TT_WORLD_PARALLEL",
         {"PDP_COLOR", "PDP_COLOR2", "PDT_NORMSHORT2", "TT_WORLD_PARALLEL", "N_STRING TT_WORLD_PARALLEL"}},
        // Case-blind keywords; identifiers keep their case.
        {"attrib_float Attrib_Float ATTRIB_FLOAT MyName", {"ATTRIB_FLOAT", "ATTRIB_FLOAT", "ATTRIB_FLOAT",
                                                           "N_STRING MyName"}},
        {"PASS PASS0 TRUE false _ _a", {"PASS", "N_STRING PASS0", "N_BOOL 1", "N_BOOL 0", "UNDERSCORE",
                                        "N_STRING _a"}},
        // Numbers, and the longer names that win over them.
        {"1 1. -5 --5 +7 2.5e-3 1e5 1abc 1.5f",
         {"N_INT 1", "N_FLOAT 1", "N_INT -5", "MINUS", "N_INT -5", "N_INT 7", "N_FLOAT 0.0025", "N_STRING 1e5",
          "N_STRING 1abc", "PATH 1.5f"}},
        {"v1.1.1 V2.0", {"N_VERSION 0xfffe0101", "N_INT 1", "N_VERSION 0xfffe0200"}},
        {"0x 0x_ 0x1F 0x1_F 0Xff", {"N_STRING 0x", "N_HEX 0x00000000", "N_HEX 0x0000001f", "N_HEX 0x0000001f",
                                    "N_HEX 0x000000ff"}},
        {"4294967296", {"N_INT 0"}},
        // Paths and quoted names.
        {"water.vsh Shaders/water.vsh /x/y.psh /ab name.",
         {"PATH water.vsh", "PATH Shaders/water.vsh", "PATH /x/y.psh", "PATH /ab", "PATH name."}},
        {"/a a//b/c a.b.c", {"FORWARDSLASH", "N_STRING a", "PATH a//b/c", "PATH a.b", "N_STRING c"}},
        {"../x.vsh C:\\dir\\x.vsh", {"FORWARDSLASH", "PATH x.vsh", "N_STRING C", "N_STRING dir", "PATH x.vsh"}},
        {"\"../x.vsh\" \"C:\\dir\\x.vsh\"", {"N_QUOTE ../x.vsh", "N_QUOTE C:\\dir\\x.vsh"}},
        // A comment written against a word becomes part of a path.
        {"Pass0//xy rest\nB", {"PATH Pass0//xy", "N_STRING rest", "N_STRING B"}},
        {"Pass0 //xy rest\nB", {"N_STRING Pass0", "N_STRING B"}},
        {"A /* x\n*/ B /**/ C **/", {"N_STRING A", "N_STRING B", "N_STRING C", "ASTERIK", "ASTERIK",
                                     "FORWARDSLASH"}},
        {"A // last line", {"N_STRING A"}},
        {"{}()[]<>|=,*/+-", {"L_ACCOLADE", "R_ACCOLADE", "L_PARENTHESE", "R_PARENTHESE", "L_BRACKET", "R_BRACKET",
                             "L_ANGLEBRACKET", "R_ANGLEBRACKET", "OR", "ASSIGN", "COMMA", "ASTERIK", "FORWARDSLASH",
                             "PLUS", "MINUS"}},
        // A 0xFF byte ends the input.
        {"A \xff B", {"N_STRING A"}},
    };
    for (const ScanCase& c : cases)
        EXPECT_EQ(Scan(c.m_pcText), c.m_kTokens) << c.m_pcText;
}

TEST(NSFScanner, IgnoredBytesGoToStandardOutput)
{
    // Bytes that fit no rule are echoed instead of reported, so the output has to be captured to
    // be checked.
    testing::internal::CaptureStdout();
    const std::vector<std::string> tokens = Scan("a:b\\c!\" d");
    // The colon, the backslash, the exclamation mark and the quote without a partner are echoed in
    // order; the blank is skipped silently. None of them joins the names on either side.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ":\\!\"");
    EXPECT_EQ(tokens, (std::vector<std::string>{"N_STRING a", "N_STRING b", "N_STRING c", "N_STRING d"}));
}

TEST(NSFScanner, LinesCountOutsideQuotesOnly)
{
    NSFParseContext context("lines.nsf");
    // Counting starts at 1. The breaks after a, after the closing quote, after the line comment
    // and the two in the block comment add five, giving 6; the one between the quotes is not
    // counted.
    const std::string text = "a\n\"x\ny\"\r\n// c\n/* \n\n */ b";
    context.ScanTokens(text.data(), text.size());
    EXPECT_EQ(context.GetLine(), 6);
}

TEST(NSFScanner, CommentWithoutEndIsACountedErrorOfThatText)
{
    NSFParseContext context("open.nsf");
    testing::internal::CaptureStdout();
    const std::string text = "a /* never closed\n";
    const std::vector<std::string> tokens = context.ScanTokens(text.data(), text.size());
    const std::string out = testing::internal::GetCapturedStdout();
    // Tokens found before the open comment are kept; the rest of the text is swallowed by it.
    EXPECT_EQ(tokens, std::vector<std::string>{"N_STRING a"});
    EXPECT_NE(out.find("err: EOF in comment!\n"), std::string::npos);
    EXPECT_EQ(context.GetErrorCount(), 1);
}

TEST(NSFScanner, TokenOfMegabytesKeepsItsWholeText)
{
    // Three megabytes in a single token, first quoted and then bare, so a scan buffer of fixed
    // size would cut it or fail.
    const std::string word(3 * 1024 * 1024, 'w');
    const std::vector<std::string> tokens = Scan("\"" + word + "\" " + word);
    ASSERT_EQ(tokens.size(), 2u);
    // The 8 extra characters are the prefix "N_QUOTE " with its blank; the quotes themselves are
    // not part of the value.
    EXPECT_EQ(tokens[0].size(), word.size() + 8);
    EXPECT_EQ(tokens[1], "N_STRING " + word);
}

TEST(NSFScanner, HexDigitsAndVersionsConvert)
{
    EXPECT_EQ(NSFParseContext::ParseHexValue(nullptr), 0u);
    EXPECT_EQ(NSFParseContext::ParseHexValue(""), 0u);
    EXPECT_EQ(NSFParseContext::ParseHexValue("0xDEADbeef"), 0xDEADBEEFu);
    // Underscores are skipped, leaving nine digits. The value has 32 bits, so the leading 1 is
    // shifted out and 0 remains.
    EXPECT_EQ(NSFParseContext::ParseHexValue("0x1_0000_0000"), 0u);
    // The upper half is always 0xFFFE here, followed by one byte for the major number and one for
    // the minor: 3 and 0 give 0x0300.
    EXPECT_EQ(NSFParseContext::ParseVersion("v3.0"), 0xFFFE0300u);
}
} // namespace
