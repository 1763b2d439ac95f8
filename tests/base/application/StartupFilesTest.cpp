/*
 * Checks how the application starts from its files: the flag file, the definition "sample.def",
 * the user folders that follow from it, and the configuration made from the options. A test runs
 * in a temporary current folder, writes the files it needs, calls one reading step of
 * TestApplication and compares the members, folders, records and message boxes that result. Boxes
 * go to a handler that keeps them in a shared list. The module name has to be set before a
 * definition is read, as it gives the file's name. ConfigRead adds an adapter profile and a
 * resolution list for the graphic part of the configuration.
 */
#include <cctype>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>

#include "base/graphics/GraphicSettings.h"
#include "base/application/Options.h"
#include "base/application/SystemServices.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/IniFile.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/UserFolders.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/base/application/TestApplication.h"

namespace startupfilestest
{
using apptest::RecordCapture;
using apptest::TestApplication;

namespace
{
namespace fs = std::filesystem;

OptionEntry Entry(const String& name, const String& value)
{
    OptionEntry entry;
    entry.name = name;
    entry.value = value;
    return entry;
}

// Every key a complete start-up definition has. Spaces outside quotes are not kept.
const char* const kDefinition = "lang = de\r\n"
                                "applicationname = \"Sample Game\"\r\n"
                                "applicationversion = 1.2\r\n"
                                "companyname = Skyroute\r\n"
                                "ancestorlist = base\r\n"
                                "initpath = init, more\\init\r\n"
                                "castpath = cast\r\n"
                                "audiopath = audio\r\n"
                                "textpath = text\r\n"
                                "savepath = save\r\n"
                                "levelpath = levels\r\n"
                                "shaderpath = shader\r\n"
                                "objectsetpath = objectsets\r\n"
                                "startstate = mainmenu\r\n"
                                "startlevel = harbour\r\n"
                                "perftest_burn = 2.5\r\n"
                                "developerkeys = mopaw41, fentak, gulf286\r\n";

// The definition without the line of key (and with extra lines appended).
std::string Definition(const std::string& without = "", const std::string& extra = "")
{
    std::string text = kDefinition;
    // The pattern is tied to the start of a line, and "$1" puts the line break before it back, so
    // the neighbouring lines stay whole. Definition("lang") removes just "lang = de" with its line
    // end. The key is used as a regular expression, so it must not hold special characters.
    if (!without.empty())
        text = std::regex_replace(text, std::regex("(^|\n)" + without + " =[^\n]*\n"), "$1");
    return text + extra;
}

struct Box
{
    std::string caption;
    std::string text;
};
// The handler is a plain function and cannot reach the fixture, so the list lives here, made at
// first use and shared by all tests. SetUp empties it.
std::vector<Box>& Boxes()
{
    static std::vector<Box> boxes;
    return boxes;
}
// Answers OK at once, so the code that opened the box goes on without a user.
int CaptureBox(std::u16string_view text, std::u16string_view caption, std::uint32_t)
{
    Boxes().push_back({win32::WideToUtf8(caption), win32::WideToUtf8(text)});
    return win32::IDOK;
}

// Each test runs in a new working folder with the program named "sample", without
// the user folders of earlier tests.
class StartupFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("startupfiles");
        // Has to be read before the folder changes, as TearDown goes back to it.
        m_previous = fs::current_path();
        fs::current_path(m_folder);
        // The documents folder is shared by the tests and does not go with the temporary folder,
        // so folders made by an earlier run would make the checks for new ones pointless.
        fs::remove_all(Documents() / "Skyroute");
        fs::remove_all(Documents() / "sample");
        Boxes().clear();
        win32::SetMessageBoxHandler(&CaptureBox);
        // This mark belongs to the graphic system and not to m_app, so a new application does not
        // reset it.
        GRAPHICSYSTEM()->SetDeveloper(false);
        m_app.m_sModuleName = u"sample";
    }
    void TearDown() override
    {
        win32::SetMessageBoxHandler(nullptr);
        fs::current_path(m_previous);
        // m_app is a member and is destroyed after TearDown, so its destructor runs when the
        // singletons are already gone.
        SingletonRegistry::DestroyAll();
    }

    // The documents folder and the program's user folder below it.
    static fs::path Documents() { return fs::path(win32::ToFileSystemPath(win32::GetDocumentsFolder())); }
    static WString Here() { return ToWString16(win32::GetCurrentFolder()); }
    void WriteDefinition(const std::string& text) { testsupport::WriteFile(m_folder + "/sample.def", text); }

    std::string m_folder;
    fs::path m_previous;
    TestApplication m_app;
};
} // namespace

TEST_F(StartupFiles, SpecialFlagsAreTheKeyNamesOfTheFlagFile)
{
    struct Case
    {
        const char* flags; // null: no flag file
        bool developerKeys;
        uint32 bits;
        bool developer;
    };
    // The seven keys of the first row set seven bits, and only the presence of a key counts:
    // "nosync=0" sets its bit like the others. In the second row a name in other capitals, a
    // longer name, an unknown one and a line behind "//" set nothing.
    const Case cases[] = {
        {"noaudio\r\nnovideo=1\r\nnocompression\r\nnousersplit\r\nnosync=0\r\nserver\r\nqv2statistics\r\n",
         true, 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x80 | 0x4000, false},
        {"noAudio\r\nNOSYNC\r\nserver2\r\nunknown=1\r\n// noaudio\r\n", true, 0, false},
        {"mopaw41\r\nfentak\r\n", true, 0xC00, true},
        {"fentak\r\n", true, 0x800, false},
        {"gulf286=0\r\n", true, 0x2000, false}, // the game's developer bit; the frame does not answer to it
        // Without a list in the definition no key switches a developer bit.
        {"mopaw41\r\nfentak\r\ngulf286\r\n", false, 0, false},
        {nullptr, true, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags ? c.flags : "no file");
        // The names of the developer keys come from the definition, so it has to be on disk before
        // the flags are read.
        WriteDefinition(c.developerKeys ? Definition() : Definition("developerkeys"));
        // The file of the row before must not serve a row without one. Removing a file that is not
        // there is no error.
        fs::remove("settings/config.ini");
        if (c.flags)
            testsupport::WriteFile(m_folder + "/settings/config.ini", c.flags);
        TestApplication app;
        app.m_sModuleName = u"sample";
        // The path with a backslash leads to the file that was written with a slash.
        app.ReadSpecialFlags(u"settings\\config.ini");
        EXPECT_EQ(app.m_uSpecialFlags, c.bits);
        // Developer mode needs both bits of 0xC00: "fentak" alone gives 0x800 and leaves it off.
        // The application and the graphic system have to agree.
        EXPECT_EQ(app.IsDeveloperMode(), c.developer);
        EXPECT_EQ(GRAPHICSYSTEM()->m_bDeveloper, c.developer);
    }

    // A folder in place of the flag file reads as no file.
    fs::remove("settings/config.ini");
    fs::create_directories("settings/config.ini");
    TestApplication folder;
    folder.m_sModuleName = u"sample";
    folder.ReadSpecialFlags(u"settings\\config.ini");
    EXPECT_EQ(folder.m_uSpecialFlags, 0u);
}

TEST_F(StartupFiles, CompleteDefinitionFillsTheApplication)
{
    // One subfolder name gives further search folders, checked below.
    WriteDefinition(Definition("", "dlcsubfolder = addon\r\n"));
    // The user's own settings file may switch flags too.
    testsupport::WriteFile((Documents() / "Skyroute/Sample Game/Settings/config.ini").string(),
                           "noaudio\r\n");
    // Has to exist before the definition is read, since the record checked further down is made
    // during that call.
    RecordCapture records;

    ASSERT_TRUE(m_app.ReadVersionDef());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(m_app.m_sVersionDefName, u"sample.def");
    EXPECT_EQ(m_app.m_sLanguage, u"de");
    EXPECT_EQ(m_app.m_sApplicationName, u"Sample Game");
    EXPECT_EQ(m_app.m_sName, u"Sample Game"); // the window's title
    EXPECT_EQ(m_app.m_sVersion, u"1.2");
    EXPECT_EQ(m_app.m_ancestors, (WStringList{u"base"}));

    // The add-on is put behind the definition's own entries, and only in the init, cast, audio and
    // text lists. The level, shader and object set lists stay as the definition has them.
    const WString addOn = GetRoamingFolder() + u"\\addon\\";
    EXPECT_EQ(m_app.m_initFolders, (WStringList{u"init", u"more\\init", addOn + u"init"}));
    EXPECT_EQ(m_app.m_castFolders, (WStringList{u"cast", addOn + u"cast"}));
    EXPECT_EQ(m_app.m_audioFolders, (WStringList{u"audio", addOn + u"audio"}));
    EXPECT_EQ(m_app.m_textFolders, (WStringList{u"text", addOn + u"text"}));
    EXPECT_EQ(m_app.m_levelFolders, (WStringList{u"levels"}));
    EXPECT_EQ(m_app.m_shaderFolders, (WStringList{u"shader"}));
    EXPECT_EQ(m_app.m_objectSetFolders, (WStringList{u"objectsets"}));
    EXPECT_EQ(m_app.m_sStartState, "mainmenu");
    EXPECT_EQ(m_app.m_sStartLevel, "harbour");
    // One key does both: a value above 0 switches the burn-in on and is its time as well.
    EXPECT_TRUE(m_app.m_bBurnIn);
    EXPECT_FLOAT_EQ(m_app.m_fBurnInTime, 2.5f);
    // The flag can only come from the user's settings file, whose path is made of the company and
    // the application name. So that file can be found only after the definition gave both.
    EXPECT_EQ(m_app.m_uSpecialFlags, uint32(kFlagNoAudio));
    EXPECT_TRUE(RecordCapture::Has("Readed version def"));
    // The static pointer leads into a member of m_app, so it is valid only while that application
    // lives.
    EXPECT_EQ(GameObject::s_pDataFileIndex, &m_app.m_initIndex);

    // Per user: the folders below documents\company\application, saves in its Save folder
    // (the definition's "savepath" is not read), the logs in its Log folder.
    const WString application = ToWString16(win32::GetDocumentsFolder()) + u"\\Skyroute\\Sample Game";
    EXPECT_EQ(m_app.m_saveFolders, (WStringList{application + u"\\Save"}));
    EXPECT_EQ(GetUserFolder(kUserFolderSettings, false), application + u"\\Settings");
    EXPECT_EQ(GetLogFolder(), application + u"\\Log\\");
    for (const char* folder : {"Settings", "Log", "Save", "Screenshots", "Photoalbum"})
        EXPECT_TRUE(fs::is_directory(Documents() / "Skyroute/Sample Game" / folder)) << folder;
}

TEST_F(StartupFiles, OptionalKeysKeepTheirDefaults)
{
    struct Case
    {
        const char* extra;
        bool developer;
        std::size_t initFolders;
        bool burnIn;
    };
    // "developer" takes a list, and a 1 in second place is enough. An empty "dlcsubfolder" adds
    // nothing, so the two init folders of the definition remain. A burn-in time of 0 and one that
    // is no number both leave the burn-in off.
    const Case cases[] = {
        {"developer = 0\r\n", false, 2, false},        {"developer = 0, 1\r\n", true, 2, false},
        {"dlcsubfolder =\r\n", false, 2, false},       {"perftest_burn = 0\r\n", false, 2, false},
        {"perftest_burn = fast\r\n", false, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.extra);
        // The definition's own "perftest_burn" is taken out in each row, so that the row's value,
        // or none, is the one that is read.
        WriteDefinition(Definition("perftest_burn", c.extra));
        TestApplication app;
        app.m_sModuleName = u"sample";
        ASSERT_TRUE(app.ReadVersionDef());
        EXPECT_EQ(app.HasSpecialFlag(kFlagGameDeveloper), c.developer);
        EXPECT_EQ(GRAPHICSYSTEM()->m_bDeveloper, false); // the frame's own test needs both halves
        EXPECT_EQ(app.m_initFolders.size(), c.initFolders);
        EXPECT_EQ(app.m_bBurnIn, c.burnIn);
    }

    // The index of the init files goes with its application.
    EXPECT_EQ(GameObject::s_pDataFileIndex, nullptr);

    // Without application and company names the folders take the module's name and ".".
    std::string text = Definition("applicationname");
    // Definition drops a single key, so the line with the company is cut here by hand.
    text = std::regex_replace(text, std::regex("companyname =[^\n]*\n"), "");
    WriteDefinition(text);
    TestApplication bare;
    bare.m_sModuleName = u"sample";
    ASSERT_TRUE(bare.ReadVersionDef());
    EXPECT_EQ(bare.m_sName, u"Skyroute test"); // the title stays
    // The "." takes the place of the company and "sample" that of the application, so the folder
    // ends up directly below the documents.
    EXPECT_EQ(GetUserFolder(kUserFolderSettings, false),
              ToWString16(win32::GetDocumentsFolder()) + u"\\.\\sample\\Settings");
}

TEST_F(StartupFiles, MissingOrDamagedDefinitionStopsWithItsMessage)
{
    // This file exists but cannot be opened as a definition, which has to give another message
    // than a file that is not there.
    const std::string comp = std::string("COMP") + std::string(12, '\x7f');
    struct Case
    {
        const char* name;
        std::string definition; // empty: no file
        uint32 flags;
        const char* caption;
        const char* text;
    };
    // Each needed key is missing in one row, and the box names it. "savepath" is needed only with
    // kFlagNoUserSplit, so its row alone sets a flag; without the flag the saves go to the user's
    // Save folder.
    const Case cases[] = {
        {"no file", "", 0, "Error", "sample.def not found! Please try to reinstall application sample."},
        {"damaged", comp, 0, "Version.Def", "Version.def could not be opened!"},
        {"no lang", Definition("lang"), 0, "Version.Def", "entry \"lang\" not found"},
        {"no initpath", Definition("initpath"), 0, "Version.Def", "initpath error"},
        {"no castpath", Definition("castpath"), 0, "Version.Def", "castpath error"},
        {"no audiopath", Definition("audiopath"), 0, "Version.Def", "audiopath error"},
        {"no textpath", Definition("textpath"), 0, "Version.Def", "textpath error"},
        {"no savepath", Definition("savepath"), kFlagNoUserSplit, "Version.Def", "savepath error"},
        {"no levelpath", Definition("levelpath"), 0, "Version.Def", "levelpath error"},
        {"no shaderpath", Definition("shaderpath"), 0, "Version.Def", "shaderpath error"},
        {"no objectsetpath", Definition("objectsetpath"), 0, "Version.Def", "objectsetpath error"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A row without a definition must not find the one of the row before.
        fs::remove("sample.def");
        if (!c.definition.empty())
            WriteDefinition(c.definition);
        Boxes().clear();
        TestApplication app;
        app.m_sModuleName = u"sample";
        // Set directly and before the reading, because the flags decide whether "savepath" is
        // looked at.
        app.m_uSpecialFlags = c.flags;
        EXPECT_FALSE(app.ReadVersionDef());
        // One box and no more, since the reading stops at the first error. The check is an ASSERT
        // because the next lines use the first element.
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].caption, c.caption);
        EXPECT_EQ(Boxes()[0].text, c.text);
    }

    // Without a documents folder (a file stands in its way) the message names it.
    const std::string blocked = testsupport::MakeTempFolder("nodocuments") + "/file";
    testsupport::WriteFile(blocked, "");
    // The variable holds for the whole process. It is taken back right after the reading, before
    // the ASSERT below could leave the test and pass it on to others.
    setenv("XDG_DOCUMENTS_DIR", (blocked + "/Documents").c_str(), 1);
    WriteDefinition(Definition());
    Boxes().clear();
    TestApplication homeless;
    homeless.m_sModuleName = u"sample";
    EXPECT_FALSE(homeless.ReadVersionDef());
    unsetenv("XDG_DOCUMENTS_DIR");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "PathManager error\nThe folder \"" + blocked + "/Documents\" cannot be made.");

    // A folder by the definition's name is no definition either.
    fs::remove("sample.def");
    fs::create_directory("sample.def");
    Boxes().clear();
    TestApplication folder;
    folder.m_sModuleName = u"sample";
    EXPECT_FALSE(folder.ReadVersionDef());
    ASSERT_EQ(Boxes().size(), 1u);
    // The text is that of the first row, "no file".
    EXPECT_EQ(Boxes()[0].text, cases[0].text);
    fs::remove("sample.def");

    // What was read before the failure stays; nothing after it is looked at.
    WriteDefinition(Definition("castpath"));
    TestApplication cast;
    cast.m_sModuleName = u"sample";
    EXPECT_FALSE(cast.ReadVersionDef());
    // "initpath" is read before "castpath" and "audiopath" after it, so the first list is filled
    // and the audio list is empty.
    EXPECT_EQ(cast.m_initFolders, (WStringList{u"init", u"more\\init"}));
    EXPECT_TRUE(cast.m_audioFolders.empty());
    EXPECT_EQ(cast.m_sLanguage, u"de");
}

// The data-file test: the listed files' digest texts ("A9 99 ..."), joined in list order,
// against the first item of "hk", exactly; then every ancestor definition the same way.
TEST_F(StartupFiles, DataFileTestComparesTheListedFilesDigests)
{
    testsupport::WriteFile(m_folder + "/data/abc.txt", "abc");
    testsupport::WriteFile(m_folder + "/data/empty.txt", "");
    // SHA-1 digests as text: twenty bytes each, in pairs of capital hex digits with blanks
    // between.
    const std::string abc = "A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8 9D";
    const std::string empty = "DA 39 A3 EE 5E 6B 4B 0D 32 55 BF EF 95 60 18 90 AF D8 07 09";
    const std::string files = "hkfiles = data\\abc.txt, data/empty.txt\n";
    // The two texts are joined without a separator, so the seam reads "9DDA 39". The value is
    // quoted because blanks outside quotes would be lost.
    const std::string good = files + "hk = \"" + abc + empty + "\"\n";
    std::string lower = abc + empty;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The comparison is on the exact text, so small letters or another order fail although the
    // digests themselves are right. With an empty "hkfiles" the joined text would be empty like
    // "hk", yet the test fails: a definition that lists no files does not pass.
    const struct
    {
        const char* name;
        std::string text;
        bool passes;
    } cases[] = {
        {"both files", good, true},
        {"lower-case digests", files + "hk = \"" + lower + "\"\n", false},
        {"files swapped", files + "hk = \"" + empty + abc + "\"\n", false},
        {"one digest only", files + "hk = \"" + abc + "\"\n", false},
        {"without hk", files, false},
        {"without hkfiles", "hk = \"" + abc + "\"\n", false},
        {"empty hkfiles", "hkfiles =\nhk = \"\"\n", false},
        {"missing file", "hkfiles = data\\gone.txt\nhk = \"" + abc + "\"\n", false},
        {"folder for a file", "hkfiles = data\nhk = \"" + abc + "\"\n", false},
    };
    for (const auto& c : cases)
    {
        // The row's name is also the file's name, so each row has a definition of its own.
        testsupport::WriteFile(m_folder + "/" + c.name + ".def", c.text);
        IniFile definition(false);
        ASSERT_TRUE(definition.Open(ToWide(std::string(c.name) + ".def"), false, false, false)) << c.name;
        EXPECT_EQ(TestDefinitionFiles(definition), c.passes) << c.name;
    }
    // A definition that was never opened has no keys and fails in the same way.
    IniFile unloaded(false);
    EXPECT_FALSE(TestDefinitionFiles(unloaded));

    // The application's test: its own definition first, then the ancestors in order; the
    // first failing one is named, with ".def".
    testsupport::WriteFile(m_folder + "/sample.def", good);
    testsupport::WriteFile(m_folder + "/good.def", good);
    testsupport::WriteFile(m_folder + "/bad.def", files + "hk = \"" + lower + "\"\n");
    // "name" is what m_sVersionDefName holds afterwards: the application's own definition when all
    // pass, otherwise the one that failed. In the third run "missing" ends the walk, so "bad"
    // behind it is not named.
    const struct
    {
        STDvector<WString> ancestors;
        bool passes;
        WString name;
    } runs[] = {
        {{}, true, u"sample.def"},
        {{u"good"}, true, u"sample.def"},
        {{u"good", u"missing", u"bad"}, false, u"missing.def"},
        {{u"good", u"bad"}, false, u"bad.def"},
    };
    for (const auto& run : runs)
    {
        TestApplication app;
        // Has to be asked before the next line gives the application its definition.
        EXPECT_FALSE(app.TestDataFiles()); // no definition loaded
        app.m_pVersionDef = std::make_unique<IniFile>(false);
        ASSERT_TRUE(app.m_pVersionDef->Open(u"sample.def", false, false, false));
        app.m_sVersionDefName = u"sample.def";
        // Ancestors are listed without the ending: "good" leads to good.def.
        app.m_ancestors = run.ancestors;
        EXPECT_EQ(app.TestDataFiles(), run.passes) << ToNarrow(run.name);
        EXPECT_EQ(app.m_sVersionDefName, run.name);
    }
}

TEST_F(StartupFiles, NoUserSplitBuildsTheFoldersBelowTheWorkingFolder)
{
    WriteDefinition(Definition());
    m_app.m_uSpecialFlags = kFlagNoUserSplit;
    ASSERT_TRUE(m_app.ReadVersionDef());
    // The two "." stand where the usual layout has company and application, so the path names the
    // working folder itself.
    const WString base = Here() + u"\\.\\.";
    EXPECT_EQ(m_app.m_saveFolders, (WStringList{u"save"}));
    // Here "savepath" does count: the folder is the definition's "save", not the fixed name
    // "Save". The log folder is called "Logging" in this layout instead of "Log".
    EXPECT_EQ(GetUserFolder(kUserFolderSave, false), base + u"\\save");
    EXPECT_EQ(GetUserFolder(kUserFolderSettings, false), base + u"\\Settings");
    EXPECT_EQ(GetLogFolder(), base + u"\\Logging\\");
    EXPECT_TRUE(fs::is_directory(fs::path(m_folder) / "Logging"));
    // Nothing may appear below the documents when the folders are not split by user.
    EXPECT_FALSE(fs::exists(Documents() / "Skyroute"));

    // Without a save folder there is nothing to build.
    TestApplication none;
    // No definition was read for this application, so its list of save folders is empty.
    none.m_uSpecialFlags = kFlagNoUserSplit;
    EXPECT_FALSE(none.SetupUserFolders(false));
}

namespace
{
struct OptionValue
{
    const char* name;
    const char* value;
};

std::vector<std::string> Sizes(const STDvector<Resolution>& list)
{
    std::vector<std::string> sizes;
    for (const Resolution& r : list)
        sizes.push_back(std::to_string(r.width) + "x" + std::to_string(r.height));
    return sizes;
}

// The records that say the configured size was replaced.
std::vector<std::string> ResolutionRecords()
{
    // Two messages can say it, one from the renderer's check and one from the bound of the
    // display; a part of each is enough to find them.
    std::vector<std::string> found;
    for (const std::string& text : RecordCapture::Texts())
        if (text.find("Selected Resolution") != std::string::npos ||
            text.find("larger than the display") != std::string::npos)
            found.push_back(text);
    return found;
}

// The configuration read on the given options, with a resolution list in an init folder.
class ConfigRead : public StartupFiles
{
protected:
    void SetUp() override
    {
        // Comes first because it makes m_folder and the current folder, which the next lines write
        // to.
        StartupFiles::SetUp();
        testsupport::WriteFile(m_folder + "/init/config/resolution.ini",
                               "resolutions = 800, 600, 1280, 1024\r\n");
        // An adapter with 32-bit modes up to 1920 x 1200.
        d3d9::SetCapabilityProfile(d3d9::ShaderModel3Profile());
        // The profile is set first, then the renderer's state is dropped, then the format is
        // added. The tests below keep this order whenever they change the adapter, so that the
        // modes come from the new profile.
        NiDX9Renderer::LibraryShutdown();
        NiDX9Renderer::AddDisplayFormat(D3DFMT_X8R8G8B8);
        // No definition is read in these tests, so the folder lists are filled by hand.
        // LoadConfigFile passes them on to the graphic settings and the audio system.
        m_app.m_initFolders = {u"init"};
        m_app.m_castFolders = {u"cast"};
        m_app.m_shaderFolders = {u"shader"};
        m_app.m_audioFolders = {u"audio", u"more\\audio"};
        // The audio folders and the graphic settings are global, so what an earlier test left has
        // to be cleared.
        AudioSystem::GetAudioFolderList().clear();
        GetGraphicSettings() = GraphicSettings{};
    }
    void TearDown() override
    {
        NiDX9Renderer::LibraryShutdown();
        // The options of a test switch these logs. They get their usual state back before the base
        // class destroys the singletons.
        ERROR()->SetConsoleLog(true);
        ERROR()->SetDebugLog(false);
        StartupFiles::TearDown();
    }

    // The old entries go first, so an option that is not given is really missing. The ASSERT
    // leaves only this helper: a failure is noted, but the calling test runs on.
    void Read(std::initializer_list<OptionValue> options)
    {
        OPTIONS()->m_entries.clear();
        for (const OptionValue& option : options)
            OPTIONS()->m_entries.push_back(Entry(option.name, option.value));
        ASSERT_TRUE(m_app.LoadConfigFile());
    }
};
} // namespace

TEST_F(ConfigRead, OptionsBecomeTheConfiguration)
{
    // Several texts are converted: "HIGH" is put in small letters, "1280x1024" is split at the
    // "x", "4x" becomes 4, "Trilinear" 2, and "32x" comes out as 16.
    Read({{"Logging", "1"},
          {"Fullscreen", "1"},
          {"taskswitchlocked", "1"},
          {"TextureQuality", "HIGH"},
          {"EventLog", "events.log"},
          {"Replay", "none"},
          {"NoPreload", "1"},
          {"ScreenResolution", "1280x1024"},
          {"Antialiasing", "4x"},
          {"Speedtreewindusage", "Gusty"},
          {"TextureFilter", "Trilinear"},
          {"AnisotropicFilter", "32x"},
          {"ShadowDetail", "High"},
          {"MirrorTextureSize", "512"},
          {"Mirrorhidedistfactor", "1.5"},
          {"CullShadowBySize", "1"}});
    const AppConfig& config = m_app.m_config;
    EXPECT_TRUE(config.m_bLogging);
    // "Logging" switches the console log only; the debug log stays off because "Debug" is not
    // given.
    EXPECT_TRUE(ERROR()->m_bConsoleLog);
    EXPECT_FALSE(ERROR()->m_bDebugLog);
    EXPECT_EQ(config.m_sTextureQuality, u"high");
    EXPECT_EQ(config.m_sEventLog, u"events.log");
    EXPECT_EQ(config.m_sReplay, u"none");
    EXPECT_TRUE(config.m_sRecord.empty());
    EXPECT_TRUE(config.m_bNoPreload);
    EXPECT_FALSE(config.m_bNoNPC);
    EXPECT_EQ(config.m_iWidth, 1280);
    EXPECT_EQ(config.m_iHeight, 1024);
    EXPECT_EQ(config.m_iMultisample, 4);
    EXPECT_EQ(AudioSystem::GetAudioFolderList(), (WStringList{u"audio", u"more\\audio"}));

    const GraphicSettings& settings = GetGraphicSettings();
    // The three lists come from the application's members and not from an option.
    EXPECT_EQ(settings.initFolders, (WStringList{u"init"}));
    EXPECT_EQ(settings.castFolders, (WStringList{u"cast"}));
    EXPECT_EQ(settings.shaderFolders, (WStringList{u"shader"}));
    EXPECT_EQ(settings.windUsageName, u"Gusty");
    EXPECT_EQ(settings.textureFilter, 2);
    EXPECT_EQ(settings.anisotropy, 16u);
    EXPECT_EQ(settings.shadowDetail, 2);
    EXPECT_EQ(settings.mirrorTextureSize, 512);
    EXPECT_FLOAT_EQ(settings.mirrorHideDistFactor, 1.5f);
    EXPECT_TRUE(settings.cullShadowBySize);
    // This option was not given and reads as 0.
    EXPECT_EQ(settings.shadowTextureSize, 0);

    // The window takes the configured size.
    EXPECT_EQ(m_app.m_iClientWidth, 1280);
    EXPECT_EQ(m_app.m_iClientHeight, 1024);
}

TEST_F(ConfigRead, EdgeValuesOfSingleOptions)
{
    struct Case
    {
        std::vector<OptionValue> options;
        std::function<void(const AppConfig&, const GraphicSettings&)> check;
    };
    // "ShadowDetail" is matched with its capitals: "High" gives 2 and "Low" 0, while "high" is
    // unknown and falls back to 1. An anisotropic filter of 0 becomes 1, the lowest value, and
    // "16x" is kept.
    const Case cases[] = {
        // Debug forbids full screen, and a window never locks the task switch.
        {{{"Debug", "1"}, {"Fullscreen", "1"}, {"taskswitchlocked", "1"}},
         [](const AppConfig& c, const GraphicSettings&)
         {
             EXPECT_FALSE(c.m_bFullscreen);
             EXPECT_FALSE(c.m_bTaskSwitchLocked);
             EXPECT_TRUE(ERROR()->m_bDebugLog);
         }},
        {{{"ScreenResolution", "1280"}},
         [](const AppConfig& c, const GraphicSettings&)
         {
             // Without an "x" there is no height, so the whole size is given up for 800x600 and
             // the 1280 is not kept.
             EXPECT_EQ(c.m_iWidth, 800);
             EXPECT_EQ(c.m_iHeight, 600);
         }},
        {{{"AnisotropicFilter", "16x"}},
         [](const AppConfig&, const GraphicSettings& s) { EXPECT_EQ(s.anisotropy, 16u); }},
        {{{"AnisotropicFilter", "0"}},
         [](const AppConfig&, const GraphicSettings& s) { EXPECT_EQ(s.anisotropy, 1u); }},
        {{{"ShadowDetail", "high"}},
         [](const AppConfig&, const GraphicSettings& s) { EXPECT_EQ(s.shadowDetail, 1); }},
        {{{"ShadowDetail", "Low"}},
         [](const AppConfig&, const GraphicSettings& s) { EXPECT_EQ(s.shadowDetail, 0); }},
        // Missing options read as false, empty or 0.
        {{},
         [](const AppConfig& c, const GraphicSettings& s)
         {
             EXPECT_FALSE(c.m_bLogging);
             // A missing "Logging" (no schema) leaves the console log as it was.
             EXPECT_TRUE(ERROR()->m_bConsoleLog);
             EXPECT_FALSE(c.m_bTaskSwitchLocked);
             EXPECT_EQ(c.m_iMultisample, 0);
             // These three are not the raw 0: a missing text leads to the fallback 1 for each of
             // them.
             EXPECT_EQ(s.textureFilter, 1);
             EXPECT_EQ(s.anisotropy, 1u);
             EXPECT_EQ(s.shadowDetail, 1);
         }},
    };
    for (const Case& c : cases)
    {
        // The rows share m_app, so the configuration, the settings and the options are all reset;
        // otherwise a value of one row would answer for a missing option in the next.
        m_app.m_config = AppConfig{};
        GetGraphicSettings() = GraphicSettings{};
        OPTIONS()->m_entries.clear();
        for (const OptionValue& option : c.options)
            OPTIONS()->m_entries.push_back(Entry(option.name, option.value));
        ASSERT_TRUE(m_app.LoadConfigFile());
        c.check(m_app.m_config, GetGraphicSettings());
        // A row may change the console log, and the last row expects it on.
        ERROR()->SetConsoleLog(true);
    }
}

TEST_F(ConfigRead, TheWindowNeverOpensLargerThanTheDisplay)
{
    // The replaced size is written to the user's settings folder. Set to the working folder, it
    // makes the file appear where the test reads it.
    OPTIONS()->m_sUserSettingsFolder = Here();
    // Replaces the list of the fixture, which has no 1024x768, the size of the display below.
    testsupport::WriteFile(m_folder + "/init/config/resolution.ini",
                           "resolutions = 800, 600, 1024, 768, 1280, 1024\r\n");
    // A profile without a device type makes the renderer's check unable to answer.
    D3DCapabilityProfile noDevice = d3d9::ShaderModel3Profile();
    noDevice.caps.DeviceType = static_cast<D3DDEVTYPE>(0);
    struct Case
    {
        const char* name;
        D3DCapabilityProfile profile;
        const char* resolution;
        const char* record;
    };
    // "record" is the message expected, or null when the size is kept. Each size that is replaced
    // becomes the display's 1024x768, whichever of the two checks found it.
    const Case cases[] = {
        {"a size the display has", d3d9::ShaderModel3Profile(), "800x600", nullptr},
        {"a size the adapter has, not the display", d3d9::ShaderModel3Profile(), "1280x1024",
         "Selected Resolution [1280,1024] is not supported by the renderer"},
        {"a huge size", d3d9::ShaderModel3Profile(), "99999x1",
         "Selected Resolution [99999,1] is not supported by the renderer"},
        // Without a device the check cannot judge the size; the display still bounds it.
        {"no device", noDevice, "99999x1",
         "Resolution 99999x1 is larger than the display (1024x768), 1024x768 is used"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        d3d9::SetCapabilityProfile(c.profile);
        NiDX9Renderer::LibraryShutdown();
        NiDX9Renderer::AddDisplayFormat(D3DFMT_X8R8G8B8);
        m_app.m_config = AppConfig{};
        m_app.m_uDisplayWidth = 1024;
        m_app.m_uDisplayHeight = 768;
        // The file read at the end has to come from this row and not from the one before.
        fs::remove(m_folder + "/config.ini");
        OPTIONS()->m_entries = {Entry("ScreenResolution", c.resolution)};
        RecordCapture records;
        ASSERT_TRUE(m_app.LoadConfigFile());

        const std::string expected = c.record ? "1024x768" : c.resolution;
        EXPECT_EQ(std::to_string(m_app.m_iClientWidth) + "x" + std::to_string(m_app.m_iClientHeight),
                  expected);
        // 1280x1024 is in the list on disk but larger than the display, so it is not offered.
        EXPECT_EQ(Sizes(m_app.m_config.m_resolutions), (std::vector<std::string>{"800x600", "1024x768"}));
        const std::vector<std::string> sizeRecords = ResolutionRecords();
        // The two messages exclude each other: a size replaced by the renderer's check is not
        // reported again by the bound of the display.
        ASSERT_EQ(sizeRecords.size(), c.record ? 1u : 0u);
        if (!c.record)
            continue;
        EXPECT_EQ(sizeRecords[0], c.record);
        // The size taken is the player's from now on.
        EXPECT_EQ(OPTIONS()->FindOption("ScreenResolution")->committedValue, "1024x768");
        // The option is written with its name in small letters and only once.
        EXPECT_EQ(testsupport::ReadFile(m_folder + "/config.ini"), "screenresolution=1024x768\r\n");
    }
    // The profile is global, so the usual one is put back for the tests that follow.
    d3d9::SetCapabilityProfile(d3d9::ShaderModel3Profile());
}

TEST_F(ConfigRead, DisplayModesAndShaderModelComeFromTheAdapter)
{
    // The warning for a weak card takes its text from the language files, so these are copied and
    // loaded before any configuration is read.
    fs::copy(fs::path(SKYROUTE_SOURCE_DIR) / "data" / "text", fs::path(m_folder) / "text",
             fs::copy_options::recursive);
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {u"text"}, false));
    struct Case
    {
        const char* name;
        D3DCapabilityProfile profile;
        uint32 vertexShader;
        uint32 pixelShader;
        std::vector<OptionValue> options;
        uint32 supported;
        uint32 enabled;
        bool warning;
    };
    // What pixel shader 2 brings. Volume light comes on top only in the row with 3.0, and the
    // icons do not depend on the model.
    const uint32 model2 = kFeatureAlphaGrass | kFeatureNormalMapping | kFeatureFur | kFeaturePostProcessing |
                          kFeatureBloom | kFeatureDepthOfField | kFeatureShaderWater | kFeatureShadowMapping;
    // On in both upper rows although no option there asks for them.
    const uint32 alwaysOn = kFeaturePostProcessing | kFeatureShaderWater | kFeatureShadowMapping;
    // In the second row volume light is asked for but not supported, so it stays off. In the first
    // the card could do normal mapping, but the option is 0, so the feature is supported and not
    // enabled. The last two rows differ only in pixel shader 1.1 against 1.0, and that step brings
    // the warning.
    const Case cases[] = {
        {"model 3",
         d3d9::ShaderModel3Profile(),
         D3DVS_VERSION(3, 0),
         D3DPS_VERSION(3, 0),
         {{"NormalMapping", "0"}, {"Fur", "1"}, {"VolumeLight", "1"}, {"Icons", "0"}},
         model2 | kFeatureVolumeLight | kFeatureIcons,
         alwaysOn | kFeatureFur | kFeatureVolumeLight,
         false},
        {"pixel shader 2",
         d3d9::ShaderModel3Profile(),
         D3DVS_VERSION(3, 0),
         D3DPS_VERSION(2, 0),
         {{"NormalMapping", "1"}, {"VolumeLight", "1"}, {"Blooming", "1"}, {"Icons", "1"}},
         model2 | kFeatureIcons,
         alwaysOn | kFeatureNormalMapping | kFeatureBloom | kFeatureIcons,
         false},
        // A missing "Icons" reads as off.
        {"model 1",
         d3d9::ShaderModel1Profile(),
         D3DVS_VERSION(1, 1),
         D3DPS_VERSION(1, 1),
         {{"Fullscreen", "1"}},
         kFeatureIcons,
         0,
         false},
        {"below model 1",
         d3d9::ShaderModel1Profile(),
         D3DVS_VERSION(1, 1),
         D3DPS_VERSION(1, 0),
         {{"Fullscreen", "1"}},
         kFeatureIcons,
         0,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        D3DCapabilityProfile profile = c.profile;
        // Only the two versions are changed; the rest of the card stays as in the profile.
        profile.caps.VertexShaderVersion = c.vertexShader;
        profile.caps.PixelShaderVersion = c.pixelShader;
        d3d9::SetCapabilityProfile(profile);
        NiDX9Renderer::LibraryShutdown();
        NiDX9Renderer::AddDisplayFormat(D3DFMT_X8R8G8B8);
        // A 16-bit format is added beside the 32-bit one, so that the check at the end has modes
        // which must be left out.
        NiDX9Renderer::AddDisplayFormat(D3DFMT_R5G6B5);

        m_app.m_config = AppConfig{};
        GetGraphicSettings() = GraphicSettings{};
        // The shader set-up decides about the icons before.
        GetGraphicSettings().m_uAllowedFeatures = kFeatureIcons;
        // The icons start as allowed and enabled, so a result without them shows that the option,
        // set to 0 or missing, switched them off.
        GetGraphicSettings().m_uEnabledFeatures = kFeatureIcons;
        Boxes().clear();
        OPTIONS()->m_entries.clear();
        for (const OptionValue& option : c.options)
            OPTIONS()->m_entries.push_back(Entry(option.name, option.value));
        ASSERT_TRUE(m_app.LoadConfigFile());

        const GraphicSettings& settings = GetGraphicSettings();
        EXPECT_EQ(settings.m_uAllowedFeatures, c.supported);
        EXPECT_EQ(settings.m_uEnabledFeatures, c.enabled);
        // The version is kept in the configuration and in the settings, and both have to agree.
        EXPECT_FLOAT_EQ(settings.pixelShaderVersion, m_app.m_config.m_fPixelShaderVersion);
        ASSERT_EQ(Boxes().size(), c.warning ? 1u : 0u);
        if (c.warning)
        {
            EXPECT_EQ(Boxes()[0].caption, "Warning");
            // A search backwards from 0 tests the beginning only; the rest of the text is left
            // open.
            EXPECT_EQ(Boxes()[0].text.rfind("Your graphics card does not meet", 0), 0u);
            EXPECT_EQ(ToLowerAZ(LANGUAGE()->GetFolderName()), u"error");
            // The row asks for full screen, so false here means that the warning overruled the
            // option.
            EXPECT_FALSE(m_app.m_bFullscreen); // the start goes on in a window
        }
        else if (c.options.front().name == std::string("Fullscreen"))
        {
            // The same option without a warning is kept.
            EXPECT_TRUE(m_app.m_bFullscreen);
        }
    }

    // Only the 32-bit modes are display modes; the resolution list keeps those shown.
    std::vector<std::pair<uint32, uint32>> modes;
    for (const Resolution& mode : m_app.m_config.m_displayModes)
        modes.push_back({mode.width, mode.height});
    // The list is compared whole and in order, so a 16-bit mode that slipped in would show as a
    // further entry.
    EXPECT_EQ(modes, (std::vector<std::pair<uint32, uint32>>{{800, 600}, {1024, 768}}));
    d3d9::SetCapabilityProfile(d3d9::ShaderModel3Profile());
}
} // namespace startupfilestest
