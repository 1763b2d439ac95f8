/*
 * Checks the XML documents: XMLFile writes through a sorted tree or as a stream, XML loads, edits
 * and saves whole trees, and the tests compare exact text, values and log lines. A value is one
 * line whose tag holds name and type, a node's tag carries no type, and vector elements stand as
 * hex bytes, low byte first. Loading merges into what the document already holds, and a refused
 * file leaves it as it was. A failed save keeps the old file. The log gathers over a test, so
 * counts in it grow from step to step.
 */
#include <sys/resource.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include "base/utils/Compression.h"
#include "base/utils/XMLValueText.h"
#include "tests/base/utils/XmlTestSupport.h"

namespace
{
using Fill = std::function<void(XMLFile&)>;

// Writes through a front in write-new mode (tree writer) or streaming mode.
bool WriteWith(const WString& path, int32 mode, const Fill& fill)
{
    XMLFile file;
    if (!file.Open(path, mode))
        return false;
    fill(file);
    // Close's result counts as the result of the whole write, and the file is complete only after
    // it.
    return file.Close();
}

// Counts lines, not hits: after a hit the search goes on from the next line break, so two hits in
// one line count once. In a last line without a break the position becomes npos, and the next
// search ends the loop.
int CountLines(const std::string& text, const std::string& needle)
{
    int count = 0;
    std::size_t at = 0;
    while ((at = text.find(needle, at)) != std::string::npos)
    {
        ++count;
        at = text.find('\n', at);
    }
    return count;
}
} // namespace

class XmlDocumentTest : public XmlTest
{
};

TEST_F(XmlDocumentTest, BothWritersProduceTheExactLineFormat)
{
    struct Case
    {
        const char* what;
        Fill fill;
        const char* text;
    };
    const Case cases[] = {
        {"long in a node",
         [](XMLFile& f)
         {
             f.EnterTag("avatar");
             // One level down, so the line gets one blank of indent; int32 is written with the
             // type l unless another tag is named.
             XML::Write<int32>("money", f, 1500);
             f.LeaveTag();
         },
         "<avatar>\n <money.l>1500</money.l>\n</avatar>\n"},
        {"short vector one level deep",
         [](XMLFile& f)
         {
             f.EnterTag("a");
             f.BeginVector<int16>("list");
             f.AddElement<int16>(1);
             // 1 gives the bytes 01 00, and 258, which is 0x0102, gives 02 01; joined they are the
             // 01000201 below.
             f.AddElement<int16>(258);
             f.LeaveTag();
         },
         "<a>\n <list.vs>01000201</list.vs>\n</a>\n"},
        {"empty node",
         [](XMLFile& f)
         {
             f.EnterTag("e");
             f.LeaveTag();
         },
         "<e>\n</e>\n"},
        {"negative long", [](XMLFile& f) { XML::Write<int32>("n", f, -5); }, "<n.l>-5</n.l>\n"},
        {"unsigned char as number", [](XMLFile& f) { XML::Write<uint8>("u", f, 200); }, "<u.uc>200</u.uc>\n"},
        {"char as number", [](XMLFile& f) { XML::Write<int8>("c", f, -3); }, "<c.c>-3</c.c>\n"},
        {"int and unsigned int",
         [](XMLFile& f)
         {
             // The tag argument changes the type letters in the file; without it an int32 would
             // come out as .l.
             XML::Write<int32, XML::TAG_INT>("i", f, -7);
             XML::Write<uint32, XML::TAG_UINT>("j", f, 7);
         },
         "<i.i>-7</i.i>\n<j.ui>7</j.ui>\n"},
        {"64-bit extremes",
         [](XMLFile& f)
         {
             // The lowest int64 has no positive counterpart, so a formatter that negates first and
             // then prints would overflow here.
             XML::Write<int64>("a", f, std::numeric_limits<int64>::min());
             XML::Write<uint64>("b", f, std::numeric_limits<uint64>::max());
         },
         "<a.ll>-9223372036854775808</a.ll>\n<b.ull>18446744073709551615</b.ull>\n"},
        {"bool", [](XMLFile& f) { XML::Write<bool>("b", f, true); }, "<b.b>1</b.b>\n"},
        {"float and double",
         [](XMLFile& f)
         {
             XML::Write<double>("d", f, 1e-300);
             XML::Write<float>("f", f, 0.1f);
         },
         "<d.d>1e-300</d.d>\n<f.f>0.1</f.f>\n"},
        {"wide letter A", [](XMLFile& f) { XML::Write<WString>("w", f, u"A"); }, "<w.wst>4100</w.wst>\n"},
        {"empty wide string", [](XMLFile& f) { XML::Write<WString>("w", f, u""); }, "<w.wst></w.wst>\n"},
        {"string with blank", [](XMLFile& f) { XML::Write<String>("s", f, "a b"); }, "<s.st>a%20b</s.st>\n"},
        {"bool vector",
         [](XMLFile& f)
         {
             // A bool takes a full byte in a vector, so true and false give 01 and 00.
             f.BeginVector<bool>("b");
             f.AddElement(true);
             f.AddElement(false);
         },
         "<b.vb>0100</b.vb>\n"},
        {"empty int vector", [](XMLFile& f) { f.BeginVector<int32, XML::TAG_INT>("e"); }, "<e.vi></e.vi>\n"},
        {"unsigned char vector",
         [](XMLFile& f)
         {
             f.BeginVector<uint8>("v");
             f.AddElement<uint8>(1);
             f.AddElement<uint8>(2);
         },
         "<v.vuc>0102</v.vuc>\n"},
    };
    // Both writers must agree to the byte. That works only because each case names its values in
    // rising order: the tree sorts by name, while the stream keeps the order of the calls.
    for (const Case& c : cases)
    {
        ASSERT_TRUE(WriteWith(Path("tree.xml"), XMLFile::MODE_WRITE, c.fill)) << c.what;
        ASSERT_TRUE(WriteWith(Path("stream.xml"), XMLFile::MODE_STREAM, c.fill)) << c.what;
        EXPECT_EQ(Text("tree.xml"), c.text) << c.what;
        EXPECT_EQ(Text("stream.xml"), c.text) << c.what;
    }
}

TEST_F(XmlDocumentTest, FloatsAndDoublesSurviveSaveAndLoadBitForBit)
{
    // 16777217 is 2^24 + 1 and has no float of its own, so the array really holds 16777216; what
    // counts is that the stored bits come back, not the digits in the source.
    const float floats[] = {0.1f,        1234567.0f,  0.1234567f,
                            FLT_MAX,     -FLT_MIN,    std::numeric_limits<float>::denorm_min(),
                            3.14159274f, 16777217.0f, 0.0f};
    // 9007199254740993 is 2^53 + 1 and is likewise rounded to 9007199254740992.
    const double doubles[] = {1234567.89,
                              1e-300,
                              0.1,
                              DBL_MAX,
                              -DBL_MIN,
                              std::numeric_limits<double>::denorm_min(),
                              3.141592653589793,
                              9007199254740993.0,
                              1.0 / 3.0};
    for (const int32 mode : {XMLFile::MODE_WRITE, XMLFile::MODE_STREAM})
    {
        ASSERT_TRUE(WriteWith(Path("p.xml"), mode,
                              [&](XMLFile& f)
                              {
                                  f.BeginVector<double>("dv");
                                  for (const double d : doubles)
                                      f.AddElement(d);
                                  for (std::size_t i = 0; i < std::size(doubles); ++i)
                                      XML::Write<double>(("d" + std::to_string(i)).c_str(), f, doubles[i]);
                                  for (std::size_t i = 0; i < std::size(floats); ++i)
                                      XML::Write<float>(("f" + std::to_string(i)).c_str(), f, floats[i]);
                              }));
        XMLFile file;
        ASSERT_TRUE(file.Open(Path("p.xml"), XMLFile::MODE_READ));
        for (std::size_t i = 0; i < std::size(floats); ++i)
        {
            // -1 is not among the values, so a read that stored nothing cannot pass.
            float value = -1.0f;
            EXPECT_TRUE(file.Read<float>(("f" + std::to_string(i)).c_str(), &value));
            // Comparing bytes is stricter than ==, which takes 0 and minus 0 for equal.
            EXPECT_EQ(std::memcmp(&value, &floats[i], sizeof value), 0)
                << floats[i] << " came back as " << value;
        }
        for (std::size_t i = 0; i < std::size(doubles); ++i)
        {
            double value = -1.0;
            EXPECT_TRUE(file.Read<double>(("d" + std::to_string(i)).c_str(), &value));
            EXPECT_EQ(std::memcmp(&value, &doubles[i], sizeof value), 0)
                << doubles[i] << " came back as " << value;
        }
        ASSERT_TRUE(file.BeginVector<double>("dv"));
        const STDvector<double> expected(std::begin(doubles), std::end(doubles));
        EXPECT_EQ(*file.GetCurrentVector()->GetVector<double>(), expected);
    }
}

// Whole numbers take a short way to their text; it must be the very text of the shortest
// form, at the edges of that way too (minus zero, 100000 and its neighbours, halves).
TEST_F(XmlDocumentTest, WholeNumbersAreWrittenAsTheShortestFormWritesThem)
{
    const auto check = [](auto value)
    {
        char ours[xmltext::kNumberChars];
        char shortest[xmltext::kNumberChars];
        // FormatNumber returns the end of what it wrote, and the length is the distance from the
        // buffer's start; no terminating zero is relied on.
        const std::string_view got(ours, static_cast<std::size_t>(xmltext::FormatNumber(ours, value) - ours));
        const std::string_view want(
            shortest, static_cast<std::size_t>(
                          std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::general).ptr -
                          shortest));
        return got == want ? testing::AssertionSuccess() : testing::AssertionFailure() << got << " for " << want;
    };
    // One step past 100000 on each side, so the border itself and both its neighbours are covered
    // for float and double alike.
    for (int32 i = -100001; i <= 100001; ++i)
    {
        ASSERT_TRUE(check(static_cast<float>(i)));
        ASSERT_TRUE(check(static_cast<double>(i)));
    }
    // 2147483648 and -2147483649 lie just outside int32, where a whole-number path that converts
    // too early would overflow. Each edge is tried with its nearest neighbour on both sides, and
    // again in float, whose neighbours lie further away.
    for (const double edge : {-0.0, 0.5, -0.5, 99999.5, 1e5, -1e5, 1e6, 16777216.0, 2147483648.0, -2147483649.0})
    {
        for (const double near : {std::nextafter(edge, -1e300), edge, std::nextafter(edge, 1e300)})
            EXPECT_TRUE(check(near));
        for (const float near : {std::nextafter(static_cast<float>(edge), -1e30f), static_cast<float>(edge),
                                 std::nextafter(static_cast<float>(edge), 1e30f)})
            EXPECT_TRUE(check(near));
    }
    for (const float special : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN()})
        EXPECT_TRUE(check(special));
}

TEST_F(XmlDocumentTest, NarrowStringsWithSpecialBytesSurviveAndKeepTheLineWhole)
{
    // "%20" and "%3c" already look like escapes, so the percent sign must be escaped as well, or
    // they would come back as a blank and "<". The last value goes on past a zero byte, which a
    // copy by C string would cut off.
    const String values[] = {"<",
                             "a\tb",
                             "line\nbreak",
                             "100%",
                             "%20",
                             "%3c",
                             "a b",
                             "",
                             " lead",
                             "end ",
                             "cr\rlf\n",
                             "x<y>z",
                             "nul" + String(1, '\0') + "x"};
    for (const int32 mode : {XMLFile::MODE_WRITE, XMLFile::MODE_STREAM})
    {
        for (const String& value : values)
        {
            ASSERT_TRUE(WriteWith(Path("s.xml"), mode,
                                  [&](XMLFile& f)
                                  {
                                      XML::Write<String>("s", f, value);
                                      // The value after the string shows that the reader finds its
                                      // way past it.
                                      XML::Write<int32>("t", f, 9);
                                  }));
            const std::string text = Text("s.xml");
            // One break per written line and a "<" for each of the two start and two end tags: a
            // raw break or "<" out of the value would raise these counts.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
            EXPECT_EQ(std::count(text.begin(), text.end(), '<'), 4) << text;

            XMLFile file;
            ASSERT_TRUE(file.Open(Path("s.xml"), XMLFile::MODE_READ)) << text;
            String back = "unset";
            int32 after = 0;
            EXPECT_TRUE(file.Read<String>("s", &back));
            EXPECT_TRUE(file.Read<int32>("t", &after));
            EXPECT_EQ(back, value) << text;
            EXPECT_EQ(after, 9);
        }
    }
}

TEST_F(XmlDocumentTest, LoaderReadsLooseButWellFormedText)
{
    // Loose input in one file: upper case in tags, an end tag without a start, names given twice,
    // unknown types, mixed line ends and three zero bytes after the last element. None of it may
    // make the load fail.
    Put("edges.xml", "<Cash.D>2.5</Cash.D>\n"
                     "<a.b.l>7</a.b.l>\n"
                     "</stray>\n"
                     "<empty>\n</empty>\n"
                     "<l></l>\n"
                     "<dup.l>1</dup.l>\n<dup.l>2</dup.l>\n"
                     "<odd.vs>0100020</odd.vs>\n"
                     "<bad.zz>1</bad.zz>\n"
                     "<w.vwst>4100</w.vwst>\n"
                     "<str.st>Two Words</str.st>\n"
                     "<case.st>ZA@[`{\xc4\xdc</case.st>\n"
                     "<old.st>50%41%20off%</old.st>\n"
                     "<node>\r\n\t<x.ul>-1</x.ul>\r\n</node>\r\n"
                     "<junk.l>12abc</junk.l>\n"
                     "<none.f>abc</none.f>\n" +
                         std::string(3, '\0'));
    XML xml;
    // Set before the load, to show that loading adds to a document instead of replacing its
    // contents.
    XML::SetValue<int32>(xml, "keep", 1);
    ASSERT_TRUE(xml.LoadFile(Path("edges.xml")));

    double cash = 0;
    int32 value = 0;
    // Tag names are lowered on loading, so Cash.D is found as cash with type d.
    EXPECT_TRUE(XML::Read<double>(nullptr, xml, "cash", &cash));
    EXPECT_EQ(cash, 2.5);
    // Only the last dot parts name and type, so "a.b.l" is the long a.b.
    EXPECT_TRUE(XML::Read<int32>(nullptr, xml, "a.b", &value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(XML::Read<int32>(nullptr, xml, "keep", &value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(XML::Read<int32>(nullptr, xml, "dup", &value));
    EXPECT_EQ(value, 2);
    // A tag of just "l", without a dot, becomes a long of that name, and its empty text reads as
    // 0.
    EXPECT_TRUE(XML::Read<int32>(nullptr, xml, "l", &value));
    EXPECT_EQ(value, 0);
    // Reading stops at the first character that does not fit: 12abc gives 12, and abc below gives
    // 0 and still counts as read.
    EXPECT_TRUE(XML::Read<int32>(nullptr, xml, "junk", &value));
    EXPECT_EQ(value, 12);
    float none = 5.0f;
    EXPECT_TRUE(XML::Read<float>(nullptr, xml, "none", &none));
    EXPECT_EQ(none, 0.0f);
    // A node without children is not kept, and values of a type the loader does not take up are
    // dropped without failing the load.
    EXPECT_EQ(xml.FindNode(nullptr, "empty", true), nullptr);
    EXPECT_EQ(xml.GetRoot().count("empty"), 0u);
    EXPECT_EQ(xml.GetRoot().count("bad"), 0u);
    EXPECT_EQ(xml.GetRoot().count("w"), 0u);

    ASSERT_EQ(xml.GetRoot().count("odd"), 1u);
    // An int16 takes four hex digits: 0100 gives 1, and the three left over do not fill another
    // element.
    EXPECT_EQ(*xml.GetRoot().at("odd").GetVector<int16>(), STDvector<int16>{1});

    String text;
    EXPECT_TRUE(XML::Read<String>(nullptr, xml, "str", &text));
    // An unescaped blank ends the text, and capitals are lowered.
    EXPECT_EQ(text, "two");
    EXPECT_TRUE(XML::Read<String>(nullptr, xml, "case", &text));
    EXPECT_EQ(text, "za@[`{\xc4\xdc"); // only A to Z are lowered
    EXPECT_TRUE(XML::Read<String>(nullptr, xml, "old", &text));
    // Only escapes the loader knows are decoded: %20 becomes a blank, while %41 and a lone % at
    // the end stay as text.
    EXPECT_EQ(text, "50%41 off%");

    uint32 wrapped = 0;
    EXPECT_TRUE(XML::Read<uint32>(xml.FindNode(nullptr, "node"), xml, "x", &wrapped));
    // -1 read as unsigned 32-bit wraps to 4294967295.
    EXPECT_EQ(wrapped, 0xFFFFFFFFu);

    // A damaged file's record at console level: an error record would end the game.
    EXPECT_EQ(CountLines(Log("console.log"), "Nicht implementiert!"), 1);
    EXPECT_EQ(CountLines(Log("error.log"), "Nicht implementiert!"), 0);

    // A file without any element is a valid empty document, not a damaged one.
    for (const char* blank : {"", " \n\r\n\t "})
    {
        Put("blank.xml", blank);
        XML empty;
        EXPECT_TRUE(empty.LoadFile(Path("blank.xml")));
        EXPECT_TRUE(empty.GetRoot().empty());
    }
}

TEST_F(XmlDocumentTest, DamagedTruncatedAndNonTextFilesAreRefusedCleanly)
{
    ASSERT_TRUE(WriteWith(Path("good.xml"), XMLFile::MODE_WRITE,
                          [](XMLFile& f)
                          {
                              f.EnterTag("objects");
                              for (int32 i = 0; i < 200; ++i)
                                  XML::Write<int32>(("v" + std::to_string(i)).c_str(), f, i * 7919);
                              f.LeaveTag();
                          }));
    XML packer;
    packer.m_bCompress = true;
    // The plain file is loaded and saved again with compression on, which gives the packed bytes
    // the damaged cases are cut from.
    ASSERT_TRUE(packer.LoadFile(Path("good.xml")));
    ASSERT_TRUE(packer.SaveFile(Path("packed.xml")));
    const std::string packed = Text("packed.xml");

    std::string deep;
    for (int i = 0; i < 1002; ++i)
        deep += "<a>";
    for (int i = 0; i < 1002; ++i)
        deep += "</a>";
    // XOR with 0x5a changes each byte it touches. The first 20 bytes stay as they are, so the
    // damage lies behind the start of the file.
    std::string flipped = packed;
    for (std::size_t i = 20; i < flipped.size(); i += 7)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);

    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut-value.xml", "<a>\n <b.l>12"},
        {"cut-end-tag.xml", "<a.l>1</a."},
        {"cut-start-tag.xml", "<a.l>1</a.l>\n<b"},
        {"unclosed-node.xml", "<a>\n <b.l>1</b.l>\n"},
        {"binary.xml", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR<", 17)},
        {"plain-text.xml", "just some words\n"},
        {"text-between-tags.xml", "<a>\n junk <b.l>1</b.l>\n</a>\n"},
        {"too-deep.xml", deep},
        {"comp-garbage.xml", "COMP" + std::string(40, 'x')},
        {"comp-short.xml", "COMP\x01\x5d"},
        {"comp-truncated.xml", packed.substr(0, packed.size() / 2)},
        {"comp-flipped.xml", flipped},
    };
    for (const Case& c : cases)
    {
        Put(c.name, c.bytes);
        XML xml;
        XML::SetValue<int32>(xml, "keep", 1);
        EXPECT_FALSE(xml.LoadFile(Path(c.name))) << c.name;
        // Only "keep" is left: nothing read before the damage was found may stay behind.
        EXPECT_EQ(xml.GetRoot().size(), 1u) << c.name;
        EXPECT_EQ(CountLines(Log("console.log"), c.name), 1) << c.name;

        XMLFile file;
        EXPECT_FALSE(file.Open(Path(c.name), XMLFile::MODE_READ)) << c.name;
        EXPECT_EQ(file.GetMode(), XMLFile::MODE_CLOSED);
        // The second try, through XMLFile, adds its own line about the same file, hence 2.
        EXPECT_EQ(CountLines(Log("console.log"), c.name), 2) << c.name;
    }
    // Refused input the program goes on after: no error record, which would end the game.
    EXPECT_EQ(Log("error.log"), "");

    XML good;
    // Compression is not switched on for this document, so the loader tells a packed file by its
    // contents.
    EXPECT_TRUE(good.LoadFile(Path("packed.xml")));
    EXPECT_FALSE(good.LoadFile(Path("missing.xml")));
    EXPECT_EQ(CountLines(Log("console.log"), "missing.xml"), 0);
    // A folder by the document's name cannot be opened, as if there were none.
    std::filesystem::create_directories(m_folder + "/folder.xml");
    EXPECT_FALSE(good.LoadFile(Path("folder.xml")));
    EXPECT_EQ(CountLines(Log("console.log"), "folder.xml"), 0);
}

TEST_F(XmlDocumentTest, TypedReadsFailSilentlyOnMismatchAndLogMissingTags)
{
    XML xml;
    XML::SetValue<int32>(xml, "n", 5);
    XML::SetValue<uint32>(xml, "u", 6);
    XML::Node* node = xml.CreateNode("node", nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(xml.CreateNode("node", nullptr), nullptr);
    XML::Entry* vector = XML::CreateVector<int32>(nullptr, xml, "v");
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(XML::CreateVector<int32>(nullptr, xml, "v"), nullptr);
    // CreateVector refuses a taken name whatever holds it, here a value, just as CreateNode does
    // above.
    EXPECT_EQ(XML::CreateVector<float>(nullptr, xml, "n"), nullptr);

    int32 out = 99;
    // The tag is part of the type: n was set as l, so asking for the same int32 as TAG_INT finds
    // no match.
    EXPECT_EQ((XML::Read<int32, XML::TAG_INT>(nullptr, xml, "n", &out)), nullptr);
    EXPECT_EQ(XML::Read<int32>(nullptr, xml, "u", &out), nullptr);
    EXPECT_EQ(XML::Read<int32>(nullptr, xml, "node", &out), nullptr);
    EXPECT_EQ(XML::Read<int32>(nullptr, xml, "v", &out), nullptr);
    EXPECT_EQ(XML::Read<int32>(nullptr, xml, "quiet", &out, true), nullptr);
    EXPECT_EQ(xml.FindNode(nullptr, "n"), nullptr);
    EXPECT_EQ(out, 99);
    EXPECT_EQ(Log("console.log"), "");

    EXPECT_EQ(XML::Read<int32>(nullptr, xml, "missing", &out), nullptr);
    EXPECT_EQ(xml.FindNode(nullptr, "lost"), nullptr);
    const std::string console = Log("console.log");
    EXPECT_EQ(CountLines(console, "xml-tag missing not found"), 1) << console;
    EXPECT_EQ(CountLines(console, "xml-tag lost not found"), 1) << console;

    // A write under a name of another type replaces the entry, node or vector alike.
    EXPECT_EQ(XML::SetValue<float>(xml, "n", 1.5f), &xml.GetRoot());
    // After this line and the next, the pointers node and vector refer to replaced entries and
    // must not be used.
    XML::SetValue<bool>(xml, "node", true);
    XML::SetValue<int16>(xml, "v", 3);
    EXPECT_EQ(XML::Read<int32>(nullptr, xml, "n", &out), nullptr);
    float f = 0;
    bool b = false;
    int16 s = 0;
    // A successful read returns the node that holds the entry, here the root.
    EXPECT_EQ(XML::Read<float>(nullptr, xml, "n", &f), &xml.GetRoot());
    EXPECT_NE(XML::Read<bool>(nullptr, xml, "node", &b), nullptr);
    EXPECT_NE(XML::Read<int16>(nullptr, xml, "v", &s), nullptr);
    EXPECT_EQ(f, 1.5f);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, 3);
}

TEST_F(XmlDocumentTest, SaveReleasesTheTreeUnlessToldToKeepIt)
{
    for (const bool release : {true, false})
    {
        XML xml;
        xml.m_bReleaseWhileWriting = release;
        XML::SetValue<int32>(xml, "a", 1, xml.CreateNode("n", nullptr));
        ASSERT_TRUE(xml.SaveFile(Path("r.xml")));
        EXPECT_EQ(xml.GetRoot().empty(), release);
        EXPECT_EQ(Text("r.xml"), "<n>\n <a.l>1</a.l>\n</n>\n");
    }
}

namespace
{
// Twenty thousand value lines in one node: several pieces of the save's write buffer.
void FillLarge(XML& xml)
{
    XML::Node* node = xml.CreateNode("objects", nullptr);
    char name[16];
    for (int32 i = 0; i < 20000; ++i)
    {
        // Five digits with leading zeros make name order equal number order, so the sorted file
        // counts up line by line.
        std::snprintf(name, sizeof name, "o%05d", i);
        XML::SetValue<int32>(xml, name, i * 7, node);
    }
}

// Sets the file size limit for one scope; writes past it fail instead of raising SIGXFSZ.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Must come before the limit is lowered: by default the signal ends the process, while
        // ignored it turns into a failed write.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, so the signal stays ignored as long as the low
        // limit holds.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
} // namespace

TEST_F(XmlDocumentTest, LargeSavesGoOutInPiecesAndAFailedPieceKeepsTheOldFile)
{
    XML first;
    FillLarge(first);
    ASSERT_TRUE(first.SaveFile(Path("big.xml")));
    const std::string saved = Text("big.xml");
    // A line has 23 characters besides its number, so 20000 lines come to at least 480000.
    ASSERT_GT(saved.size(), 400000u);
    const std::string head = "<objects>\n <o00000.l>0</o00000.l>\n <o00001.l>7</o00001.l>\n";
    const std::string tail = " <o19999.l>139993</o19999.l>\n</objects>\n";
    EXPECT_EQ(saved.substr(0, head.size()), head);
    EXPECT_EQ(saved.substr(saved.size() - tail.size()), tail);
    EXPECT_EQ(CountLines(saved, " <o"), 20000);

    XML again;
    ASSERT_TRUE(again.LoadFile(Path("big.xml")));
    ASSERT_TRUE(again.SaveFile(Path("again.xml")));
    EXPECT_EQ(Text("again.xml"), saved);

    // The limit lets the first pieces through and stops a later one.
    XML failing;
    FillLarge(failing);
    // An extra value makes this document differ from the saved one, so a replaced big.xml could
    // not pass for the old.
    XML::SetValue<int32>(failing, "changed", 1, nullptr);
    {
        // The limit lasts for this block only, because it would hit other files of the process
        // too.
        FileSizeLimit limit(150000);
        EXPECT_FALSE(failing.SaveFile(Path("big.xml")));
    }
    EXPECT_TRUE(failing.GetRoot().empty()); // released all the same
    EXPECT_EQ(Text("big.xml"), saved);
    // The half-written temporary file must not be left behind either.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    EXPECT_NE(Log("console.log").find("cannot be opened to write"), std::string::npos);
}

// One document keeps its read buffer from load to load; nothing of a longer file read
// before may show through a shorter one, plain or packed.
TEST_F(XmlDocumentTest, OneDocumentLoadsLongAndShortFilesInTurn)
{
    XML big;
    FillLarge(big);
    ASSERT_TRUE(big.SaveFile(Path("big.xml")));
    Put("short.xml", "<a.l>1</a.l>\n");
    XML packed;
    packed.m_bCompress = true;
    XML::SetValue<int32>(packed, "p", 2, nullptr);
    ASSERT_TRUE(packed.SaveFile(Path("packed.xml")));

    XML xml;
    // The second round starts with a document that has already read a long and a packed file.
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(xml.LoadFile(Path("big.xml")));
        EXPECT_EQ(xml.FindNode(nullptr, "objects")->size(), 20000u);
        xml.Clear(nullptr);
        ASSERT_TRUE(xml.LoadFile(Path("short.xml")));
        // Loaded without a Clear in between, so a and p stand side by side: 1 + 2 is 3.
        ASSERT_TRUE(xml.LoadFile(Path("packed.xml")));
        int32 a = 0, p = 0;
        EXPECT_TRUE(XML::Read<int32>(nullptr, xml, "a", &a));
        EXPECT_TRUE(XML::Read<int32>(nullptr, xml, "p", &p));
        EXPECT_EQ(a + p, 3);
        EXPECT_EQ(xml.GetRoot().size(), 2u);
        xml.Clear(nullptr);
    }
}

// A file out of name order (as the streaming writer leaves it) with names given twice reads
// as if each element were taken in turn: a later value replaces, a later node merges into a
// node, a later vector or a node over a value is ignored. Written back, it comes out sorted.
TEST_F(XmlDocumentTest, RepeatedNamesInAnUnsortedFileFoldInFileOrder)
{
    Put("repeated.xml", "<z.l>1</z.l>\n"
                        "<n>\n<b.l>1</b.l>\n<a.l>1</a.l>\n<m>\n<q.l>1</q.l>\n</m>\n</n>\n"
                        "<s.l>1</s.l>\n<s>\n<x.l>1</x.l>\n</s>\n"
                        "<t>\n<x.l>1</x.l>\n</t>\n<t.l>5</t.l>\n"
                        "<n>\n<c.l>3</c.l>\n<b.l>2</b.l>\n<m>\n<r.l>4</r.l>\n</m>\n</n>\n"
                        "<v.vs>0100020</v.vs>\n<v.l>7</v.l>\n"
                        "<w.l>8</w.l>\n<w.vs>0100020</w.vs>\n<w>\n<x.l>1</x.l>\n</w>\n"
                        "<u.vs>0100020</u.vs>\n<u.vs>0200030004</u.vs>\n"
                        "<a.l>1</a.l>\n");
    XML xml;
    ASSERT_TRUE(xml.LoadFile(Path("repeated.xml")));
    // s keeps its value against the later node, t's node gives way to 5, v's vector to 7, and w
    // keeps 8 against a vector and a node.
    const std::pair<const char*, int32> values[] = {{"z", 1}, {"s", 1}, {"t", 5}, {"v", 7}, {"w", 8}, {"a", 1}};
    for (const auto& [name, expected] : values)
    {
        int32 value = 0;
        EXPECT_TRUE(XML::Read<int32>(nullptr, xml, name, &value)) << name;
        EXPECT_EQ(value, expected) << name;
    }
    XML::Node* node = xml.FindNode(nullptr, "n");
    ASSERT_NE(node, nullptr);
    int32 a = 0, b = 0, c = 0, q = 0, r = 0;
    EXPECT_TRUE(XML::Read<int32>(node, xml, "a", &a) && XML::Read<int32>(node, xml, "b", &b) &&
                XML::Read<int32>(node, xml, "c", &c));
    // a comes from the first n alone, b is replaced by the second, and c is new in it.
    EXPECT_EQ(std::tie(a, b, c), std::make_tuple(1, 2, 3));
    XML::Node* inner = xml.FindNode(node, "m");
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(XML::Read<int32>(inner, xml, "q", &q) && XML::Read<int32>(inner, xml, "r", &r));
    EXPECT_EQ(q + r, 5);
    // The first u stays, cut to the one element its seven digits fill.
    EXPECT_EQ(*xml.GetRoot().at("u").GetVector<int16>(), STDvector<int16>{1});
    EXPECT_EQ(xml.GetRoot().size(), 8u);

    ASSERT_TRUE(xml.SaveFile(Path("sorted.xml")));
    EXPECT_EQ(Text("sorted.xml"), "<a.l>1</a.l>\n<n>\n <a.l>1</a.l>\n <b.l>2</b.l>\n <c.l>3</c.l>\n <m>\n  "
                                  "<q.l>1</q.l>\n  <r.l>4</r.l>\n </m>\n</n>\n<s.l>1</s.l>\n<t.l>5</t.l>\n"
                                  "<u.vs>0100</u.vs>\n<v.l>7</v.l>\n<w.l>8</w.l>\n<z.l>1</z.l>\n");
}

// A large node out of order, its names alike in their first eight bytes and some given
// twice: each name reads its last value, and the node walks and saves in name order.
TEST_F(XmlDocumentTest, AManyNamedNodeOutOfOrderSettlesInNameOrder)
{
    std::string text = "<n>\n";
    std::map<std::string, int32> expected;
    for (int32 i = 0; i < 300; ++i)
    {
        // Scattered: 7 is prime to 300, so every index comes once.
        const int32 index = (i * 7) % 300;
        // index and index + 150 have the same parity and remainder, so each of the 150 names comes
        // twice: longprefix1 is given at i = 43 and again at 193, and 193 has to win.
        const std::string name = (index % 2 ? "longprefix" : "longprefiy") + std::to_string(index % 150);
        text += "<" + name + ".l>" + std::to_string(i) + "</" + name + ".l>\n";
        expected[name] = i;
    }
    text += "</n>\n";
    Put("many.xml", text);
    XML xml;
    ASSERT_TRUE(xml.LoadFile(Path("many.xml")));
    XML::Node* node = xml.FindNode(nullptr, "n");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->size(), expected.size());
    // std::map sorts by bytes, so walking it in step checks the node's order, while the loop below
    // checks the search.
    auto want = expected.begin();
    for (const auto& [name, entry] : *node)
    {
        ASSERT_EQ(std::string(name.c_str()), want->first);
        const int32* value = const_cast<XML::Entry&>(entry).GetValue<int32>();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, want->second) << want->first;
        ++want;
    }
    for (const auto& [name, value] : expected)
    {
        int32 read = -1;
        EXPECT_TRUE(XML::Read<int32>(node, xml, name.c_str(), &read)) << name;
        EXPECT_EQ(read, value) << name;
    }
    // Absent names that share the first eight bytes fall between or beyond the present ones.
    for (const char* absent : {"longprefix", "longprefix0", "longprefix150", "longprefixz", "longprefiz0", "longpref"})
        EXPECT_EQ(XML::Read<int32>(node, xml, absent, nullptr, true), nullptr) << absent;
}

// A loaded document grows, takes a second file over its nodes, is written, and after being
// emptied loads again: nothing of the first load's nodes may show through or go missing.
TEST_F(XmlDocumentTest, ALoadedDocumentGrowsMergesAndLoadsAgainAfterItIsEmptied)
{
    Put("first.xml", "<n>\n<b.l>2</b.l>\n<m>\n<x.l>1</x.l>\n</m>\n</n>\n<z.st>zz</z.st>\n");
    Put("second.xml", "<n>\n<a.l>1</a.l>\n<m>\n<y.l>2</y.l>\n</m>\n</n>\n<v.vl>03000000</v.vl>\n");
    XML xml;
    // The tree has to outlive the save, so that Clear is what empties it.
    xml.m_bReleaseWhileWriting = false;
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(xml.LoadFile(Path("first.xml")));
        XML::Node* node = xml.FindNode(nullptr, "n");
        ASSERT_NE(node, nullptr);
        for (int32 i = 0; i < 40; ++i)
            XML::SetValue<int32>(xml, ("c" + std::to_string(i)).c_str(), i, node);
        // m is looked up only now, after forty new entries may have moved the old ones.
        XML::Node* added = xml.CreateNode("k", xml.FindNode(node, "m"));
        ASSERT_NE(added, nullptr);
        XML::SetValue<int32>(xml, "w", 9, added);
        ASSERT_TRUE(xml.LoadFile(Path("second.xml")));
        ASSERT_TRUE(xml.SaveFile(Path("both.xml")));
        std::string expected = "<n>\n <a.l>1</a.l>\n <b.l>2</b.l>\n";
        // A map puts the names in the tree's order, c1, c10, c11 and so on before c2.
        std::map<std::string, int32> counted;
        for (int32 i = 0; i < 40; ++i)
            counted["c" + std::to_string(i)] = i;
        for (const auto& [name, value] : counted)
            expected += " <" + name + ".l>" + std::to_string(value) + "</" + name + ".l>\n";
        // m gathers three sources: k made by hand, x from the first file and y from the second.
        expected += " <m>\n  <k>\n   <w.l>9</w.l>\n  </k>\n  <x.l>1</x.l>\n  <y.l>2</y.l>\n </m>\n</n>\n"
                    "<v.vl>03000000</v.vl>\n<z.st>zz</z.st>\n";
        EXPECT_EQ(Text("both.xml"), expected) << round;
        xml.Clear(nullptr);
        EXPECT_TRUE(xml.GetRoot().empty());
    }
}

// A vector chosen in a tree mode takes its elements even after its node has grown and
// its entries have moved.
TEST_F(XmlDocumentTest, AChosenVectorSurvivesItsNodeGrowing)
{
    XMLFile file;
    ASSERT_TRUE(file.Open(Path("grown.xml"), XMLFile::MODE_WRITE));
    ASSERT_TRUE(file.BeginVector<int32>("list"));
    for (int32 i = 0; i < 200; ++i)
    {
        // Digits sort before "list", so each new value goes in ahead of the vector and pushes it
        // along.
        XML::Write<int32>(std::to_string(199 - i).c_str(), file, i);
        EXPECT_TRUE(file.AddElement<int32>(i));
    }
    ASSERT_TRUE(file.Close());
    ASSERT_TRUE(file.Open(Path("grown.xml"), XMLFile::MODE_READ));
    ASSERT_TRUE(file.BeginVector<int32>("list"));
    const STDvector<int32>* list = file.GetCurrentVector()->GetVector<int32>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 200u);
    EXPECT_EQ((*list)[0] + (*list)[199], 199);
    int32 last = -1;
    EXPECT_TRUE(file.Read<int32>("0", &last));
    // Name 0 was written in the last round, when i was 199.
    EXPECT_EQ(last, 199);
}
