/*
 * Feeds NSF texts from memory to NSFParseContext and checks the grammar: which texts are accepted,
 * the exact error messages for the others, and how the parser behaves on very long or deeply
 * nested input. Most tests go through ParseErrors, which parses in a fresh context and returns its
 * error list, so nothing carries over from one text to the next. Tests that need the built shader,
 * the printed line or an unusual buffer use a context directly. Parsing prints its errors, so
 * standard output is captured around calls that are expected to fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSFParseContext.h"

namespace
{
// A text and the one error message it must produce, compared word for word.
struct ErrorCase
{
    const char* m_pcText;
    const char* m_pcMessage;
};

// Also checks on every call that the error counter agrees with the number of stored messages, so
// each test using it covers that rule too.
std::vector<std::string> ParseErrors(const std::string& text)
{
    NSFParseContext context("grammar.nsf");
    testing::internal::CaptureStdout();
    context.Parse(text.data(), text.size());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(context.GetErrorCount(), static_cast<int>(context.GetErrors().size()));
    return context.GetErrors();
}

TEST(NSFParser, SyntaxErrorsNameTheTokenAndWhatWasExpected)
{
    // Token names in the messages are the grammar's own, such as L_ACCOLADE for an opening brace.
    // Several cases are empty blocks, which the grammar refuses for passes, render states,
    // attributes and the like, though an empty shader or implementation is accepted below. Others
    // show types being strict: a float attribute given 1 fails because that scans as N_INT,
    // whereas 1. would be N_FLOAT.
    const ErrorCase cases[] = {
        {"", "syntax error, unexpected $end, expecting NSFSHADER"},
        {"// only a comment\n", "syntax error, unexpected $end, expecting NSFSHADER"},
        {"NSFShader { }", "syntax error, unexpected L_ACCOLADE, expecting N_STRING"},
        {"NSFShader S { Implementation I { Pass P { } } }",
         "syntax error, unexpected R_ACCOLADE"},
        {"NSFShader S { Implementation I { RenderStates { } } }",
         "syntax error, unexpected R_ACCOLADE, expecting N_STRING"},
        {"NSFShader S { Attributes { } }",
         "syntax error, unexpected R_ACCOLADE"},
        {"NSFShader S { Implementation I { VS_ConstantMap { } } }",
         "syntax error, unexpected R_ACCOLADE"},
        {"NSFShader S { Implementation I { Requirements { } } }",
         "syntax error, unexpected R_ACCOLADE"},
        {"NSFShader S { PackingDef P { } }",
         "syntax error, unexpected R_ACCOLADE"},
        {"NSFShader S { UserDefinedData U { } }",
         "syntax error, unexpected R_ACCOLADE, expecting N_QUOTE or N_STRING"},
        {"NSFShader S { Attributes { Attrib_Float f Artist 1 } }",
         "syntax error, unexpected N_INT, expecting N_FLOAT"},
        {"NSFShader S { Attributes { Attrib_Texture t Artist 0 base } }",
         "syntax error, unexpected N_STRING"},
        {"NSFShader S { Attributes { Attrib_String s Artist \"x\" } }",
         "syntax error, unexpected ATTRIB_STRING"},
        {"NSFShader S { Implementation I { Pass P { Stage 0 { TSS_ColorOp = TOP_BLENDFACTORALPHA } } } }",
         "syntax error, unexpected N_STRING"},
        {"NSFShader S { Implementation I { Pass P { Sampler 0 { TSAMP_MinFilter = TEXF_GAUSSIANQUAD } } } }",
         "syntax error, unexpected N_STRING"},
        {"NSFShader S { Implementation I { Pass P { Sampler 0 { TSAMP_ColorSign = 0 } } } }",
         "syntax error, unexpected N_INT, expecting N_STRING"},
        {"NSFShader S { } NSFShader T {",
         "syntax error, unexpected $end, expecting R_ACCOLADE"},
    };
    // The whole list is compared, so each text must stop at a single error with no follow-up
    // messages.
    for (const ErrorCase& c : cases)
        EXPECT_EQ(ParseErrors(c.m_pcText), std::vector<std::string>{c.m_pcMessage}) << c.m_pcText;

    // An empty text without a buffer reads as the empty text.
    NSFParseContext context("empty.nsf");
    testing::internal::CaptureStdout();
    context.Parse(nullptr, 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(context.GetErrors(), std::vector<std::string>{cases[0].m_pcMessage});
}

TEST(NSFParser, AcceptedShapesParseWithoutErrors)
{
    // Covers the optional parts: a shader without a body, several description strings, a pass
    // without a name, a sampler with one, a texture given as a bare name, a quoted path or
    // nothing, a float with a range, and a colour with commas.
    const char* const texts[] = {
        "NSFShader S { }",
        "NSFShader S { \"one\" \"two\" Implementation I { } Implementation J { Pass { Stage 0 { } Sampler 1 s { } } } }",
        "NSFShader S { Attributes { Attrib_Texture t Artist 0 base.dds Attrib_Texture u Hidden 1 \"C:\\x.dds\" "
        "Attrib_Texture v Artist 2 } }",
        "NSFShader S { Attributes { Attrib_Float f Artist 1. [0.0 2.0] Attrib_Color c Hidden 1.0, 0.5, 0.25 } }",
    };
    for (const char* text : texts)
        EXPECT_EQ(ParseErrors(text), std::vector<std::string>{}) << text;
}

TEST(NSFParser, JoinedLiteralsTakeTimeInProportionToTheText)
{
    // 10,000 empty literals joined to one of 400,000 characters, against the same joins after
    // a short one padded with blanks to the same size: joining by copying the text so far
    // copied the long literal at every join (4 GB), while the reference does the same joins
    // on a few bytes, so the ratio stays near 1 however loaded the machine is.
    auto text = [](size_t literal) {
        // The blanks bring both texts to one length: 40 characters are followed by 399,960 blanks,
        // 400,000 by none. The scanner then has the same number of bytes to read, and only the
        // length of the joined literal differs.
        std::string text = "NSFShader S { \"" + std::string(literal, 'x') + "\"" + std::string(400000 - literal, ' ');
        // Each pair of quotes is a complete empty literal, so every pass adds one join and no
        // characters.
        for (int i = 0; i < 10000; ++i)
            text += "\"\"";
        return text + " }";
    };
    const std::string joined = text(400000);
    const std::string reference_text = text(40);
    ASSERT_EQ(joined.size(), reference_text.size());

    // Takes the best of three runs, since other work on the machine can only make a run slower.
    // Each run has its own context, so no earlier shader or buffer affects it.
    auto fastest = [](const std::string& text, size_t description) {
        double best = 1e9;
        for (int run = 0; run < 3; ++run)
        {
            NSFParseContext context("joined.nsf");
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(context.Parse(text.data(), text.size()), 0);
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            // Checked after the time is taken, so copying the description isn't measured. The size
            // proves that the joins kept the whole literal.
            EXPECT_EQ(std::string(context.GetShader(0)->GetDescription()).size(), description);
        }
        return best;
    };
    const double reference = fastest(reference_text, 40);
    const double seconds = fastest(joined, 400000);
    // The factor of five leaves room for timing noise, while copying the long literal 10,000 times
    // would go far beyond it.
    EXPECT_LT(seconds, 5.0 * reference) << seconds << " s against " << reference << " s";
}

TEST(NSFParser, NestingPastTheStackLimitFailsThatFileOnly)
{
    // The blocks are opened 3,000 deep and never closed, so the parser has to keep all of them on
    // its stack at once.
    std::string text = "NSFShader S { Implementation I { VS_ConstantMap { ";
    for (int i = 0; i < 3000; ++i)
        text += "{ PLATFORM = DX9 ";
    const std::vector<std::string> errors = ParseErrors(text);
    ASSERT_FALSE(errors.empty());
    // Only the last message is fixed. The small shader parsed afterwards shows that the overflow
    // leaves nothing behind for the next context.
    EXPECT_EQ(errors.back(), "parser stack overflow");
    EXPECT_EQ(ParseErrors("NSFShader S { }"), std::vector<std::string>{});
}

TEST(NSFParser, CommentWithoutEndFailsThatFileAndTheProcessLives)
{
    // Here the shader is already closed, so the end of input is legal for the grammar and only the
    // scanner complains. In the second text the closing brace is still due, so the syntax error
    // follows the comment's error.
    EXPECT_EQ(ParseErrors("NSFShader S { } /* open"), std::vector<std::string>{"EOF in comment!"});
    EXPECT_EQ(ParseErrors("NSFShader S { /* open"),
              (std::vector<std::string>{"EOF in comment!", "syntax error, unexpected $end, expecting R_ACCOLADE"}));
}

TEST(NSFParser, ErrorLineNamesTheTokenAndLine)
{
    NSFParseContext context("line.nsf");
    const std::string text = "NSFShader S {\n\n  Oops }";
    testing::internal::CaptureStdout();
    context.Parse(text.data(), text.size());
    const std::string out = testing::internal::GetCapturedStdout();
    // The text searched for stops after the token's name, so whatever the parser lists as expected
    // may follow it.
    EXPECT_NE(out.find("* ERROR: Invalid identifier 'Oops' at line 3 (syntax error, unexpected N_STRING"),
              std::string::npos)
        << out;
}
} // namespace
