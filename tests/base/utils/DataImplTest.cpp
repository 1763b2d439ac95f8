/*
 * Runs the data service over small ini trees in a temporary folder, from scanning folders and type
 * declarations to parsing, imports, typed fills and saving. The service is a process-wide instance
 * reached through DATA(), so the fixture replaces it before a test and destroys it afterwards. A
 * test writes its files first and then calls Init, which reads the type declarations and lists the
 * entries. An entry's text is parsed when it is first asked for and then kept, so later changes on
 * disk show after a reload, a drop or a new service. The conversion tests need no service and call
 * the converter directly.
 */
#include "base/utils/DataImpl.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/resource.h>

#include "base/utils/DataConversion.h"
#include "base/utils/DataVariableSink.h"
#include "base/utils/TextFileTestSupport.h"
#include "support/TestSupport.h"

using textfiles::LogCapture;
using textfiles::Sys;

namespace
{
// Collects what a fill hands over, by parameter name.
struct RecordingSink : DataVariableSink
{
    void Replace(const String& name, DataValue&& value) override
    {
        // A second Replace of the same name overwrites the first value. The name is copied into a
        // std::string key, so tests can look values up with plain literals.
        values[std::string(name)] = std::move(value);
    }
    void Remove(const String& name, const DataValue&) override
    {
        // A removal takes back a value handed over earlier and also leaves its name in the list,
        // so a test can tell a removed parameter from one that was not mentioned.
        values.erase(std::string(name));
        removed.push_back(std::string(name));
    }
    std::map<std::string, DataValue> values;
    std::vector<std::string> removed;
};

// A data tree below a fresh folder: data paths "data" then "addon", both also type paths.
class DataImplTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = testsupport::MakeTempFolder("datatree");
        // The flag has to be read before SetDebugLog changes it. TearDown puts this value back,
        // because the error object is shared with the tests that follow.
        m_debugLog = ERROR()->m_bDebugLog;
        ERROR()->SetDebugLog(true);
        Fresh();
    }
    void TearDown() override
    {
        // DATA() makes a service when there is none, so without this check the teardown could
        // create one just to destroy it.
        if (DataImpl::Exists())
            DATA()->Destroy();
        ERROR()->SetDebugLog(m_debugLog);
    }

    // A new service on the tree (the previous one, with its caches, is gone).
    DataImpl* Fresh()
    {
        if (DataImpl::Exists())
            DATA()->Destroy();
        // After Destroy this call yields a new instance. Pointers taken before are then stale,
        // which is why tests that call Fresh again assign its result to their variable.
        DataImpl* data = DATA();
        data->SetRootFolder(Sys(m_root));
        for (const char16_t* path : {u"data", u"addon"})
        {
            // The order of the two paths matters: for an entry present in both, the file below the
            // first path is read, while for type declarations the later path wins.
            data->m_scanPaths.push_back(path);
            data->m_typePaths.push_back(path);
        }
        // Init is left to the caller, because files written after it would be missing from the
        // entry lists.
        return data;
    }

    // Parent folders are made on the way, and an existing file is replaced. Several tests use that
    // to change a file behind the service's back after it was read.
    void Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path path = std::filesystem::path(m_root) / relative;
        std::filesystem::create_directories(path.parent_path());
        testsupport::WriteFile(path.string(), text);
    }
    std::string Read(const std::string& relative) const
    {
        return testsupport::ReadFile(m_root + "/" + relative);
    }

    // The entry's parameters as "name=item|item" lines.
    static std::string Dump(DataImpl* data, const char16_t* folder, const char16_t* name)
    {
        if (!data->SelectParameters(DataFolderName(folder), DataEntryName(name)))
            return "<none>";
        std::string out;
        for (const auto& [parameter, items] : *data->GetCurrentParameters())
        {
            out += std::string(parameter) + "=";
            // The bar goes before every item but the first, so empty items stay visible: A, an
            // empty item, b and c print as "a||b|c". A parameter with no items and one with a
            // single empty item both print as "name=".
            for (std::size_t i = 0; i < items.size(); ++i)
                out += (i ? "|" : "") + std::string(items[i]);
            out += "\n";
        }
        return out;
    }

    // The result of FillVariables is dropped here, so a failed fill looks like an empty sink.
    // Tests that care about the difference call FillVariables themselves.
    static RecordingSink Fill(DataImpl* data, const char16_t* folder, const char16_t* name)
    {
        RecordingSink sink;
        data->FillVariables(DataEntryName(name), sink, DataFolderName(folder));
        return sink;
    }

    std::string m_root;
    bool m_debugLog = false;
};

// The two data paths are merged into one list of folders, and an entry found in both is listed
// once.
TEST_F(DataImplTest, ScanFindsFoldersAndEntriesOfAllDataPaths)
{
    Write("data/items/lamp.ini", "");
    Write("addon/items/lamp.ini", "");
    Write("addon/items/chair.ini", "");
    // The extension is matched in any case and the name is stored in lower case, so this file
    // becomes the entry "wing". The text file next to it does not become an entry.
    Write("data/airplane/parts/Wing.INI", "");
    Write("data/airplane/parts/notes.txt", "");
    // Just the last extension is cut off, which leaves the entry name "x.initial".
    Write("data/airplane/parts/x.initial.ini", "");
    Write("data/top.ini", "");
    // This file lies in the root folder, one level above the data paths, and is reached through
    // the folder name "..".
    Write("above.ini", "");
    std::filesystem::create_directories(m_root + "/data/empty");

    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    DataNameSet folders;
    data->GetFolderNames(folders);
    // "." stands for a data path itself and ".." for the folder above it. Nested folders are
    // joined with a backslash, and a folder without files is listed too.
    EXPECT_EQ(folders, (DataNameSet{u".", u"..", u"airplane", u"airplane\\parts", u"empty", u"items"}));

    // The lamp exists below both paths, so three files give two entries, numbered in alphabetical
    // order.
    EXPECT_EQ(data->GetEntryCount(DataFolderName(u"items")), 2u);
    EXPECT_EQ(data->GetEntryName(DataFolderName(u"items"), 0), u"chair");
    EXPECT_EQ(data->GetEntryName(DataFolderName(u"items"), 1), u"lamp");
    EXPECT_TRUE(data->SelectEntry(DataFolderName(u"airplane\\parts"), DataEntryName(u"wing")));
    EXPECT_TRUE(data->SelectEntry(DataFolderName(u"airplane\\parts"), DataEntryName(u"x.initial")));
    // SelectEntry takes the name as spelled and the stored one is in lower case, so the capital
    // fails. SelectParameters is more lenient, as the test with "Items" and "LAMP" shows.
    EXPECT_FALSE(data->SelectEntry(DataFolderName(u"airplane\\parts"), DataEntryName(u"Wing")));
    EXPECT_FALSE(data->SelectEntry(DataFolderName(u"airplane\\parts"), DataEntryName(u"notes")));
    EXPECT_TRUE(data->SelectEntry(DataFolderName(u"."), DataEntryName(u"top")));
    EXPECT_TRUE(data->SelectEntry(DataFolderName(u".."), DataEntryName(u"above")));
    // -1 is the time given for a missing file, so any other value means that the scan has seen a
    // file.
    EXPECT_NE(data->GetNewestFileTime(), -1);

    // The capture starts after Init, so the counts below cover just the calls that follow.
    LogCapture log;
    EXPECT_EQ(data->GetEntryCount(DataFolderName(u"empty")), 0u);
    // Index 0 is already out of range in an empty folder. The answer is an empty name and one
    // record about the index, with no complaint about the folder, which does exist.
    EXPECT_EQ(data->GetEntryName(DataFolderName(u"empty"), 0), u"");
    EXPECT_EQ(log.Count(u"does not exist"), 0u);
    EXPECT_EQ(log.Count(u"Index ist"), 1u);
    // The count and the name request on an unknown folder leave one record between them, not two.
    EXPECT_EQ(data->GetEntryCount(DataFolderName(u"nowhere")), 0u);
    EXPECT_EQ(data->GetEntryName(DataFolderName(u"nowhere"), 0), u"");
    EXPECT_EQ(log.Count(u"Folder \"nowhere\" does not exist."), 1u);
}

TEST_F(DataImplTest, DataTypesOfLaterPathsOverrideAndUnknownTypesAreReported)
{
    Write("data/datatypes.ini", "Speed = LONG\nname = string\n\n// comment\ncolour = purple\n");
    // This declaration replaces the one for "Speed" from the first path, since both names become
    // "speed". Just the first item names the type; the second one has no effect.
    Write("addon/datatypes.ini", "speed = float, ignored\n");
    LogCapture log;
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    EXPECT_EQ(data->GetDataType("speed"), "float");
    EXPECT_EQ(data->GetDataType("name"), "string");
    // Names read from a file are stored in lower case, and the lookup does not fold its argument,
    // so the capital finds nothing.
    EXPECT_EQ(data->GetDataType("Speed"), "");
    EXPECT_EQ(log.Count(u"Line 5 of"), 1u);
    EXPECT_EQ(log.Count(u"unknown data type \"purple\""), 1u);

    // A name that is already declared keeps its type: the call fails, leaves a record and changes
    // nothing.
    EXPECT_FALSE(data->AddDataType("name", "long"));
    EXPECT_EQ(data->GetDataType("name"), "string");
    EXPECT_EQ(log.Count(u"parameter \"name\" already exists."), 1u);
    // A name added by code is stored as it is spelled, unlike one read from a file, so it is found
    // again with its capital.
    EXPECT_TRUE(data->AddDataType("Weight", "float"));
    EXPECT_EQ(data->GetDataType("Weight"), "float");
}

TEST_F(DataImplTest, UnreadableDataTypesStopTheScan)
{
    Write("data/items/lamp.ini", "");
    // The bad declarations lie in the second path, which shows that a failure in a later path also
    // fails the whole Init. The lamp was written correctly and still is not listed afterwards.
    Write("addon/datatypes.ini", "COMP damaged container");
    LogCapture log;
    DataImpl* data = DATA();
    EXPECT_FALSE(data->Init());
    EXPECT_EQ(log.Count(u"kann nicht geöffnet werden"), 1u);
    EXPECT_EQ(data->GetEntryCount(DataFolderName(u"items")), 0u);
}

TEST_F(DataImplTest, ParametersComeFromTheFirstDataPathAndAreLowerCased)
{
    // The first line of the lamp shows two rules: blanks outside quotes vanish, so "Max Speed"
    // meets the declared "maxspeed", and the text after the two slashes is cut off. Quotes keep
    // the blank in "boeing 747", though the letters are still folded to lower case.
    Write("data/datatypes.ini", "maxspeed = long\ntitle = string\n");
    Write("data/items/lamp.ini",
          "Max Speed = 10 // fast\ntitle = \"Boeing 747\"\nflag\nlist = A,,b\nlist = c\n");
    // Entries are not merged across paths. The first path's file is taken as a whole, so neither
    // the 99 nor "extra" shows up.
    Write("addon/items/lamp.ini", "maxspeed = 99\nextra = 1\n");
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    // Repeated lines of one name add up: "A,,b" gives three items with an empty one in the middle,
    // and the second line appends c.
    EXPECT_EQ(Dump(data, u"Items", u"LAMP"), "flag=\nlist=a||b|c\nmaxspeed=10\ntitle=boeing 747\n");
}

TEST_F(DataImplTest, EntryWithoutFileFailsOnceThenIsEmpty)
{
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    // The failed attempt leaves an empty set in the cache, and the second call finds that set and
    // succeeds. Callers therefore can't take a true result as proof that a file exists.
    EXPECT_FALSE(data->SelectParameters(DataFolderName(u"items"), DataEntryName(u"ghost")));
    EXPECT_TRUE(data->SelectParameters(DataFolderName(u"items"), DataEntryName(u"ghost")));
    EXPECT_TRUE(data->GetCurrentParameters()->empty());
}

TEST_F(DataImplTest, CacheKeepsFolderAndEntryApart)
{
    // Joined without a separator, both folder and entry pairs would give the key "abc", and the
    // second request would get the first one's set.
    Write("data/ab/c.ini", "x = 1\n");
    Write("data/a/bc.ini", "x = 2\n");
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    EXPECT_EQ(Dump(data, u"ab", u"c"), "x=1\n");
    EXPECT_EQ(Dump(data, u"a", u"bc"), "x=2\n");
}

// The imported set is the starting point and the entry's own lines replace whole parameters in it:
// b gets width 3 from a, but its speed is 5 and not "1|2|5".
TEST_F(DataImplTest, ImportStartsFromTheParentAndOwnLinesReplace)
{
    Write("data/planes/a.ini", "speed = 1, 2\nwidth = 3\n");
    // An import without a folder is looked up in the folder of the importing entry. With a folder
    // it may be written with either slash, as the next two files show.
    Write("data/planes/b.ini", "import = a\nspeed = 5\n");
    Write("data/other/c.ini", "import = planes\\b\nheight = 7\n");
    Write("data/other/d.ini", "import = planes/a\n");
    // An entry that imports itself gains nothing from it but keeps its other lines.
    Write("data/other/self.ini", "import = self\nx = 1\n");
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    EXPECT_EQ(Dump(data, u"planes", u"b"), "import=a\nspeed=5\nwidth=3\n");
    EXPECT_EQ(Dump(data, u"other", u"c"), "height=7\nimport=planes\\b\nspeed=5\nwidth=3\n");
    EXPECT_EQ(Dump(data, u"other", u"d"), "import=planes/a\nspeed=1|2\nwidth=3\n");
    EXPECT_EQ(Dump(data, u"other", u"self"), "import=self\nx=1\n");
}

// c imports b, which imports a: every entry gets its whole chain, whichever is read first.
TEST_F(DataImplTest, ImportsResolveTheSameInAnyOrder)
{
    // The parameter "level" is set in all three files and shows that the nearest setting wins. The
    // value "fromA" is set in the first file alone and has to travel through b to reach c.
    Write("data/chain/a.ini", "fromA = 1\nlevel = a\n");
    Write("data/chain/b.ini", "import = a\nfromB = 1\nlevel = b\n");
    Write("data/chain/c.ini", "import = b\nlevel = c\n");
    // The import line is a parameter like the others, so each set shows its own import and not the
    // one of its parent.
    const std::string b = "froma=1\nfromb=1\nimport=a\nlevel=b\n";
    const std::string c = "froma=1\nfromb=1\nimport=b\nlevel=c\n";

    DataImpl* data = Fresh();
    ASSERT_TRUE(data->Init());
    EXPECT_EQ(Dump(data, u"chain", u"c"), c);
    EXPECT_EQ(Dump(data, u"chain", u"b"), b);

    // A new service is needed for the second round. With the old one both sets would come from the
    // cache, and the order of reading would not be tested.
    data = Fresh();
    ASSERT_TRUE(data->Init());
    EXPECT_EQ(Dump(data, u"chain", u"b"), b);
    EXPECT_EQ(Dump(data, u"chain", u"c"), c);
}

TEST_F(DataImplTest, ImportCyclesAndMissingImportsAreReportedByFileAndLine)
{
    // Reading a leads to b, whose import of a is cut because a is still being read. b then
    // contributes x and y, and a's own x replaces the first.
    Write("data/loop/a.ini", "import = b\nx = a\n");
    Write("data/loop/b.ini", "// b\nimport = a\nx = b\ny = b\n");
    Write("data/loop/lost.ini", "x = 1\n\nimport = nowhere\\gone\n");
    LogCapture log;
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    EXPECT_EQ(Dump(data, u"loop", u"a"), "import=b\nx=a\ny=b\n");
    EXPECT_EQ(Dump(data, u"loop", u"b"), "import=a\nx=b\ny=b\n");
    EXPECT_EQ(log.Count(u"Line 2 of"), 1u); // b.ini's import leads back to a
    EXPECT_EQ(log.Count(u"Line 1 of"), 1u); // a.ini's import leads back to b

    // A missing import costs just its own contribution: x stays, and the import line itself
    // remains in the set as text.
    EXPECT_EQ(Dump(data, u"loop", u"lost"), "import=nowhere\\gone\nx=1\n");
    EXPECT_EQ(log.Count(u"Line 3 of"), 1u);
    EXPECT_EQ(log.Count(u"lost.ini\": import \"nowhere\\gone\" names no entry"), 1u);
}

ParameterItems Items(std::initializer_list<const char*> items)
{
    ParameterItems out;
    for (const char* item : items)
        out.emplace_back(item);
    return out;
}

// The element type is named by the caller, because a DataValue holding a vector of int16 differs
// from one holding int32 even when the numbers agree.
template <class T> STDvector<T> Vec(std::initializer_list<T> values)
{
    return STDvector<T>(values);
}

// Numbers are read from the start of the text up to the first character that does not fit, so
// "12abc" gives 12 and "1,5" gives 1. Narrow types wrap: 300 in eight bits is 300 - 256 = 44.
TEST(DataConversionTest, EveryTypeNameConverts)
{
    const struct
    {
        const char* type;
        // Single values use the first item and ignore further ones. A string keeps its blanks,
        // while the elements of a string vector end at the first blank, so "beta gamma" becomes
        // "beta".
        ParameterItems items;
        // The constructors fix the type that is stored. A bare 12 for "ulong" would pick another
        // alternative of the variant and fail the index check.
        DataValue expected;
    } cases[] = {
        {"long", Items({"12abc"}), int32(12)},
        {"short", Items({"-7", "9"}), int16(-7)},
        {"char", Items({"300"}), int8(44)},
        {"float", Items({"12abc"}), 12.0f},
        {"double", Items({"2.25"}), 2.25},
        {"string", Items({"big jet", "x"}), String("big jet")},
        {"bool", Items({"0.5"}), false},
        {"ulong", Items({"4000000000"}), uint32(4000000000u)},
        {"ushort", Items({"65535"}), uint16(65535)},
        {"uchar", Items({"300"}), uint8(44)},
        {"vec3float", Items({"1", "2.5", "-3"}), NiPoint3(1, 2.5f, -3)},
        {"color3", Items({"0.25", "0.5", "1"}), NiColor(0.25f, 0.5f, 1)},
        {"color4", Items({"0.25", "0.5", "1", "0.75"}), NiColorA(0.25f, 0.5f, 1, 0.75f)},
        {"long_vector", Items({"1", "-2", "x"}), Vec<int32>({1, -2, 0})},
        {"short_vector", Items({"-3", "4"}), Vec<int16>({-3, 4})},
        {"char_vector", Items({"65", "300"}), Vec<int8>({65, 44})},
        {"float_vector", Items({"0.5", "1,5"}), Vec<float>({0.5f, 1})},
        {"double_vector", Items({"0.125"}), Vec<double>({0.125})},
        {"string_vector", Items({"alpha", "beta gamma", ""}), Vec<String>({"alpha", "beta", ""})},
        {"bool_vector", Items({"0", "1"}), Vec<bool>({false, true})},
        {"ulong_vector", Items({"7", "8"}), Vec<uint32>({7, 8})},
        {"ushort_vector", Items({"65535"}), Vec<uint16>({65535})},
        {"uchar_vector", Items({"255", "256"}), Vec<uint8>({255, 0})},
        {"nicolor", Items({"1", "0", "0"}), NiColor(1, 0, 0)},
        {"nicolora", Items({"1", "0", "0", "0.5"}), NiColorA(1, 0, 0, 0.5f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(IsDataTypeName(c.type));
        DataValue value;
        EXPECT_EQ(ConvertParameterItems(c.type, c.items, value), DataConversionResult::Made);
        // The alternative is compared on its own first, so a failure tells a wrong type from a
        // wrong number.
        EXPECT_EQ(value.index(), c.expected.index());
        EXPECT_TRUE(value == c.expected);
    }
}

TEST(DataConversionTest, BoolsPointsAndBadItems)
{
    // An item that starts with the integer 0 is false, which includes "0.5" and a zero after a
    // blank. Text without a number is true, even the word "false", and so is the empty item.
    const struct
    {
        const char* item;
        bool expected;
    } bools[] = {{"0", false},   {"00", false},   {"0.5", false}, {"1", true},  {"2", true},
                 {"true", true}, {"false", true}, {"", true},     {" 0", false}};
    for (const auto& b : bools)
    {
        DataValue value;
        ConvertParameterItems("bool", Items({b.item}), value);
        EXPECT_EQ(std::get<bool>(value), b.expected) << '"' << b.item << '"';
    }

    DataValue value;
    // Too few numbers drop the value, but the variant is still left holding the type asked for. A
    // sink that is told to remove the parameter thus sees which type it had.
    EXPECT_EQ(ConvertParameterItems("vec3float", Items({"1", "2"}), value), DataConversionResult::Dropped);
    EXPECT_TRUE(std::holds_alternative<NiPoint3>(value));
    EXPECT_EQ(ConvertParameterItems("color4", Items({"1", "2", "3"}), value), DataConversionResult::Dropped);
    EXPECT_TRUE(std::holds_alternative<NiColorA>(value));
    // A point stored in memory as one text does not make a point.
    EXPECT_EQ(ConvertParameterItems("vec3float", Items({"1,2,3"}), value), DataConversionResult::Dropped);

    // No items at all read as the single item "0".
    EXPECT_EQ(ConvertParameterItems("bool", ParameterItems(), value), DataConversionResult::Made);
    // An empty list is therefore false, whereas a list with one empty item is true by the table
    // above. Code that builds item lists must not confuse the two.
    EXPECT_EQ(std::get<bool>(value), false);

    // The list receives the positions of items that are no valid number. "x" at 1 and the number
    // too large for 32 bits at 3 are named and become 0; "3y" at 2 still counts as 3.
    STDvector<uint32> bad;
    ConvertParameterItems("long_vector", Items({"1", "x", "3y", "99999999999"}), value, &bad);
    EXPECT_EQ(bad, Vec<uint32>({1, 3}));
    EXPECT_EQ(std::get<STDvector<int32>>(value), Vec<int32>({1, 0, 3, 0}));

    // Type names are compared with their case, and "int" is not among them although "long" is.
    EXPECT_FALSE(IsDataTypeName("Long"));
    EXPECT_EQ(ConvertParameterItems("int", Items({"1"}), value), DataConversionResult::UnknownType);
}

TEST_F(DataImplTest, FillConvertsDeclaredParametersOnly)
{
    Write("data/datatypes.ini",
          "speed = long\npos = vec3float\nflag = bool\nodd = purple\nnames = string_vector\n");
    Write("data/things/box.ini", "speed = 12abc\npos = 1, 2.5, -3\nflag\nundeclared = 4\nodd = 1\n"
                                 "names = alpha, \"beta gamma\"\n");
    Write("data/things/flat.ini", "pos = 1, 2\n");
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());

    LogCapture log;
    RecordingSink box = Fill(data, u"things", u"box");
    // Six parameters are in the file, four arrive: "undeclared" has no type, and "odd" has a type
    // name that the converter does not know.
    EXPECT_EQ(box.values.size(), 4u);
    EXPECT_EQ(std::get<int32>(box.values["speed"]), 12);
    EXPECT_EQ(std::get<NiPoint3>(box.values["pos"]), NiPoint3(1, 2.5f, -3));
    // A bare name must be stored with one empty item, not with an empty list, for this to come out
    // true.
    EXPECT_TRUE(std::get<bool>(box.values["flag"]));
    EXPECT_EQ(std::get<STDvector<String>>(box.values["names"]), Vec<String>({"alpha", "beta"}));
    EXPECT_EQ(log.Count(u"parameter \"undeclared\" in \"box.ini\" has no defined data type"), 1u);
    // The unknown type name is kept with the declaration, since this record still quotes it.
    EXPECT_EQ(log.Count(u"parameter \"odd\" in \"box.ini\" has no defined data type (purple)"), 1u);

    // Two coordinates make no point. The sink is told to remove "pos" instead of being given a
    // partial value.
    RecordingSink flat = Fill(data, u"things", u"flat");
    EXPECT_TRUE(flat.values.empty());
    EXPECT_EQ(flat.removed, std::vector<std::string>{"pos"});

    RecordingSink none;
    // Filling follows the same rule as selecting: the first request for a missing file fails, and
    // the next one finds the empty set and succeeds.
    EXPECT_FALSE(data->FillVariables(DataEntryName(u"ghost"), none, DataFolderName(u"things")));
    EXPECT_TRUE(data->FillVariables(DataEntryName(u"ghost"), none, DataFolderName(u"things")));
    EXPECT_TRUE(none.values.empty());
}

// A damaged file is read as far as it goes: each fault gets a record with the file and
// its line, the value falls back to 0, and the rest of the file still counts.
TEST_F(DataImplTest, BadLinesAreReportedAndTheRestIsRead)
{
    Write("data/datatypes.ini", "speed = long\nheight = long\ncolour = purple\nname = string\n");
    Write("data/things/bad.ini",
          "name = good\n= 5\nspeed = fast\ncolour = red\nimport = missing\nheight = 7\n");
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());

    LogCapture log;
    RecordingSink sink = Fill(data, u"things", u"bad");
    auto count = [&](const char16_t* text) { return log.Count(text); };
    EXPECT_EQ(count(u"Line 2 of"), 1u);
    // The line is quoted as it stands after its blanks were taken out, so "= 5" appears as "=5".
    EXPECT_EQ(count(u"has no parameter name: \"=5\""), 1u);
    EXPECT_EQ(count(u"Line 3 of"), 1u);
    EXPECT_EQ(count(u"item \"fast\" of parameter \"speed\" is no \"long\" value"), 1u);
    EXPECT_EQ(count(u"Line 4 of"), 1u);
    EXPECT_EQ(count(u"parameter \"colour\" has the unknown data type \"purple\""), 1u);
    EXPECT_EQ(count(u"Line 5 of"), 1u);
    EXPECT_EQ(count(u"import \"missing\" names no entry"), 1u);
    for (const WString& record : log.All())
    {
        if (record.find(u"Line ") != WString::npos)
        {
            EXPECT_NE(record.find(u"things/bad.ini"), WString::npos) << ToNarrow(record);
        }
    }

    // The faulty speed still reaches the sink, with 0, while the height on the line after the
    // broken import is read as usual.
    EXPECT_EQ(std::get<int32>(sink.values["speed"]), 0);
    EXPECT_EQ(std::get<int32>(sink.values["height"]), 7);
    EXPECT_EQ(std::get<String>(sink.values["name"]), "good");

    // Console records: a damaged file must not end the game as an error record would.
    EXPECT_EQ(log.Errors(), 0u);

    // Reported once per file, not once per object made from it.
    const std::size_t records = log.Count(u"Line ");
    Fill(data, u"things", u"bad");
    EXPECT_EQ(log.Count(u"Line "), records);
}

TEST_F(DataImplTest, SaveWritesSortedLinesAndKeepsABackup)
{
    Write("data/things/box.ini", "b = x, y\na\ntitle = \"Big Jet\"\n");
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    ASSERT_TRUE(data->SelectParameters(DataFolderName(u"things"), DataEntryName(u"box")));
    // The disk now differs from the set in memory. The save must write the set that was read
    // before, and the backup must hold this newer text, not the first version.
    Write("data/things/box.ini", "old\n");

    ASSERT_TRUE(data->SaveParameters(DataEntryName(u"box"), u"data", DataFolderName(u"things")));
    // Lines come out sorted by name with CRLF ends, and lists are joined by a bare comma. A bare
    // name gets an equals sign and a blank, and a value with a blank in it is put in quotes.
    EXPECT_EQ(Read("data/things/box.ini"), "a = \r\nb = x,y\r\ntitle = \"big jet\"\r\n");
    EXPECT_EQ(Read("data/things/box.ini.bak"), "old\n");

    // What was saved reads back the same, blank included.
    data = Fresh();
    ASSERT_TRUE(data->Init());
    EXPECT_EQ(Dump(data, u"things", u"box"), "a=\nb=x|y\ntitle=big jet\n");
}

TEST_F(DataImplTest, TypedWriteGoesToTheCachedSetAndIsSaved)
{
    Write("data/datatypes.ini", "speed = long\n");
    Write("data/balance.ini", "speed = 3\n");
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    // The parameter is already declared as long, so writing it as float is refused and stores
    // nothing.
    EXPECT_FALSE(
        data->StoreParameterText("speed", "float", "2.5", DataEntryName(u"balance"), DataFolderName(u".")));
    EXPECT_TRUE(data->StoreParameterText("pos", "vec3float", "1,2,3", DataEntryName(u"balance"),
                                         DataFolderName(u".")));
    // Storing an undeclared parameter declares it with the type given.
    EXPECT_EQ(data->GetDataType("pos"), "vec3float");
    // The entry had not been read before the store, so the set begins empty and the speed from the
    // file is not in it.
    EXPECT_EQ(Dump(data, u".", u"balance"), "pos=1,2,3\n");
    EXPECT_TRUE(Fill(data, u".", u"balance").values.empty()); // one text is no point yet

    ASSERT_TRUE(data->SaveParameters(DataEntryName(u"balance"), u"data", DataFolderName(u".")));
    data = Fresh();
    ASSERT_TRUE(data->Init());
    // The type of "pos" was declared in memory and is unknown to the new service, so it has to be
    // added again. The saved line is now split at its commas, which gives the three items a point
    // needs.
    data->AddDataType("pos", "vec3float");
    EXPECT_EQ(std::get<NiPoint3>(Fill(data, u".", u"balance").values["pos"]), NiPoint3(1, 2, 3));
}

// Fills reuse the values converted for an entry; every change of its text or of the
// declared types shows in the next fill.
TEST_F(DataImplTest, FillsFollowChangesOfTheTextAndTheTypes)
{
    Write("data/datatypes.ini", "speed = long\n");
    Write("data/balance.ini", "speed = 3\nlabel = fast\n");
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    EXPECT_EQ(std::get<int32>(Fill(data, u".", u"balance").values["speed"]), 3);

    // The fill before this has already converted the 3, so the store has to make those converted
    // values invalid as well as replace the text.
    ASSERT_TRUE(
        data->StoreParameterText("speed", "long", "7", DataEntryName(u"balance"), DataFolderName(u".")));
    EXPECT_EQ(std::get<int32>(Fill(data, u".", u"balance").values["speed"]), 7);

    EXPECT_EQ(Fill(data, u".", u"balance").values.count("label"), 0u);
    // The text of the entry is unchanged here. A new declaration alone must make the service
    // convert again, or the label would stay missing.
    ASSERT_TRUE(data->AddDataType("label", "string"));
    EXPECT_EQ(std::get<String>(Fill(data, u".", u"balance").values["label"]), "fast");

    Write("data/balance.ini", "speed = 9\n");
    ASSERT_TRUE(data->ReloadEntry(DataEntryName(u"balance"), DataFolderName(u".")));
    // The sink is const, so values are read with at(), which throws on a missing name where the
    // index operator would add an empty one.
    const RecordingSink reloaded = Fill(data, u".", u"balance");
    EXPECT_EQ(std::get<int32>(reloaded.values.at("speed")), 9);
    // The label was in the old text alone. A reload replaces the set and does not merge into it.
    EXPECT_EQ(reloaded.values.count("label"), 0u);
}

// Objects are made in runs of one entry: an entry asked for again, in another spelling,
// after another entry, or after its set was dropped or read anew, gives what its text holds.
TEST_F(DataImplTest, AnEntryAskedForAgainFollowsItsText)
{
    Write("data/datatypes.ini", "speed = long\n");
    Write("data/things/a.ini", "speed = 1\n");
    Write("data/things/b.ini", "speed = 2\n");
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    const auto speed = [data](const char16_t* name) {
        const RecordingSink sink = Fill(data, u"things", name);
        // -1 marks a fill that brought no speed, a number that no file in this test contains.
        return sink.values.count("speed") ? std::get<int32>(sink.values.at("speed")) : -1;
    };
    EXPECT_EQ(speed(u"a"), 1);
    EXPECT_EQ(speed(u"a"), 1);
    EXPECT_EQ(speed(u"b"), 2);
    EXPECT_EQ(speed(u"A"), 1);
    // A missing entry between two requests must neither receive the values of the entry before it
    // nor disturb the next answer.
    EXPECT_EQ(speed(u"ghost"), -1);
    EXPECT_EQ(speed(u"A"), 1);
    Write("data/things/a.ini", "speed = 5\n");
    ASSERT_TRUE(data->ReloadEntry(DataEntryName(u"a"), DataFolderName(u"things")));
    EXPECT_EQ(speed(u"a"), 5);
    data->DropParameters(DataFolderName(u"things"), DataEntryName(u"a"));
    EXPECT_EQ(speed(u"a"), 5) << "a dropped set is made again";
    EXPECT_EQ(speed(u"A"), 5);
}

// A write that fails half-way (the file size limit stands in for a full disk) leaves the
// previous file as it was.
TEST_F(DataImplTest, FailedSaveKeepsThePreviousFile)
{
    std::string many;
    // 200 lines are far more than the limit set below allows. Saved with CRLF they take 10 * 8 +
    // 90 * 10 + 100 * 12 = 2180 bytes against 256, so the write breaks off partway.
    for (int i = 0; i < 200; ++i)
        many += "p" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    Write("data/things/box.ini", many);
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    ASSERT_TRUE(data->SelectParameters(DataFolderName(u"things"), DataEntryName(u"box")));
    Write("data/things/box.ini", "old = 1\n");

    LogCapture log;
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the save can handle.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    small.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = data->SaveParameters(DataEntryName(u"box"), u"data", DataFolderName(u"things"));
    // The limit holds for the whole process, test output included, so it is lifted right after the
    // save and before any check. The signal stays ignored until the limit is gone.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(Read("data/things/box.ini"), "old = 1\n");
    EXPECT_EQ(log.Count(u"kann nicht zum Schreiben geöffnet werden"), 1u);
    // A new text that could not be completed must not stay behind as a temporary file next to the
    // entry.
    std::size_t leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_root + "/data/things"))
        leftovers += entry.path().filename().string().find(".tmp") != std::string::npos ? 1 : 0;
    EXPECT_EQ(leftovers, 0u);
}

TEST_F(DataImplTest, FileTimeStampCountsEveryYearAs365Days)
{
    Write("data/old.ini", "");
    std::tm local{};
    // The moment is 2 January 2010, 00:00:10 local time, since tm_year counts from 1900. The -1
    // below lets mktime find out about daylight saving time itself.
    local.tm_year = 110;
    local.tm_mon = 0;
    local.tm_mday = 2;
    local.tm_sec = 10;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const auto path = std::filesystem::path(m_root) / "data/old.ini";
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(when)));
    // The stamp is 110 years * 365 days * 86400 s = 3468960000, plus one day, 86400, plus 10
    // seconds. Leap days are left out, so it can't be compared with ordinary epoch seconds.
    EXPECT_EQ(GetFileTimeStamp(Sys(path.string())), 3469046410);
    EXPECT_EQ(GetFileTimeStamp(Sys(m_root + "/data/missing.ini")), -1);

    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    // The tree holds no other file, so its newest time must be this one.
    EXPECT_EQ(data->GetNewestFileTime(), 3469046410);
}

// The sample data set: airplane types import their shared figures, airports carry their
// positions and destinations.
TEST(DataSampleTest, SampleDataReadsWithoutComplaint)
{
    // This test runs without the fixture, so it has to clear away any service left over and
    // destroy its own at the end.
    if (DataImpl::Exists())
        DATA()->Destroy();
    DataImpl* data = DATA();
    data->SetRootFolder(Sys(std::string(SKYROUTE_SOURCE_DIR) + "/data"));
    data->m_scanPaths.push_back(u"init");
    data->m_typePaths.push_back(u"init");
    // The capture starts before Init so that complaints about the type declarations count too.
    LogCapture log;
    ASSERT_TRUE(data->Init());
    // Each airplane type in a folder of its own: its entry and its six parts; the start airplane's
    // also its two logos.
    EXPECT_EQ(data->GetEntryCount(DataFolderName(u"airplane")), 0u);
    EXPECT_EQ(data->GetEntryCount(DataFolderName(u"airplane\\a486dx2")), 9u);
    EXPECT_EQ(data->GetEntryCount(DataFolderName(u"airplane\\widebody")), 7u);
    EXPECT_EQ(data->GetEntryCount(DataFolderName(u"port")), 6u);

    RecordingSink start;
    ASSERT_TRUE(data->FillVariables(DataEntryName(u"a486dx2"), start, DataFolderName(u"airplane\\a486dx2")));
    EXPECT_TRUE(std::get<bool>(start.values["airplane"]));
    EXPECT_EQ(std::get<String>(start.values["kind"]), "narrowbody");
    EXPECT_EQ(std::get<float>(start.values["travelspeed"]), 828.0f) << "its own figure over the template's";
    // std::get throws when the value has another type, so these lines also check the declared
    // types.
    EXPECT_EQ(std::get<uint8>(start.values["numneededpilot"]), 2);
    EXPECT_EQ(std::get<int32>(start.values["maxnumbookedseat"]), 150);

    for (uint32 i = 0; i < data->GetEntryCount(DataFolderName(u"port")); ++i)
    {
        RecordingSink port;
        const WString name = data->GetEntryName(DataFolderName(u"port"), i);
        ASSERT_TRUE(data->FillVariables(DataEntryName(name), port, DataFolderName(u"port")));
        // The type is asserted first because the std::get below would throw on anything else.
        ASSERT_TRUE(std::holds_alternative<NiPoint3>(port.values["globeposition"])) << ToNarrow(name);
        // Latitude first.
        EXPECT_LE(std::abs(std::get<NiPoint3>(port.values["globeposition"]).x), 90.0f) << ToNarrow(name);
        // Every target with its daily maximum and its bend.
        const std::size_t targets = std::get<STDvector<String>>(port.values["targetportnamelist"]).size();
        EXPECT_GE(targets, 1u) << ToNarrow(name);
        // The three lists run in parallel: position i in each belongs to the same target, so a
        // missing item would shift the figures of the targets after it.
        EXPECT_EQ(std::get<STDvector<int32>>(port.values["targetportmaxnumroutepassengerlist"]).size(), targets);
        EXPECT_EQ(std::get<STDvector<float>>(port.values["targetportcurveamplitudelist"]).size(), targets);
    }
    // Nothing but the undeclared import lines is worth a record.
    for (const WString& record : log.All())
        EXPECT_NE(record.find(u"\"import\""), WString::npos) << ToNarrow(record);
    data->Destroy();
}
} // namespace

// Load, save, load, save: the second save writes the first one's bytes, lists ending in empty
// items included, and slashes that meet only once the line is read (a comment's, parted by a
// blank, a tab or a quote) and carriage returns inside a line.
TEST_F(DataImplTest, SavesReadBackToTheSameItemsAndBytes)
{
    // The lists that end in commas must keep their last empty items, and the one of 100000 commas
    // checks a very long line.
    Write("data/things/box.ini",
          "maxtemp = 24,\nlist = ,,\nkey  =  value\nlast = a, ,\n\"Max Speed\" = 1\nlone\nmany = " +
              std::string(100000, ',') + "\n/ / the weather = 1\nurl = a:/\t/b,/\"/\"/c\n/\"/ a parted comment\n"
              "ma\r\rxfog\r = 0.3\r\r\n");
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    const std::string loaded = Dump(data, u"things", u"box");
    // Slashes that were apart in the file are data once blanks, tabs and quotes are gone. The
    // first slash and the quoted "/ a parted comment" join to a name that starts with two slashes.
    // Carriage returns inside a line vanish, which gives "maxfog".
    for (const char* read : {"//theweather=1\n", "url=a://b|///c\n", "// a parted comment=\n", "maxfog=0.3\n"})
        EXPECT_NE(loaded.find(read), std::string::npos) << read;
    ASSERT_TRUE(data->SaveParameters(DataEntryName(u"box"), u"data", DataFolderName(u"things")));
    const std::string first = Read("data/things/box.ini");
    // The new service has to read the saved file, where names starting with two slashes must not
    // be taken for comments.
    data = Fresh();
    ASSERT_TRUE(data->Init());
    EXPECT_EQ(Dump(data, u"things", u"box"), loaded);
    ASSERT_TRUE(data->SaveParameters(DataEntryName(u"box"), u"data", DataFolderName(u"things")));
    EXPECT_EQ(Read("data/things/box.ini"), first);
}

// Every typed parameter file of the sample data, saved, read and saved again, gives the bytes
// of its first save.
TEST_F(DataImplTest, TheSampleFilesSaveToTheSameBytesTwice)
{
    // The target does not exist yet, so the contents of the source folder land directly in the
    // first data path.
    std::filesystem::copy(std::string(SKYROUTE_SOURCE_DIR) + "/data/init", m_root + "/data",
                          std::filesystem::copy_options::recursive);
    auto saveAll = [&]
    {
        DataImpl* data = Fresh();
        EXPECT_TRUE(data->Init());
        std::map<std::string, std::string> saved;
        DataNameSet folders;
        data->GetFolderNames(folders);
        for (const WString& folder : folders)
            for (uint32 i = 0; i < data->GetEntryCount(DataFolderName(folder)); ++i)
            {
                const WString name = data->GetEntryName(DataFolderName(folder), i);
                std::string file = "data/" + std::string(ToNarrow(folder)) + "/" + std::string(ToNarrow(name)) + ".ini";
                // Folder names use backslashes, and the path for reading the file back needs
                // forward ones.
                std::replace(file.begin(), file.end(), '\\', '/');
                // Nothing was selected since Fresh, so the save has to load the entry's set by
                // itself. Entries it refuses are left out of the result.
                if (!data->SaveParameters(DataEntryName(name), u"data", DataFolderName(folder)))
                    continue;
                saved[file] = Read(file);
            }
        return saved;
    };
    const auto first = saveAll();
    // Guards the comparison below, which would pass without checking anything if no file had been
    // saved.
    EXPECT_GT(first.size(), 10u);
    // The second round reads the files written by the first one, not the sample texts.
    const auto second = saveAll();
    // An entry missing from the second round makes at() throw, which fails the test as well.
    for (const auto& [file, bytes] : first)
        EXPECT_EQ(second.at(file), bytes) << file;
}

// The entry found last answers a repeat at once; a new scan of the folders forgets it, so an
// entry whose file went is no longer found.
TEST_F(DataImplTest, EntryFoundLastGoesWithANewScan)
{
    Write("data/props/crate.ini", "");
    Write("data/props/lamp.ini", "");
    DataImpl* data = DATA();
    ASSERT_TRUE(data->Init());
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(data->SelectEntry(DataFolderName(u"props"), DataEntryName(u"crate")));
    // The remembered entry must match in full: another case of the name, or a folder that just
    // begins with the same text, is no repeat.
    EXPECT_FALSE(data->SelectEntry(DataFolderName(u"props"), DataEntryName(u"Crate")));
    EXPECT_FALSE(data->SelectEntry(DataFolderName(u"props\\x"), DataEntryName(u"crate")));

    std::filesystem::remove(m_root + "/data/props/crate.ini");
    // Init runs again on the same service here, unlike in the tests that use Fresh, so it has to
    // rebuild the lists itself. The lamp shows that the folder survives the loss of one file.
    ASSERT_TRUE(data->Init());
    EXPECT_FALSE(data->SelectEntry(DataFolderName(u"props"), DataEntryName(u"crate")));
    EXPECT_TRUE(data->SelectEntry(DataFolderName(u"props"), DataEntryName(u"lamp")));
}
