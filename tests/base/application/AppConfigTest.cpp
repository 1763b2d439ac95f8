/*
 * Checks how the application's configuration builds its list of offered resolutions and settles on
 * a size the display can show. The offer comes from two sources, the pairs in an ini file and the
 * modes the adapter reports, with fallbacks when either is of no use. The tests fill the
 * configuration's fields by hand, call one or two of its steps and compare the sizes in order; log
 * records are captured where the message matters. The last test covers the conversions between
 * setting names and numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/application/AppConfig.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/base/application/TestApplication.h"

namespace appconfigtest
{
using apptest::RecordCapture;

namespace
{
namespace fs = std::filesystem;

// A resolution without its multisample types, so that expected lists can be written as plain
// pairs.
struct Size
{
    uint32 width;
    uint32 height;
    // Compares both members; the compiler also derives the != used below from it.
    bool operator==(const Size&) const = default;
};

std::vector<Size> Sizes(const STDvector<Resolution>& list)
{
    std::vector<Size> sizes;
    for (const Resolution& r : list)
        sizes.push_back({r.width, r.height});
    return sizes;
}

// Takes the size first, although Resolution stores the multisample types first, and leaves these
// empty by default.
Resolution Mode(uint32 width, uint32 height, STDvector<int32> multisample = {})
{
    return Resolution{std::move(multisample), width, height};
}

WString Sys(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}

// Each name gets its own subfolder, so the ini file of one case is not found by another.
std::string FolderOf(const std::string& name)
{
    return testsupport::MakeTempFolder("appconfig/" + name);
}
} // namespace

TEST(AppConfig, ResolutionListKeepsWhatTheAdapterShowsAndFallsBackOtherwise)
{
    // The third mode, 640x480, tells the fallback apart from a plain copy of the adapter's list:
    // the fallback must offer the other two only.
    const STDvector<Resolution> twoModes = {Mode(800, 600), Mode(1024, 768), Mode(640, 480)};
    struct Case
    {
        const char* name;
        const char* entry; // null: no entry
        STDvector<Resolution> modes;
        std::vector<Size> expected;
        const char* error; // null: no error record
    };
    // Values are read in pairs: 800, 600, 1280, 1024, 1024, 768 gives three sizes, and 1280x1024
    // drops out because the adapter does not show it. Values from several lines join up, so 800
    // and 600 on separate lines make one pair. An odd count rejects the whole list, and 800x600
    // and 1024x768 are offered instead, as far as the adapter shows them. If nothing matches after
    // that, the first display mode is taken, as with 1600x900.
    const Case cases[] = {
        {"pairs the adapter shows",
         "resolutions = 800, 600, 1280, 1024, 1024, 768\r\n",
         twoModes,
         {{800, 600}, {1024, 768}},
         nullptr},
        {"a pair listed twice is offered twice",
         "resolutions = 800, 600, 800, 600\r\n",
         twoModes,
         {{800, 600}, {800, 600}},
         nullptr},
        {"several lines collect",
         "Resolutions = 800\r\nresolutions = 600\r\n",
         twoModes,
         {{800, 600}},
         nullptr},
        {"odd count",
         "resolutions = 800, 600, 1024\r\n",
         twoModes,
         {{800, 600}, {1024, 768}},
         "Resolution.ini: The number of resolution arguments must NOT be odd or < 2!"},
        {"no list",
         "other = 1\r\n",
         twoModes,
         {{800, 600}, {1024, 768}},
         "Resolution.ini: The number of resolution arguments must NOT be odd or < 2!"},
        {"no entry", nullptr, twoModes, {{800, 600}, {1024, 768}}, "Resolution.ini not found!"},
        {"no pair shown: the first display mode",
         "resolutions = 640, 400\r\n",
         {Mode(1280, 1024), Mode(800, 600)},
         {{1280, 1024}},
         nullptr},
        {"fallback without 800x600 or 1024x768",
         nullptr,
         {Mode(1600, 900)},
         {{1600, 900}},
         "Resolution.ini not found!"},
        // An adapter that reported no display mode leaves nothing to copy.
        {"no display mode",
         "resolutions = 800, 600\r\n",
         {},
         {{800, 600}, {1024, 768}},
         "No display mode known, offering 800x600 and 1024x768"},
        {"no display mode, no entry", nullptr, {}, {{800, 600}, {1024, 768}}, "Resolution.ini not found!"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A running number names the folder, since some case names contain a colon, which Windows
        // does not allow in folder names.
        const std::string folder = FolderOf(std::to_string(index++));
        if (c.entry)
            testsupport::WriteFile(folder + "/config/Resolution.ini", c.entry);
        RecordCapture records;
        AppConfig config;
        config.m_displayModes = c.modes;
        // The first folder does not exist, so the search has to go on to the second. Loading
        // reports success even when it had to fall back.
        EXPECT_TRUE(config.LoadResolutions({u"missing", Sys(folder)}));
        EXPECT_EQ(Sizes(config.m_resolutions), c.expected);
        // Without an expected error only the file's name is looked for, not an empty log, because
        // added resolutions are logged too.
        if (c.error)
            EXPECT_TRUE(RecordCapture::Has(c.error));
        else
            EXPECT_FALSE(RecordCapture::Has("Resolution.ini"));
    }
}

TEST(AppConfig, AddedResolutionsAreLoggedAndTheCopiedModeKeepsItsMultisampling)
{
    const std::string folder = FolderOf("logged");
    // The file name is in lower case here and capitalised in the test above; both are found.
    testsupport::WriteFile(folder + "/config/resolution.ini", "resolutions = 1024, 768\r\n");
    RecordCapture records;
    AppConfig config;
    config.m_displayModes = {Mode(1024, 768)};
    config.LoadResolutions({Sys(folder)});
    EXPECT_TRUE(RecordCapture::Has("Added resolution 1024*768"));
    EXPECT_TRUE(config.m_resolutions.at(0).multisampleTypes.empty());

    // 1024x768 is not among these modes, so the first display mode is copied whole, including its
    // multisample types 2 and 4.
    AppConfig unmatched;
    unmatched.m_displayModes = {Mode(1280, 1024, {2, 4})};
    unmatched.LoadResolutions({Sys(folder)});
    ASSERT_EQ(unmatched.m_resolutions.size(), 1u);
    EXPECT_EQ(unmatched.m_resolutions[0].multisampleTypes, (STDvector<int32>{2, 4}));
}

TEST(AppConfig, FallbackResolutionPrefersTheLastWithMultisampling)
{
    struct Case
    {
        STDvector<Resolution> list;
        Size expected;
    };
    // In the first row 1280x1024 comes last but has no multisample types, so 1024x768 before it
    // wins. In the second row no entry has any, and the first one is taken.
    const Case cases[] = {
        {{Mode(800, 600, {1}), Mode(1024, 768, {2}), Mode(1280, 1024)}, {1024, 768}},
        {{Mode(800, 600), Mode(1024, 768)}, {800, 600}},
        {{}, {800, 600}}, // an empty list leaves the built-in first size
    };
    for (const Case& c : cases)
    {
        AppConfig config;
        // The starting size differs from every expected one, so a selection that wrote nothing
        // would fail.
        config.m_iWidth = 1920;
        config.m_iHeight = 1200;
        config.m_resolutions = c.list;
        config.SelectFallbackResolution();
        EXPECT_EQ((Size{uint32(config.m_iWidth), uint32(config.m_iHeight)}), c.expected);
    }
}

TEST(AppConfig, OnlyModesThatFitTheDisplayAreOffered)
{
    const std::string folder = FolderOf("display");
    testsupport::WriteFile(folder + "/config/resolution.ini",
                           "resolutions = 800, 600, 1024, 768, 1280, 1024\r\n");
    // 1280x720 is shown by the adapter but not listed in the file, so it is not offered even on a
    // display it fits.
    const STDvector<Resolution> modes = {Mode(640, 480),   Mode(800, 600),   Mode(1024, 768),
                                         Mode(1280, 1024), Mode(1920, 1200), Mode(1280, 720)};
    const struct
    {
        uint32 width;
        uint32 height;
        std::vector<Size> offered;
    } cases[] = {
        {1024, 768, {{800, 600}, {1024, 768}}},
        {1280, 1024, {{800, 600}, {1024, 768}, {1280, 1024}}},
        {1280, 800, {{800, 600}, {1024, 768}}},          // 1280 x 1024 is too high
        {0, 0, {{800, 600}, {1024, 768}, {1280, 1024}}}, // no display known: the adapter's word
        {640, 480, {{640, 480}}},                        // no listed size fits: the first mode that does
    };
    for (const auto& c : cases)
    {
        AppConfig config;
        config.m_displayModes = modes;
        config.m_uDisplayWidth = c.width;
        config.m_uDisplayHeight = c.height;
        // The modes must be filtered before loading, because the file's pairs are matched against
        // what is left of them. On a 640x480 display only that mode remains, no listed pair
        // matches it, and it is offered as the first mode.
        config.KeepModesThatFit();
        config.LoadResolutions({Sys(folder)});
        EXPECT_EQ(Sizes(config.m_resolutions), c.offered) << c.width << "x" << c.height;
    }
}

TEST(AppConfig, TheChosenSizeNeverExceedsTheDisplay)
{
    struct Case
    {
        const char* name;
        uint32 displayWidth;
        uint32 displayHeight;
        STDvector<Resolution> list;
        Size chosen;
        Size expected;
        std::vector<Size> left;
    };
    const STDvector<Resolution> list = {Mode(800, 600), Mode(1280, 720), Mode(1024, 768), Mode(1280, 1024)};
    // A size that fits is kept, while one too large in either direction is replaced: 1281x1024
    // becomes 1280x1024 on a display of that size. If no entry fits, the display's own size
    // becomes the only one, as with 640x480. A display size of 0x0 means unknown and leaves both
    // the list and the choice alone, even 99999x1.
    const Case cases[] = {
        {"fits", 1024, 768, list, {800, 600}, {800, 600}, {{800, 600}, {1024, 768}}},
        {"the display's own size", 1024, 768, list, {1024, 768}, {1024, 768}, {{800, 600}, {1024, 768}}},
        {"huge", 1024, 768, list, {99999, 1}, {1024, 768}, {{800, 600}, {1024, 768}}},
        {"one pixel too wide", 1280, 1024, list, {1281, 1024}, {1280, 1024}, Sizes(list)},
        {"nothing listed fits", 640, 480, list, {800, 600}, {640, 480}, {{640, 480}}},
        {"no size", 1024, 768, list, {0, 0}, {1024, 768}, {{800, 600}, {1024, 768}}},
        {"no display known", 0, 0, list, {99999, 1}, {99999, 1}, Sizes(list)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AppConfig config;
        config.m_resolutions = c.list;
        config.m_uDisplayWidth = c.displayWidth;
        config.m_uDisplayHeight = c.displayHeight;
        config.m_iWidth = static_cast<int32>(c.chosen.width);
        config.m_iHeight = static_cast<int32>(c.chosen.height);
        RecordCapture records;
        // The result tells whether the chosen size changed, not whether the list shrank: the first
        // row returns false although two of its four entries are removed.
        EXPECT_EQ(config.FitToDisplay(), c.chosen != c.expected);
        EXPECT_EQ((Size{uint32(config.m_iWidth), uint32(config.m_iHeight)}), c.expected);
        EXPECT_EQ(Sizes(config.m_resolutions), c.left);
        // A changed size leaves exactly one log record, an unchanged one none.
        EXPECT_EQ(RecordCapture::Texts().size(), c.chosen != c.expected ? 1u : 0u);
    }
}

TEST(AppConfig, FilterAndMultisampleNames)
{
    // Case does not matter here, and an unknown name such as "anisotropic" gives 1, the same as
    // bilinear.
    for (const auto& [name, filter] : std::vector<std::pair<String, int32>>{
             {"Trilinear", 2}, {"bilinear", 1}, {"NONE", 0}, {"anisotropic", 1}, {"", 1}})
        EXPECT_EQ(TextureFilterFromName(name), filter) << name;

    // 16 is the highest type with a name; 17 and -1 are out of range and read as "none".
    for (const auto& [type, name] : std::vector<std::pair<int32, String>>{
             {0, "none"}, {1, "simple"}, {2, "2x"}, {16, "16x"}, {17, "none"}, {-1, "none"}})
        EXPECT_EQ(MultisampleName(type), name) << type;

    // Names compare exactly, unlike the filter names.
    for (const auto& [name, type] : std::vector<std::pair<String, int32>>{
             {"none", 0}, {"simple", 1}, {"Simple", 0}, {"8x", 8}, {"16x", 16}, {"17x", 0}, {"8X", 0}})
        EXPECT_EQ(MultisampleTypeFromName(name), type) << name;

    // Type 1 maps to the top bit instead of its own value, while 4 stays 4. Types outside the
    // range give no flag.
    EXPECT_EQ(MultisampleFlag(1), 0x80000000u);
    EXPECT_EQ(MultisampleFlag(4), 4u);
    EXPECT_EQ(MultisampleFlag(0), 0u);
    EXPECT_EQ(MultisampleFlag(17), 0u);
    EXPECT_EQ(RootFolderName(), u".");
}
} // namespace appconfigtest
