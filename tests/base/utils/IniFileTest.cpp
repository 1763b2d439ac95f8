#include "base/utils/IniFile.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/utils/Compression.h"
#include "base/utils/ParameterFile.h"
#include "base/utils/TextFileTestSupport.h"
#include "support/TestSupport.h"

using textfiles::LogCapture;
using textfiles::Sys;

namespace
{
class IniFileTest : public testing::Test
{
protected:
    void SetUp() override { m_folder = testsupport::MakeTempFolder("ini"); }

    std::string Path(const char* name) const { return m_folder + "/" + name; }
    WString Write(const char* name, const std::string& bytes) const
    {
        testsupport::WriteFile(Path(name), bytes);
        return Sys(Path(name));
    }

    std::string m_folder;
};

// The whole content as sorted lines "[section] key=item|item".
std::string Dump(IniFile& ini, bool sections)
{
    std::vector<std::string> lines;
    auto keys = [&](const std::string& prefix)
    {
        String key;
        while (ini.NextKey(key))
        {
            std::string line = prefix + std::string(key) + "=";
            const auto& items = ini.GetItems();
            for (std::size_t i = 0; i < items.size(); ++i)
                line += (i ? "|" : "") + std::string(items[i]);
            lines.push_back(line);
        }
    };
    if (sections)
    {
        String section;
        while (ini.NextSection(section))
            keys("[" + std::string(section) + "] ");
    }
    else
    {
        ini.SetSection(String());
        keys("");
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& line : lines)
        out += line + "\n";
    return out;
}
} // namespace

TEST_F(IniFileTest, ReadsLinesByTheFormatRules)
{
    struct Case
    {
        bool sections;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {false, "a = 1 , 2", "a=1|2\n"},
        {false, "k=\"x y\",z", "k=x y|z\n"},
        {false, "k=\"x,y\"", "k=x|y\n"},
        {false, "note=a//b\r\nq=\"c//d\"", "note=a\nq=c\n"},
        {false, "flag\nflag2=", "flag2=\nflag=\n"},
        {false, "a=1\nb=0\na=2,3", "a=1|2|3\nb=0\n"},
        {false, "a=1,,2,\nb=,x", "a=1||2\nb=|x\n"},
        {false, "k=\"a\tb c\"\r\n\r\n   \n; semi\n# hash", "#hash=\n;semi=\nk=ab c\n"},
        {false, std::string("a=1\0b=2", 7), "a=1\n"},
        {false,
         "\xEF\xBB\xBF"
         "a=1",
         "\xEF\xBB\xBF"
         "a=1\n"},
        {false, "k=[v]\nz=1", "k=[v]\nz=1\n"},
        {true, "x=1\n[s]\ny=2", "[] x=1\n[s] y=2\n"},
        {true, "k=[v]\nz=1", "[v] z=1\n"},
        {true, "[s]\na=1\n[t]\nb=1\n[s]\nc=2\na=3", "[s] a=1|3\n[s] c=2\n[t] b=1\n"},
        {true, "[ my section ]\nk", "[mysection] k=\n"},
        {true, "lone\n[s]", "[] lone=\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        IniFile ini;
        ASSERT_TRUE(ini.Open(Write("case.ini", c.text), false, c.sections, false));
        EXPECT_EQ(Dump(ini, c.sections), c.expected);
    }
}

TEST_F(IniFileTest, ImportTakesLastNonEmptyItem)
{
    IniFile ini;
    ASSERT_TRUE(ini.Open(Write("import.ini", "import=base/x\nimport=\nspeed=3"), false, false, false));
    EXPECT_EQ(ini.GetImport(), "base/x");
    ASSERT_EQ(ini.GetItemCount("import"), 2);
    EXPECT_EQ(ini.GetItem(0), "base/x");
    EXPECT_EQ(ini.GetItem(1), "");
}

TEST_F(IniFileTest, QueriesOnMissingNamesCreateNothing)
{
    IniFile ini(true);
    ASSERT_TRUE(ini.Open(Write("q.ini", "[a]\nk=1,2\n"), false, true, false));
    ini.SetSection("missing");
    EXPECT_FALSE(ini.SetKey("k"));
    EXPECT_EQ(ini.GetItemCount("k"), 0);
    EXPECT_FALSE(ini.AddKey("k"));
    EXPECT_EQ(ini.GetItem(0), "");

    EXPECT_TRUE(ini.FindSection("a"));
    EXPECT_EQ(ini.GetItemCount("k"), 2);
    EXPECT_EQ(ini.GetItem(1), "2");
    EXPECT_EQ(ini.GetItem(2), "");
    EXPECT_FALSE(ini.SetKey("none"));
    EXPECT_EQ(ini.GetItem(0), "");

    String name;
    EXPECT_FALSE(ini.NextSection(name)); // FindSection put the cursor behind "a"
    ASSERT_TRUE(ini.NextSection(name));  // a finished walk starts over
    EXPECT_EQ(name, "a");

    IniFile flat;
    ASSERT_TRUE(flat.Open(Write("flat.ini", "k=1"), false, false, false));
    EXPECT_FALSE(flat.FindSection(""));
    EXPECT_FALSE(flat.NextSection(name));
    EXPECT_EQ(flat.GetItemCount("k"), 1);
}

// SetKey and AddKey put the key walk at the key they chose, in each section's own order,
// a key repeated in the file keeping its first place.
TEST_F(IniFileTest, ChosenKeysPlaceTheKeyWalk)
{
    IniFile ini(true);
    ASSERT_TRUE(ini.Open(Write("walk.ini", "[a]\nx=1\ny=2\nx=3\nz\n[b]\nz=9\nx=8\n"), false, true, false));
    auto rest = [&ini] {
        std::string names;
        String key;
        while (ini.NextKey(key))
            names += std::string(key) + " ";
        return names;
    };
    ASSERT_TRUE(ini.FindSection("a"));
    const struct
    {
        const char* key;
        const char* walk;
    } cases[] = {{"x", "x y z "}, {"y", "y z "}, {"z", "z "}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(ini.SetKey(c.key));
        EXPECT_EQ(rest(), c.walk);
    }
    ASSERT_TRUE(ini.SetKey("x"));
    EXPECT_EQ(ini.GetItems(), (STDvector<String>{"1", "3"}));

    ASSERT_TRUE(ini.FindSection("b"));
    ASSERT_TRUE(ini.SetKey(String("x")));
    EXPECT_EQ(ini.GetItem(0), "8");
    EXPECT_EQ(rest(), "x ");
    ASSERT_TRUE(ini.AddKey("w"));
    EXPECT_EQ(rest(), "w ");
    ASSERT_TRUE(ini.SetKey("z"));
    EXPECT_EQ(rest(), "z x w ");

    // A section of many keys is looked up by hash, with the same walk.
    ini.AddSection("c");
    for (char c = 'a'; c <= 'l'; ++c)
        ASSERT_TRUE(ini.AddKey(std::string(1, c)));
    ASSERT_TRUE(ini.SetKey("j"));
    EXPECT_EQ(rest(), "j k l ");
    EXPECT_FALSE(ini.SetKey("m"));
    EXPECT_TRUE(ini.SetKey("a"));
}

// A section is found by its exact name at the place it first took: the section walk goes on
// behind it, and a save writes each section once, there, with every key it was given.
TEST_F(IniFileTest, SectionsAreFoundByExactNameAtTheirFirstPlace)
{
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "[s" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    const struct
    {
        const char* name;
        std::string text;
        const char* find;
        bool found;
        const char* keys;      // the found section's keys, in order
        const char* following; // the sections the walk gives next
    } cases[] = {
        {"case differs", "[A]\na=1\n[a]\nb=2\n[B]\n", "a", true, "b ", "B "},
        {"case differs, upper", "[A]\na=1\n[a]\nb=2\n[B]\n", "A", true, "a ", "a B "},
        {"no such case, the walk stays", "[s]\nk=1\n", "S", false, "", "s "},
        {"given twice", "[s]\na=1\n[t]\nb=1\n[s]\nc=2\n[u]\n", "s", true, "a c ", "t u "},
        {"given twice, the one between", "[s]\na=1\n[t]\nb=1\n[s]\nc=2\n[u]\n", "t", true, "b ", "u "},
        {"keys before any section", "x=1\n[s]\ny=2\n", "", true, "x ", "s "},
        {"no keys before any section", "[s]\ny=2\n", "", false, "", "s "},
        {"empty brackets join the keys before", "x=1\n[s]\n[]\nz=3\n", "", true, "x z ", "s "},
        {"last of many", many, "s299", true, "k ", ""},
        {"one of many", many, "s297", true, "k ", "s298 s299 "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        IniFile ini(true);
        ASSERT_TRUE(ini.Open(Write("find.ini", c.text), false, true, false));
        EXPECT_EQ(ini.FindSection(c.find), c.found);
        std::string keys, following;
        String name;
        while (ini.NextKey(name))
            keys += std::string(name) + " ";
        while (ini.NextSection(name))
            following += std::string(name) + " ";
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(following, c.following);
    }

    // Sections added again, in another case and by a walk, keep their first place in the save.
    IniFile ini(true);
    const char* const order[] = {"b", "a", "B", "c"};
    for (const char* name : order)
    {
        ini.AddSection(name);
        ASSERT_TRUE(ini.AddKey(std::string("k") + name));
    }
    ini.AddSection("a");
    ASSERT_TRUE(ini.AddKey("more"));
    ini.GetItems() = {"1", "2"};
    ini.SetSection("b");
    ASSERT_TRUE(ini.AddKey("kb"));
    ASSERT_TRUE(ini.AddKey("aa"));
    String name;
    ASSERT_TRUE(ini.NextSection(name));
    EXPECT_EQ(name, "a");
    ASSERT_TRUE(ini.AddKey("walked"));
    for (const bool sorted : {false, true})
    {
        SCOPED_TRACE(sorted);
        ASSERT_TRUE(ini.Save(Sys(Path("order.ini")), sorted));
        EXPECT_EQ(testsupport::ReadFile(Path("order.ini")),
                  sorted ? "[b]\r\naa\r\nkb\r\n[a]\r\nka\r\nmore=1,2\r\nwalked\r\n[B]\r\nkB\r\n[c]\r\nkc\r\n"
                         : "[b]\r\nkb\r\naa\r\n[a]\r\nka\r\nmore=1,2\r\nwalked\r\n[B]\r\nkB\r\n[c]\r\nkc\r\n");
        // A save walks the sections: the next walk starts over.
        EXPECT_FALSE(ini.NextSection(name));
        ASSERT_TRUE(ini.NextSection(name));
        EXPECT_EQ(name, "b");
    }
}

TEST_F(IniFileTest, OpenReadsOncePerPathAndFailsWithoutText)
{
    const WString path = Write("once.ini", "a=1");
    IniFile ini;
    ASSERT_TRUE(ini.Open(path, false, false, false));
    Write("once.ini", "a=2");
    ASSERT_TRUE(ini.Open(path, false, false, false));
    EXPECT_EQ(Dump(ini, false), "a=1\n");

    // Another file on the same object holds only that file.
    ASSERT_TRUE(ini.Open(Write("other.ini", "b=1"), false, false, false));
    EXPECT_EQ(Dump(ini, false), "b=1\n");

    IniFile missing;
    EXPECT_FALSE(missing.Open(Sys(Path("none.ini")), false, false, false));
    EXPECT_FALSE(missing.IsLoaded());
    std::filesystem::create_directories(Path("folder.ini"));
    EXPECT_FALSE(missing.Open(Sys(Path("folder.ini")), false, false, false));
    IniFile empty;
    EXPECT_TRUE(empty.Open(Write("empty.ini", ""), false, true, false));

    // A UTF-16 file reads up to its first zero byte, whatever the wide flag says.
    IniFile wide;
    ASSERT_TRUE(wide.Open(Write("wide.ini", std::string("a\0=\0001\0", 6)), true, false, false));
    EXPECT_EQ(Dump(wide, false), "a=\n");
}

TEST_F(IniFileTest, ReadsCompressedFilesAndRefusesPlainOnesWhenAsked)
{
    const std::string text = "[s]\r\nname=\"Gander International\"\r\ncode=YQX\r\n";
    Compression packed;
    ASSERT_TRUE(packed.Compress(text.data(), static_cast<uint32>(text.size())));
    const std::string file =
        "COMP" + std::string(reinterpret_cast<const char*>(packed.GetData()), packed.GetSize());

    IniFile compressed;
    ASSERT_TRUE(compressed.Open(Write("c.ini", file), false, true, true));
    EXPECT_EQ(Dump(compressed, true), "[s] code=YQX\n[s] name=Gander International\n");

    IniFile plainRefused;
    EXPECT_FALSE(plainRefused.Open(Write("p.ini", text), false, true, true));
    IniFile plain;
    EXPECT_TRUE(plain.Open(Write("p.ini", text), false, true, false));

    LogCapture log;
    IniFile damaged;
    EXPECT_FALSE(damaged.Open(Write("d.ini", file.substr(0, file.size() - 4)), false, true, false));
    EXPECT_EQ(log.Count(u"\"Compression\""), 1u);
}

TEST_F(IniFileTest, SortedSaveWritesExactBytesAndReadsBack)
{
    IniFile ini(true);
    ASSERT_TRUE(ini.Open(Write("src.ini", "x=1\n[s]\nb=1\nab=1\na=2\n\xE9=1\nz=1\n"), false, true, false));
    ini.AddSection("s");
    ASSERT_TRUE(ini.AddKey("k"));
    ini.GetItems() = {"x y", "z"};
    ASSERT_TRUE(ini.AddKey("e"));
    ini.GetItems() = {"", "b"};
    ASSERT_TRUE(ini.AddKey("f"));
    ASSERT_TRUE(ini.AddKey("g"));
    ini.GetItems().emplace_back();

    const WString out = Sys(Path("out.ini"));
    ASSERT_TRUE(ini.Save(out, true));
    // Bytes compare unsigned, so the 8-bit key comes last.
    EXPECT_EQ(testsupport::ReadFile(Path("out.ini")),
              "[]\r\nx=1\r\n[s]\r\na=2\r\nab=1\r\nb=1\r\ne=,b\r\nf\r\ng\r\nk=\"x y\",z\r\nz=1\r\n\xE9=1\r\n");

    IniFile back(true);
    ASSERT_TRUE(back.Open(out, false, true, false));
    EXPECT_EQ(
        Dump(back, true),
        "[] x=1\n[s] a=2\n[s] ab=1\n[s] b=1\n[s] e=|b\n[s] f=\n[s] g=\n[s] k=x y|z\n[s] z=1\n[s] \xE9=1\n");
}

TEST_F(IniFileTest, UnsortedSaveWithoutSectionsKeepsFileOrder)
{
    IniFile ini;
    ASSERT_TRUE(ini.Open(Write("u.ini", "b=1\na=2\n"), false, false, false));
    ASSERT_TRUE(ini.Save(Sys(Path("u-out.ini")), false));
    EXPECT_EQ(testsupport::ReadFile(Path("u-out.ini")), "b=1\r\na=2\r\n");
}

TEST_F(IniFileTest, FailedSavesLeaveFilesAlone)
{
    LogCapture log;
    IniFile ini;
    ASSERT_TRUE(ini.Open(Write("keep.ini", "a=1"), false, false, false));
    EXPECT_FALSE(ini.Save(Sys(Path("no-such-folder/x.ini")), false));
    EXPECT_EQ(log.Count(u"cannot be opened to write"), 1u);
    // Named as the user finds it on disk.
    EXPECT_EQ(log.Count(win32::Utf8ToWide("\"" + Path("no-such-folder/x.ini") + "\"")), 1u);

    IniFile wide;
    ASSERT_TRUE(wide.Open(Write("keep.ini", "a=1"), true, false, false));
    EXPECT_TRUE(wide.Save(Sys(Path("keep.ini")), false));
    EXPECT_EQ(testsupport::ReadFile(Path("keep.ini")), "a=1");
}

// Load, save, load, save: the second save writes the first one's bytes, and a list ending in
// empty items keeps them (it once lost one at every save); so do slashes that meet once the
// line is read and carriage returns inside a line (they once moved at every save).
TEST_F(IniFileTest, SavesReadBackToTheSameItemsAndBytes)
{
    IniFile first;
    // A damaged quote keeps spaces in a key: they must survive the save.
    ASSERT_TRUE(first.Open(Write("a.ini", "NeedRestart=,,,,\nlast=a,,\nmaxtemp=24,\n[GraphicQuality]=,\nlone=\n"
                                          "da\"ta value = 1 2\n/ /parted=a:/\t/b\nca\r\rrriage\r=1\r\r\n"),
                           false, false, false));
    ASSERT_TRUE(first.Save(Sys(Path("b.ini")), false));
    IniFile second;
    ASSERT_TRUE(second.Open(Sys(Path("b.ini")), false, false, false));
    EXPECT_EQ(Dump(second, false), Dump(first, false));
    EXPECT_EQ(Dump(second, false),
              "//parted=a://b\nNeedRestart=|||\n[GraphicQuality]=\ncarriage=1\ndata value = 1 2\nlast=a|\nlone=\n"
              "maxtemp=24\n");
    ASSERT_TRUE(second.Save(Sys(Path("c.ini")), false));
    EXPECT_EQ(testsupport::ReadFile(Path("c.ini")), testsupport::ReadFile(Path("b.ini")));

    // So must those of a section name.
    IniFile sections(true);
    ASSERT_TRUE(sections.Open(Write("s.ini", "[Mir\"ror Size]\nkey=1\n"), false, true, false));
    ASSERT_TRUE(sections.Save(Sys(Path("t.ini")), true));
    IniFile again(true);
    ASSERT_TRUE(again.Open(Sys(Path("t.ini")), false, true, false));
    EXPECT_EQ(Dump(again, true), "[Mirror Size] key=1\n");
}

// Every ini file of the sample data, read with and without sections and saved in file and in
// sorted order, saves to the same bytes again once read back; so does a damaged section line.
TEST_F(IniFileTest, TheSampleFilesSaveToTheSameBytesTwice)
{
    std::vector<std::pair<std::string, std::string>> files = {
        {"damaged.ini", "[GraphicQuality]=,\nNeedRestart=,,,,\n[s]\nlone=\nk=\"a b\", ,\n"}};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(SKYROUTE_SOURCE_DIR) + "/data"))
        if (entry.is_regular_file() && entry.path().extension() == ".ini")
            files.emplace_back(entry.path().string(), testsupport::ReadFile(entry.path().string()));
    ASSERT_GT(files.size(), 50u);
    for (const auto& [name, text] : files)
        for (const bool sections : {false, true})
            for (const bool sorted : {false, true})
            {
                SCOPED_TRACE(name + (sections ? " sections" : "") + (sorted ? " sorted" : ""));
                IniFile first(sections);
                ASSERT_TRUE(first.Open(Write("a.ini", text), false, sections, false));
                const std::string read = Dump(first, sections);
                ASSERT_TRUE(first.Save(Sys(Path("b.ini")), sorted));
                IniFile second(sections);
                ASSERT_TRUE(second.Open(Sys(Path("b.ini")), false, sections, false));
                EXPECT_EQ(Dump(second, sections), read);
                ASSERT_TRUE(second.Save(Sys(Path("c.ini")), sorted));
                EXPECT_EQ(testsupport::ReadFile(Path("c.ini")), testsupport::ReadFile(Path("b.ini")));
            }
}

// Reading costs time in proportion to the file whatever its damage: a line of a million
// commas once cut its items off the front of the rest, one copy of the rest per item.
TEST_F(IniFileTest, DamagedListsReadInTimeLikeSoundFilesOfTheirSize)
{
    constexpr std::size_t kBytes = 1024 * 1024;
    std::string sound;
    while (sound.size() < kBytes)
        sound += "maxtemp = 24\n";
    const std::string commas = "k=" + std::string(kBytes, ',') + "\n";
    std::string manyItems = "k=";
    while (manyItems.size() < kBytes)
        manyItems += "a,";
    const std::string& items = manyItems;
    const std::string quoted = "k=\"" + std::string(kBytes / 2, ',') + "\n";

    const struct
    {
        const char* reader;
        std::function<bool(const WString&)> read;
    } readers[] = {
        {"ini", [](const WString& path) { return IniFile().Open(path, false, true, false); }},
        {"parameters", [](const WString& path) { return ParameterFile().Load(path); }},
    };
    for (const auto& reader : readers)
    {
        auto secondsToRead = [&](const char* name, const std::string& text)
        {
            const WString path = Write(name, text);
            const auto begin = std::chrono::steady_clock::now();
            EXPECT_TRUE(reader.read(path)) << reader.reader << " " << name;
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        };
        const double reference = secondsToRead("sound.ini", sound);
        for (const auto& [name, text] :
             {std::pair{"commas.ini", &commas}, std::pair{"items.ini", &items}, std::pair{"quoted.ini", &quoted}})
            EXPECT_LT(secondsToRead(name, *text), 20 * reference + 0.25) << reader.reader << " " << name;
    }
}

// Saving and finding sections costs time in proportion to their number: each section once
// searched the whole section order, so a save of many sections was quadratic in them.
TEST_F(IniFileTest, ManySectionsSaveAndAreFoundInTimeLikeManyKeys)
{
    STDvector<String> names;
    for (int i = 0; i < 50000; ++i)
        names.push_back(String("n") + std::to_string(i).c_str());
    auto secondsToFill = [&](bool sectionEach)
    {
        const auto begin = std::chrono::steady_clock::now();
        IniFile ini(true);
        ini.AddSection("all");
        for (const String& name : names)
        {
            if (sectionEach)
                ini.AddSection(name);
            EXPECT_TRUE(ini.AddKey(name));
        }
        for (const String& name : names)
            EXPECT_TRUE(sectionEach ? ini.FindSection(name) : ini.SetKey(name));
        EXPECT_TRUE(ini.Save(Sys(Path(sectionEach ? "sections.ini" : "keys.ini")), false));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    };
    const double reference = secondsToFill(false);
    EXPECT_LT(secondsToFill(true), 20 * reference + 0.25);
}
