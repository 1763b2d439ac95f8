/*
 * Tests the option store from its schema to the systems that use the values. A schema file
 * declares the options, a preset or the user's config.ini fills in their values, and applying an
 * option pushes its value into the graphics settings, audio, application or sky. Each entry has a
 * current value and a committed one; reading a file changes the first, while applying everything
 * commits it. The tests either load schemas from temporary folders or put bare entries straight
 * into the store. The store and the settings are shared by the whole program, so SetUp empties
 * them and TearDown destroys the singletons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>

#include "base/application/OptionValues.h"
#include "base/application/Options.h"
#include "base/application/audio/AudioSystem.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/ShadowMapping.h"
#include "base/utils/IniFile.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/base/application/TestApplication.h"

namespace optionstest
{
using apptest::RecordCapture;
using apptest::TestApplication;

namespace
{
namespace fs = std::filesystem;

// Makes an entry without a schema; range, value list and flags stay at their defaults, and a test
// sets those it needs.
OptionEntry Entry(const String& name, const String& value)
{
    OptionEntry entry;
    entry.name = name;
    entry.value = value;
    return entry;
}

// A schema with an option of every kind the store treats differently.
const char* const kSchema =
    "[GraphicQuality]\r\n"
    "Ordner=gfx\r\nDefaultvalue=Medium\r\nValues=Low,Medium,High\r\nGUIElement=Combo\r\n"
    "SortIndex=10\r\n"
    "[Musicvolume]\r\n"
    "Ordner=sound\r\nDefaultvalue=50\r\nGUIElement=Scrollbar\r\nValueRange=0,100\r\n"
    "SortIndex=30\r\n"
    "[ScreenResolution]\r\n"
    "Ordner=gfx\r\nDefaultvalue=800x600\r\nNeedRestart=0\r\nSortIndex=20\r\n"
    "[TextureFilter]\r\n"
    "Defaultvalue=Bilinear\r\nNeedShaderUpdate\r\nSortIndex=15\r\n"
    "[Logging]\r\n"
    "Defaultvalue=1\r\nSortIndex=40\r\n";

std::string Folder(const std::string& name)
{
    return testsupport::MakeTempFolder("options/" + name);
}

// Turns a path of the host's file system into the Windows form and the 16-bit text that the store
// takes.
WString Sys(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}

// Fails the test for an unknown name but still returns an entry, so that the caller's comparisons
// go on instead of following a null pointer. The reference points into the store and must not be
// kept across a reload of the schema.
const OptionEntry& Get(const char* name)
{
    const OptionEntry* entry = OPTIONS()->FindOption(name);
    EXPECT_NE(entry, nullptr) << name;
    static const OptionEntry s_none;
    return entry ? *entry : s_none;
}

// Changes the current value and leaves the committed one, as an unconfirmed choice would. The
// ASSERT leaves just this helper, not the calling test.
void SetValue(const char* name, const char* value)
{
    OptionEntry* entry = OPTIONS()->FindOption(name);
    ASSERT_NE(entry, nullptr) << name;
    entry->value = value;
}

// A fresh store: the registry may no longer take new singletons late in a long run.
class OptionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Options* options = OPTIONS();
        options->m_entries.clear();
        options->m_bNeedsRestart = false;
        options->m_bNeedsShaderUpdate = false;
        // Gives the store a folder under the tests' temporary folder, so a test that skips
        // Initialize does not touch real user settings.
        options->m_sUserSettingsFolder = Sys(Folder("settings"));
        // The settings outlive a single test, so values applied by an earlier one are wiped here.
        GetGraphicSettings() = GraphicSettings{};
    }
    void TearDown() override { SingletonRegistry::DestroyAll(); }

    // Loads kSchema (or schema) from a new init folder and returns its system path.
    static WString InitFolder(const std::string& name, const char* schema = kSchema)
    {
        const std::string folder = Folder(name);
        testsupport::WriteFile(folder + "/options.ini", schema);
        return Sys(folder);
    }

    // Returns the raw text of the saved file, so that key order, quoting and line ends are
    // compared as well.
    static std::string UserConfig()
    {
        return testsupport::ReadFile(
            win32::ToFileSystemPath(OPTIONS()->m_sUserSettingsFolder + u"\\config.ini"));
    }
};
} // namespace

// The sections of the schema are out of order on purpose: the indices 10, 15, 20, 30 and 40 put
// TextureFilter second although it is declared fourth.
TEST_F(OptionsTest, SchemaDeclaresEachOptionAndSortsByIndex)
{
    ASSERT_TRUE(OPTIONS()->LoadSchema(InitFolder("schema") + u"\\options.ini"));
    std::vector<std::string> order;
    for (const OptionEntry& entry : OPTIONS()->m_entries)
        order.push_back(entry.name.c_str());
    EXPECT_EQ(order, (std::vector<std::string>{"GraphicQuality", "TextureFilter", "ScreenResolution",
                                               "Musicvolume", "Logging"}));

    const OptionEntry& quality = Get("GraphicQuality");
    EXPECT_EQ(quality.folder, "gfx");
    EXPECT_EQ(quality.value, "Medium");
    // A default counts as committed from the start, so a revert right after loading has something
    // to go back to.
    EXPECT_EQ(quality.committedValue, "Medium");
    EXPECT_EQ(quality.values, (STDvector<String>{"Low", "Medium", "High"}));
    EXPECT_EQ(quality.guiElement, "Combo");
    // The section has no NeedRestart key; ScreenResolution has the key with the value 0 and still
    // needs a restart.
    EXPECT_FALSE(quality.needsRestart);
    // The key's presence counts, whatever its value.
    EXPECT_TRUE(Get("ScreenResolution").needsRestart);
    EXPECT_TRUE(Get("TextureFilter").needsShaderUpdate);
    // FindOption compares the exact spelling, unlike the settings files, whose keys are in small
    // letters.
    EXPECT_EQ(OPTIONS()->FindOption("graphicquality"), nullptr);
    EXPECT_EQ(OPTIONS()->GetValueW("Musicvolume"), u"50");
    // An unknown name gives empty text here, not a failure.
    EXPECT_EQ(OPTIONS()->GetValueW("Missing"), u"");

    // A missing schema leaves no option at all.
    EXPECT_FALSE(OPTIONS()->LoadSchema(u"nowhere\\options.ini"));
    // The options of the earlier, successful load are gone too, so a failed load does not leave
    // old declarations behind.
    EXPECT_TRUE(OPTIONS()->m_entries.empty());
}

// A single item sets the minimum and leaves the maximum at 0. A middle item is passed over, and a
// repeated key acts like one longer list.
TEST_F(OptionsTest, ValueRangeTakesTheFirstItemAsMinimumAndTheLastAsMaximum)
{
    struct Case
    {
        const char* lines;
        int32 minimum;
        int32 maximum;
    };
    const Case cases[] = {
        {"ValueRange=0,100", 0, 100},
        {"ValueRange=5", 5, 0},
        {"ValueRange=0,50,100", 0, 100},
        {"ValueRange=0\r\nValueRange=100", 0, 100},
    };
    // Numbers the init folders, so that each case reads a schema file of its own.
    int index = 0;
    for (const Case& c : cases)
    {
        const std::string schema = std::string("[Musicvolume]\r\n") + c.lines + "\r\n";
        OPTIONS()->LoadSchema(InitFolder("range" + std::to_string(index++), schema.c_str()) +
                              u"\\options.ini");
        EXPECT_EQ(Get("Musicvolume").rangeMinimum, c.minimum) << c.lines;
        EXPECT_EQ(Get("Musicvolume").rangeMaximum, c.maximum) << c.lines;
    }
}

namespace
{
// The user folders of a program of its own, so that no earlier config.ini is found.
void MakeUserFolders(const WString& application)
{
    // The three names together make up the settings folder, so they must be set before
    // CreateUserFolders.
    SetUserFolderName(u".", kUserFolderCompany);
    SetUserFolderName(application, kUserFolderApplication);
    SetUserFolderName(u"Settings", kUserFolderSettings);
    ASSERT_TRUE(CreateUserFolders(true));
}
} // namespace

// The preset file bears the name of GraphicQuality's default, Medium. It is found in the second
// folder although the schema comes from the first, so each init folder is searched for both.
TEST_F(OptionsTest, FirstStartSeedsFromThePresetAndWritesASortedConfig)
{
    MakeUserFolders(u"options-preset");
    // The first init folder has the schema but no preset; the second has the preset.
    const WString first = InitFolder("first");
    const std::string second = Folder("second");
    // The four lines cover two options to be taken, a key that no option has, which must not reach
    // config.ini, and a key with a capital letter, which is passed over.
    testsupport::WriteFile(second + "/config/Medium.ini",
                           "texturefilter=Trilinear\r\nmusicvolume=70\r\nnotanoption=1\r\nLogging=0\r\n");

    ASSERT_TRUE(OPTIONS()->Initialize({first, Sys(second)}));
    EXPECT_EQ(Get("TextureFilter").value, "Trilinear");
    EXPECT_EQ(Get("Musicvolume").value, "70");
    EXPECT_EQ(Get("Musicvolume").committedValue, "50"); // reading never commits
    EXPECT_EQ(Get("Logging").value, "1");               // a key with capitals is never found
    EXPECT_EQ(OPTIONS()->m_sDataConfigFolder, Sys(second) + u"\\config");
    EXPECT_EQ(OPTIONS()->m_sConfigFileName, u"config.ini");
    // The file lists small-letter keys in alphabetical order, not in the order of SortIndex that
    // the store uses.
    EXPECT_EQ(UserConfig(), "graphicquality=Medium\r\nlogging=1\r\nmusicvolume=70\r\n"
                            "screenresolution=800x600\r\ntexturefilter=Trilinear\r\n");

    // The next start reads the user's file and leaves it alone.
    OPTIONS()->m_entries.clear();
    // The preset now says 10, so the 70 expected below can have come from the user's file alone.
    testsupport::WriteFile(second + "/config/Medium.ini", "musicvolume=10\r\n");
    ASSERT_TRUE(OPTIONS()->Initialize({first, Sys(second)}));
    EXPECT_EQ(Get("Musicvolume").value, "70");
}

// With neither preset nor config.ini the schema's defaults are written out, which gives the next
// start a complete file.
TEST_F(OptionsTest, FirstStartWithoutPresetWritesTheDefaults)
{
    MakeUserFolders(u"options-nopreset");
    ASSERT_TRUE(OPTIONS()->Initialize({InitFolder("nopreset")}));
    EXPECT_EQ(UserConfig(), "graphicquality=Medium\r\nlogging=1\r\nmusicvolume=50\r\n"
                            "screenresolution=800x600\r\ntexturefilter=Bilinear\r\n");

    // Without a schema there is nothing to keep, yet the store starts, and the log says so.
    fs::remove(win32::ToFileSystemPath(OPTIONS()->m_sUserSettingsFolder + u"\\config.ini"));
    RecordCapture records;
    // Initialize reports success even so; the log record is the sign that the options are missing.
    EXPECT_TRUE(OPTIONS()->Initialize({Sys(Folder("noschema"))}));
    EXPECT_TRUE(OPTIONS()->m_entries.empty());
    EXPECT_TRUE(RecordCapture::Has("options.ini could not be read; every option is missing."));
}

// Saving merges the store into the existing file: a key that no option claims, such as the bare
// noaudio, survives, and options the file lacked are added.
TEST_F(OptionsTest, WritingKeepsForeignKeysAndRefusesValuesThatWouldNotReadBack)
{
    OPTIONS()->LoadSchema(InitFolder("write") + u"\\options.ini");
    testsupport::WriteFile(win32::ToFileSystemPath(OPTIONS()->m_sUserSettingsFolder + u"\\config.ini"),
                           "noaudio\r\ntexturefilter=None\r\ngraphicquality=Low\r\n");
    ASSERT_TRUE(OPTIONS()->LoadUserConfig());
    EXPECT_EQ(Get("GraphicQuality").value, "Low");

    RecordCapture records;
    // A comma separates list items in the file, so this value would come back as two.
    SetValue("GraphicQuality", "a,b");
    SetValue("TextureFilter", "My Choice");
    // The false result tells of one refused option; the other values are written all the same, as
    // the file's text below shows.
    EXPECT_FALSE(OPTIONS()->SaveUserConfig());
    EXPECT_TRUE(RecordCapture::Has("Option GraphicQuality not saved"));
    // The refused value keeps what the file held; spaces are quoted and read back.
    EXPECT_EQ(UserConfig(), "graphicquality=Low\r\nlogging=1\r\nmusicvolume=50\r\nnoaudio\r\n"
                            "screenresolution=800x600\r\ntexturefilter=\"My Choice\"\r\n");
    // Puts in a different value first, so that the reload has to bring the quoted text back for
    // the check to pass.
    SetValue("TextureFilter", "x");
    OPTIONS()->LoadUserConfig();
    EXPECT_EQ(Get("TextureFilter").value, "My Choice");

    // Each of these would be changed or cut when read: the comma splits, a double slash starts a
    // comment, and quotes, tabs and line breaks do not survive. A single slash, as in a/b, is
    // fine.
    for (const char* bad : {"a,b", "http://x", "say \"hi\"", "a\tb", "a\r\nb"})
        EXPECT_FALSE(Options::IsStorableValue(bad)) << bad;
    for (const char* good : {"", "1280x1024", "a/b", "My Choice", "-0.5"})
        EXPECT_TRUE(Options::IsStorableValue(good)) << good;
}

namespace
{
// One option of every kind a settings file's value is checked against.
const char* const kKindsSchema =
    "[GraphicQuality]\r\nDefaultvalue=Middle\r\nValues=Low,Middle,High,Custom\r\nGUIElement=Combo\r\n"
    "[TimeScale]\r\nDefaultvalue=1\r\nValues=0.5,1,2,4\r\nGUIElement=Inc/Dec\r\n"
    "[Musicvolume]\r\nDefaultvalue=60\r\nGUIElement=Scrollbar\r\nValueRange=0,100\r\n"
    "[TerrainResolution]\r\nDefaultvalue=1\r\nValueRange=1,5\r\n"
    "[Tooltip]\r\nDefaultvalue=1\r\nGUIElement=On/Off\r\n"
    "[ScreenResolution]\r\nDefaultvalue=800x600\r\nValues=800x600\r\nGUIElement=Inc/Dec\r\n"
    "[AnisotropicFilter]\r\nDefaultvalue=1x\r\nValues=1x\r\nGUIElement=Inc/Dec\r\n"
    "[Antialiasing]\r\nDefaultvalue=none\r\nValues=none\r\nGUIElement=Inc/Dec\r\n"
    "[EventLog]\r\nDefaultvalue=none\r\nGUIElement=ClearLine\r\n";
} // namespace

// A value out of range is not clamped: musicvolume 150 becomes the default 60, not 100. A value
// that merely needs rounding or another spelling is taken without a record, as 14.9259 becomes 15
// and high becomes High.
TEST_F(OptionsTest, SettingsThatDoNotSuitTheirOptionGiveWayToItsDefaultWithOneRecordNamingTheKey)
{
    struct Case
    {
        const char* key;
        const char* text;
        const char* value; // what the option takes
        // Whether the value was rejected and a log record is due.
        bool recorded;
    };
    const Case cases[] = {
        // listed values: another case is the list's spelling, anything else the default
        {"graphicquality", "high", "High", false},
        {"graphicquality", "Ultra", "Middle", true},
        {"timescale", "-5", "1", true},
        {"timescale", "3", "1", true},
        {"timescale", "", "1", true},
        {"timescale", "4", "4", false},
        // ranges: a number inside; a scroll bar's in whole steps of its bar
        {"musicvolume", "14.9259", "15", false},
        {"musicvolume", "100", "100", false},
        {"musicvolume", "150", "60", true},
        {"musicvolume", "-1", "60", true},
        {"musicvolume", "loud", "60", true},
        {"musicvolume", "50%", "60", true},
        {"musicvolume", "nan", "60", true},
        {"musicvolume", "", "60", true},
        {"terrainresolution", "2.5", "2.5", false},
        {"terrainresolution", "0", "1", true},
        // switches take 0 and 1 only
        {"tooltip", "0", "0", false},
        {"tooltip", "yes", "1", true},
        {"tooltip", "", "1", true},
        // the run-time lists by their form; whether the display shows a size is decided later
        {"screenresolution", "1024x768", "1024x768", false},
        {"screenresolution", "99999x1", "99999x1", false},
        {"screenresolution", "1280", "800x600", true},
        {"screenresolution", "0x600", "800x600", true},
        {"screenresolution", "-800x600", "800x600", true},
        {"anisotropicfilter", "8x", "8x", false},
        {"anisotropicfilter", "3x", "1x", true},
        {"anisotropicfilter", "32x", "1x", true},
        {"antialiasing", "4x", "4x", false},
        {"antialiasing", "simple", "simple", false},
        {"antialiasing", "17x", "none", true},
        // a text option takes any text
        {"eventlog", "", "", false},
        {"eventlog", "events.log", "events.log", false},
    };
    const WString init = InitFolder("kinds", kKindsSchema);
    const std::string config = win32::ToFileSystemPath(OPTIONS()->m_sUserSettingsFolder + u"\\config.ini");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        // Loaded anew for every case, so a value taken in the case before cannot pass for this
        // one's result.
        ASSERT_TRUE(OPTIONS()->LoadSchema(init + u"\\options.ini"));
        testsupport::WriteFile(config, std::string(c.key) + "=" + c.text + "\r\n");
        // Starts after the schema is loaded, so the count below covers just the reading of
        // config.ini.
        RecordCapture records;
        ASSERT_TRUE(OPTIONS()->LoadUserConfig());
        const OptionEntry* option = nullptr;
        // The case names the key as the file does, in small letters, and FindOption would not
        // match that; the names are lowered for the search instead.
        for (const OptionEntry& entry : OPTIONS()->m_entries)
            if (ToLowerAZ(entry.name) == c.key)
                option = &entry;
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->value, c.value);
        EXPECT_EQ(option->committedValue, option->defaultValue); // reading never commits
        // Exactly one record for a rejected value: a second one would be as wrong as none.
        ASSERT_EQ(RecordCapture::Texts().size(), c.recorded ? 1u : 0u);
        if (c.recorded)
        {
            EXPECT_NE(RecordCapture::Texts()[0].find(std::string(": ") + c.key + " = "), std::string::npos)
                << RecordCapture::Texts()[0];
        }
    }
}

TEST_F(OptionsTest, ScrollbarValuesAreWholeStepsOfTheirBar)
{
    OptionEntry volume = Entry("Musicvolume", "60");
    volume.guiElement = "Scrollbar";
    volume.rangeMaximum = 100;
    EXPECT_FLOAT_EQ(ScrollbarStep(volume), 1.0f);
    // Copied after the volume entry is complete, so it is a scroll bar as well and differs in its
    // range alone.
    OptionEntry fine = volume;
    fine.rangeMinimum = 2;
    fine.rangeMaximum = 7;
    const struct
    {
        // Refers to the entries above, which must outlive the table.
        const OptionEntry& option;
        float position;
        const char* value;
    } cases[] = {{volume, 14.9259f, "15"}, {volume, 0.4f, "0"},  {volume, 99.6f, "100"},
                 {volume, 150.0f, "100"},  {volume, -3.0f, "0"}, {fine, 3.1234f, "3.1"},
                 {fine, 6.999f, "7"},      {fine, 2.0f, "2"}};
    for (const auto& c : cases)
        EXPECT_EQ(ScrollbarValue(c.option, c.position), c.value) << c.position;
}

// Whatever stands in the way of config.ini, the start succeeds with the defaults and a single
// record. A damaged file is replaced by a complete one, but a folder of that name is left as it
// is.
TEST_F(OptionsTest, AnUnreadableConfigIsRecordedOnceAndReplacedByAWholeOne)
{
    // The fixed seed gives the same 512 bytes on every run, so a failure can be repeated.
    std::mt19937 random(91);
    std::string noise(512, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const struct
    {
        const char* name;
        // Puts the unreadable thing at the given path, which has been cleared beforehand.
        std::function<void(const std::string&)> place;
    } cases[] = {
        {"empty", [](const std::string& path) { testsupport::WriteFile(path, ""); }},
        {"comments only",
         [](const std::string& path) { testsupport::WriteFile(path, "// nothing\r\n\r\n"); }},
        {"random bytes", [&noise](const std::string& path) { testsupport::WriteFile(path, noise); }},
        {"folder", [](const std::string& path) { fs::create_directories(fs::path(path) / "inside"); }},
    };
    const WString init = InitFolder("unreadable");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has its own application folder, so a config.ini written by one case is not
        // found by the next.
        MakeUserFolders(u"options-unreadable-" + ToWide(c.name));
        OPTIONS()->m_entries.clear();
        // Asked of the user folders because the store still holds the folder of SetUp or of the
        // previous case until Initialize runs.
        const std::string path =
            win32::ToFileSystemPath(GetUserFolder(kUserFolderSettings, false) + u"\\config.ini");
        // Removes a file as well as a full folder left by an earlier run; a path that does not
        // exist is no error.
        fs::remove_all(path);
        c.place(path);

        RecordCapture records;
        ASSERT_TRUE(OPTIONS()->Initialize({init}));
        // Initialize tries to write the file as well, but for the folder case too just the one
        // record about reading is expected.
        ASSERT_EQ(RecordCapture::Texts().size(), 1u);
        EXPECT_NE(RecordCapture::Texts()[0].find("config.ini cannot be read, the default settings are used"),
                  std::string::npos);
        EXPECT_EQ(Get("Musicvolume").value, "50");
        if (fs::is_directory(path))
        {
            // Nothing can be written in its place: a save says so and leaves it alone.
            EXPECT_FALSE(OPTIONS()->SaveUserConfig());
            EXPECT_TRUE(RecordCapture::Has("The settings could not be saved to"));
            // The folder is not empty, so a plain remove would fail on it; its content must still
            // be there after the failed save.
            EXPECT_TRUE(fs::exists(fs::path(path) / "inside"));
            continue;
        }
        EXPECT_EQ(UserConfig(), "graphicquality=Medium\r\nlogging=1\r\nmusicvolume=50\r\n"
                                "screenresolution=800x600\r\ntexturefilter=Bilinear\r\n");
    }
}

// Works on the data folder of the source tree instead of a test schema, so it fails when an option
// is renamed in the data but not in the code, or the other way round.
TEST_F(OptionsTest, TheSampleOptionsDeclareWhatTheDataAndTheCodeName)
{
    const fs::path data = fs::path(SKYROUTE_SOURCE_DIR) / "data";
    ASSERT_TRUE(OPTIONS()->LoadSchema(Sys((data / "init" / "options.ini").string())));
    // Each default suits its own declaration.
    for (const OptionEntry& entry : OPTIONS()->m_entries)
    {
        // The suited value has to equal the default exactly. A default that differs from its own
        // value list in capitals alone would be respelled and so fail here.
        const std::optional<String> suited = SuitedOptionValue(entry, entry.defaultValue);
        EXPECT_TRUE(suited && *suited == entry.defaultValue) << entry.name;
    }
    // The options the start-up, the main menu and the shader cache read where they use them.
    const char* const readers[] = {
        // the start-up and its configuration read
        "GraphicQuality", "Client", "PreloadAnimations", "BinaryShaders", "Logging", "Fullscreen", "Debug",
        "taskswitchlocked", "TextureQuality", "EventLog", "Record", "Replay", "Manenabled", "NoNPC",
        "NoPreload", "ScreenResolution", "Antialiasing", "Speedtreewindusage", "TextureFilter",
        "AnisotropicFilter", "ShadowDetail", "Createbbtextures", "Icons", "NormalMapping", "Fur", "Blooming",
        "DepthOfField", "VolumeLight", "Mirrorhidedistfactor", "Mirrorobjminsize",
        "Mirrordrawenvironmentanimals", "CullShadowBySize", "MirrorTextureSize", "ShadowTextureSize",
        // the main menu and the shader cache
        "CreateAvatarScene", "LivingMenu", "ShaderCompiler"};
    // A misspelled name in either the schema or the list shows up here, since the lookup is
    // case-sensitive; taskswitchlocked is in small letters in both.
    for (const char* name : readers)
        EXPECT_NE(OPTIONS()->FindOption(name), nullptr) << name;
    // The quality presets set declared options only.
    for (const char* preset : {"low.ini", "middle.ini", "high.ini"})
    {
        IniFile file(false);
        ASSERT_TRUE(file.Open(Sys((data / "init" / "config" / preset).string()), false, false, false))
            << preset;
        // The key is compared as the file gives it with the option's name in small letters, so a
        // preset key that no option would take is caught here.
        String key;
        while (file.NextKey(key))
            EXPECT_TRUE(std::any_of(OPTIONS()->m_entries.begin(), OPTIONS()->m_entries.end(),
                                    [&key](const OptionEntry& entry)
                                    { return ToLowerAZ(entry.name) == key; }))
                << preset << ": " << key;
    }
    // A start applies them all without a word.
    RecordCapture records;
    // Pushes every declared option into its system; one that the code has no entry for would leave
    // an Unknown Option record.
    OPTIONS()->ApplyAll();
    EXPECT_FALSE(RecordCapture::Has("Unknown Option"));
    // Applying Logging may have switched the console log, which later tests expect to be on.
    ERROR()->SetConsoleLog(true);
}

// Picking "Low" turns the grass, its animation and the shadows off; picking another preset
// after it brings them back, since a preset sets only the options it names.
TEST_F(OptionsTest, TheSamplePresetsSwitchTheGrassAndTheShadowsBothWays)
{
    const fs::path data = fs::path(SKYROUTE_SOURCE_DIR) / "data";
    ASSERT_TRUE(OPTIONS()->LoadSchema(Sys((data / "init" / "options.ini").string())));
    const WString presets = Sys((data / "init" / "config").string());
    // Low comes before both middle and high, so each of them has to name the three options itself.
    // If middle.ini left out Shadow, the 0 from low.ini would stay and the second step would fail.
    const std::pair<const char16_t*, const char*> steps[] = {
        {u"low.ini", "0"}, {u"middle.ini", "1"}, {u"low.ini", "0"}, {u"high.ini", "1"}};
    for (const auto& [preset, on] : steps)
    {
        // The schema is not loaded again between the steps: the values carry over from one preset
        // to the next, as they do when a player changes the choice.
        ASSERT_TRUE(OPTIONS()->ReadConfigFile(presets, preset));
        for (const char* option : {"Grass", "Grassanimation", "Shadow"})
            EXPECT_EQ(Get(option).value, on) << option << (on[0] == '0' ? " after low" : " after middle or high");
    }
}

// A preset's shadow map size that the renderer cannot take (none, or far past the largest)
// falls back to the option's default with one record naming the file and the key, and the
// graphics settings take the default.
TEST_F(OptionsTest, APresetShadowMapSizeOutOfRangeFallsBackToTheDefault)
{
    const fs::path data = fs::path(SKYROUTE_SOURCE_DIR) / "data";
    ASSERT_TRUE(OPTIONS()->LoadSchema(Sys((data / "init" / "options.ini").string())));
    const std::string presets = Folder("badpreset");
    // Zero, far too large, negative, and a number followed by a letter, which must not be read as
    // 1024.
    for (const char* size : {"0", "100000", "-512", "1024x"})
    {
        SCOPED_TRACE(size);
        testsupport::WriteFile(presets + "/middle.ini",
                               std::string("shadow = 1\nshadowtexturesize = ") + size + "\n");
        RecordCapture records;
        // The read succeeds although one value is refused, since a single bad value does not spoil
        // the whole preset.
        ASSERT_TRUE(OPTIONS()->ReadConfigFile(Sys(presets), u"middle.ini"));
        EXPECT_EQ(Get("ShadowTextureSize").value, "1024");
        ASSERT_EQ(RecordCapture::Texts().size(), 1u);
        // The record quotes the text as it stood in the file, so the user can find it there.
        EXPECT_NE(RecordCapture::Texts()[0].find(std::string("shadowtexturesize = '") + size + "'"), std::string::npos)
            << RecordCapture::Texts()[0];
        // Reading changes just the store; the graphics settings follow when the option is applied.
        OPTIONS()->ApplyOption("ShadowTextureSize");
        EXPECT_EQ(GetGraphicSettings().shadowTextureSize, 1024u);
    }
}

// Reverting goes back to the committed values and applies those, while ApplyAll commits the
// current ones. In the settings Bilinear is 1 and Trilinear 2, so the number shows which of the
// two reached them.
TEST_F(OptionsTest, CommitRevertAndApplyAll)
{
    OPTIONS()->LoadSchema(InitFolder("commit") + u"\\options.ini");
    // Neither change is committed, so the revert has to undo both.
    SetValue("Logging", "0");
    SetValue("TextureFilter", "Trilinear");
    OPTIONS()->RevertAndApplyAll();
    EXPECT_EQ(Get("Logging").value, "1");
    EXPECT_EQ(Get("TextureFilter").value, "Bilinear");
    EXPECT_EQ(GetGraphicSettings().textureFilter, 1);
    // The schema marks ScreenResolution for a restart and TextureFilter for a shader update;
    // reverting applies both and so raises both flags.
    EXPECT_TRUE(OPTIONS()->m_bNeedsRestart);
    EXPECT_TRUE(OPTIONS()->m_bNeedsShaderUpdate);

    SetValue("TextureFilter", "Trilinear");
    OPTIONS()->ApplyAll();
    EXPECT_EQ(Get("TextureFilter").committedValue, "Trilinear");
    EXPECT_EQ(GetGraphicSettings().textureFilter, 2);
    // ApplyAll leaves the flags lowered, although it applies the same marked options. The single
    // applications below start from there.
    EXPECT_FALSE(OPTIONS()->m_bNeedsRestart);
    EXPECT_FALSE(OPTIONS()->m_bNeedsShaderUpdate);

    // Only the applied option's flags are taken.
    OPTIONS()->ApplyOption("Musicvolume");
    EXPECT_FALSE(OPTIONS()->m_bNeedsRestart);
    OPTIONS()->ApplyOption("ScreenResolution");
    EXPECT_TRUE(OPTIONS()->m_bNeedsRestart);
    EXPECT_FALSE(OPTIONS()->m_bNeedsShaderUpdate);
}

// A value of 50 with maximum 100 gives 0.5 and thus 50 percent. A maximum of 0 or less is not used
// as a divisor, so 0.25 with maximum -4 is taken as it stands and gives 25 percent.
TEST_F(OptionsTest, VolumesAreDividedByTheRangeMaximumWhenThereIsOne)
{
    struct Case
    {
        const char* value;
        int32 maximum;
        uint32 musicPercent;
    };
    const Case cases[] = {
        {"50", 100, 50},  {"0", 100, 0},
        {"-20", 100, 0}, // passed on undivided; the audio system takes it as silence
        {"1", 0, 100},   // a single-item range has no maximum: no division
        {"0.25", -4, 25},
    };
    for (const Case& c : cases)
    {
        OPTIONS()->m_entries = {Entry("Musicvolume", c.value), Entry("Soundvolume", c.value)};
        for (OptionEntry& entry : OPTIONS()->m_entries)
            entry.rangeMaximum = c.maximum;
        // None of the cases expects 77, so a volume that was not set at all cannot pass.
        MusicVolumePercent = 77;
        SoundVolumePercent = 77;
        OPTIONS()->ApplyOption("Musicvolume");
        OPTIONS()->ApplyOption("Soundvolume");
        EXPECT_EQ(MusicVolumePercent, c.musicPercent) << c.value << " / " << c.maximum;
        EXPECT_EQ(SoundVolumePercent, c.musicPercent) << c.value << " / " << c.maximum;
    }
}

namespace
{
// Notes the minutes it is given, so that a test can check both the value and that there was
// exactly one call.
class AutoSaveApplication : public TestApplication
{
public:
    void SetAutoSave(uint32 minutes) override { autoSave.push_back(minutes); }
    std::vector<uint32> autoSave;
};
} // namespace

// Each case applies one option and looks at the place it should have reached. Names such as High
// are matched in any case, and an unknown quality gives 0. A feature is switched on just where the
// device allows it, and ShadowDetail High drops from 2 to 1 without shadow mapping.
TEST_F(OptionsTest, ApplyingPushesValuesIntoTheirSystems)
{
    AutoSaveApplication app;
    // A reference to the program's own settings object; the checks in the table read through it
    // after each application.
    GraphicSettings& settings = GetGraphicSettings();
    struct Case
    {
        const char* name;
        const char* value;
        uint32 supported; // feature bits the device allows
        std::function<void()> check;
    };
    const Case cases[] = {
        {"AnisotropicFilter", "4x", 0, [&] { EXPECT_EQ(settings.anisotropy, 4u); }},
        {"TextureFilter", "none", 0, [&] { EXPECT_EQ(settings.textureFilter, 0); }},
        {"ShadowDetail", "High", 0, [&] { EXPECT_EQ(settings.shadowDetail, 1); }},
        {"ShadowDetail", "High", kFeatureShadowMapping, [&] { EXPECT_EQ(settings.shadowDetail, 2); }},
        {"ShadowDetail", "low", 0, [&] { EXPECT_EQ(settings.shadowDetail, 0); }},
        {"TextureQuality", "Medium", 0, [&] { EXPECT_EQ(settings.textureQuality, 1); }},
        {"TextureQuality", "ultra", 0, [&] { EXPECT_EQ(settings.textureQuality, 0); }},
        {"FurQuality", "HIGH", 0, [&] { EXPECT_EQ(settings.furQuality, 10); }},
        {"Icons", "1", 0, [&] { EXPECT_EQ(settings.m_uEnabledFeatures, 0u); }},
        {"Icons", "1", kFeatureIcons, [&] { EXPECT_EQ(settings.m_uEnabledFeatures, kFeatureIcons); }},
        {"AlphaBlendGrass", "1", kFeatureAlphaGrass,
         [&] { EXPECT_EQ(settings.m_uEnabledFeatures, kFeatureAlphaGrass); }},
        {"MirrorTextureSize", "1024", 0, [&] { EXPECT_EQ(settings.mirrorTextureSize, 1024); }},
        {"BinaryShaders", "1", 0, [&] { EXPECT_TRUE(settings.binaryShaders); }},
        {"TimeScale", "2.5", 0, [&] { EXPECT_FLOAT_EQ(app.m_fTimeScale, 2.5f); }},
        {"AutoSave", "None", 0, [&] { EXPECT_EQ(app.autoSave, std::vector<uint32>{0}); }},
        {"AutoSave", "15", 0, [&] { EXPECT_EQ(app.autoSave, std::vector<uint32>{15}); }},
        {"Logging", "0", 0, [&] { EXPECT_FALSE(ERROR()->m_bConsoleLog); }},
        {"Clouds", "0", 0, [&] { EXPECT_FALSE(EXTERIORAREA()->m_bCloudsEnabled); }},
        {"Panorama", "0", 0, [&] { EXPECT_FALSE(EXTERIORAREA()->m_bPanoramaEnabled); }},
        {"Skydome", "0", 0, [&] { EXPECT_FALSE(EXTERIORAREA()->m_bSkydomeEnabled); }},
        {"ExtAreaGroundEnabled", "0", 0, [&] { EXPECT_FALSE(EXTERIORAREA()->m_bGroundEnabled); }},
        {"ExtAreaGroundEnabled", "1", 0, [&] { EXPECT_TRUE(EXTERIORAREA()->m_bGroundEnabled); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        // Must come before the two masks are set, as it overwrites the whole object.
        settings = GraphicSettings{};
        settings.m_uAllowedFeatures = c.supported;
        // With no feature enabled at first, any bit found afterwards was set by the applied
        // option.
        settings.m_uEnabledFeatures = 0;
        app.autoSave.clear();
        // The store holds just this option, so no other one can cause the effect.
        OPTIONS()->m_entries = {Entry(c.name, c.value)};
        OPTIONS()->ApplyOption(c.name);
        c.check();
    }
    // The Logging case has switched the console log off; later tests get it back.
    ERROR()->SetConsoleLog(true);
}

// Three things are followed: the user's choice, whether shadows are being drawn, and the feature
// bit. Without device support, Shadow 0 changes the choice but leaves the active state alone,
// while ShadowDetail low keeps the choice and switches the active state off.
TEST_F(OptionsTest, ShadowOptionsSwitchTheGraphicsSystemsShadows)
{
    // The system starts with shadows on; the options then switch them where the device
    // allows shadow mapping, and a detail applied without that support turns them off.
    GraphicSettings& settings = GetGraphicSettings();
    struct Case
    {
        const char* name;
        const char* value;
        bool allowed;
        bool option, active, enabled;
    };
    const Case cases[] = {
        {"Shadow", "1", true, true, true, true},     {"Shadow", "0", true, false, false, false},
        {"Shadow", "0", false, false, true, false},  {"ShadowDetail", "low", true, true, true, true},
        {"ShadowDetail", "low", false, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + c.value + (c.allowed ? " allowed" : " unsupported"));
        settings = GraphicSettings{};
        if (c.allowed)
            settings.m_uAllowedFeatures |= kFeatureShadowMapping;
        // Everything allowed starts enabled, so a bit that is off afterwards in an allowed case
        // was cleared by the option.
        settings.m_uEnabledFeatures = settings.m_uAllowedFeatures;
        // Each case needs a new graphics system, because the previous one keeps the states that
        // its option switched.
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        GraphicSystemImpl* system = GRAPHICSYSTEM();
        // Makes sure both states start on; without that, the cases expecting true would prove
        // nothing.
        ASSERT_TRUE(system->m_bShadowOption && system->m_bShadowsActive);
        OPTIONS()->m_entries = {Entry(c.name, c.value)};
        OPTIONS()->ApplyOption(c.name);
        EXPECT_EQ(system->m_bShadowOption, c.option);
        EXPECT_EQ(system->m_bShadowsActive, c.active);
        EXPECT_EQ(settings.IsEnabled(kFeatureShadowMapping), c.enabled);
    }
    // The shared graphics system, shadow mapping and settings are put back, so that no later test
    // meets the last case's state.
    GRAPHICSYSTEM()->Destroy();
    SHADOWMAPPING()->Release();
    settings = GraphicSettings{};
}

// LivingMenu is known to the code although nothing is checked for it here, so it leaves no record.
// Absent is not in the store at all and is passed over silently; the message is kept for a
// declared option that the code does not know.
TEST_F(OptionsTest, OnlyOptionsOutsideTheTableAreReportedUnknown)
{
    OPTIONS()->m_entries = {Entry("Mystery", "1"), Entry("LivingMenu", "1"), Entry("Clouds", "0")};
    RecordCapture records;
    OPTIONS()->ApplyOption("Mystery");
    OPTIONS()->ApplyOption("LivingMenu");
    OPTIONS()->ApplyOption("Clouds");
    OPTIONS()->ApplyOption("Absent");
    EXPECT_EQ(RecordCapture::Texts(),
              (std::vector<std::string>{"Unknown Option: Mystery, was tried to set"}));
}

// The choices for these three options come from what the application found on the machine, not
// from the schema. Filling the lists therefore needs an application with its configuration set
// first.
TEST_F(OptionsTest, ValueListsFollowTheApplicationsConfiguration)
{
    TestApplication app;
    // The first resolution offers the sample counts 1 and 4, which appear as simple and 4x in the
    // antialiasing list; the second offers none.
    app.m_config.m_resolutions = {Resolution{{1, 4}, 800, 600}, Resolution{{}, 1024, 768}};
    OPTIONS()->m_entries = {Entry("ScreenResolution", "800x600"), Entry("AnisotropicFilter", "1x"),
                            Entry("Antialiasing", "none")};

    // Applying the resolution also refills the antialiasing list, which belongs to the chosen
    // resolution.
    OPTIONS()->ApplyOption("ScreenResolution");
    EXPECT_EQ(Get("ScreenResolution").values, (STDvector<String>{"800x600", "1024x768"}));
    EXPECT_EQ(Get("Antialiasing").values, (STDvector<String>{"simple", "4x"}));
    // A value matching no resolution keeps the former choice.
    SetValue("ScreenResolution", "640x480");
    // No resolution is 640x480, so the selection made by the earlier call, 800x600, has to remain.
    OPTIONS()->FillAntialiasingValues();
    ASSERT_TRUE(Get("ScreenResolution").selectedResolution.has_value());
    EXPECT_EQ(Get("ScreenResolution").selectedResolution->width, 800u);

    // The list doubles from 1x up to the maximum: 6 ends at 4x because 8 would exceed it, and 0
    // still leaves 1x, so the list is not empty.
    for (const auto& [maximum, expected] : std::vector<std::pair<uint32, STDvector<String>>>{
             {8, {"1x", "2x", "4x", "8x"}}, {6, {"1x", "2x", "4x"}}, {0, {"1x"}}})
    {
        app.m_config.m_uMaxAnisotropy = maximum;
        OPTIONS()->FillAnisotropicFilterValues();
        EXPECT_EQ(Get("AnisotropicFilter").values, expected) << maximum;
    }
}
} // namespace optionstest
