// The sample data's layout tables as the windows use them: every control a window looks up
// is there with its type, every texture a row names is one the build makes, every row has
// its text in the layout's language folder, and damaged copies load or are refused without
// harm.
#include "GuiTestSupport.h"

#include <filesystem>

#include "../../support/DamageSweep.h"
#include "../../support/TestSupport.h"
#include "base/gui/Button.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/EditText.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/DatabaseFile.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

namespace samplelayouttest
{
using guitest::Narrow;

// For paths only: the narrow path goes through the platform's file-system conversion before it
// becomes the 16-bit string that FileIndex, DatabaseFile and LoadLanguage take. Names go through W
// instead.
WString Sys(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}

// Widens byte by byte without decoding, which is right for plain ASCII only. The layout and
// control names in this test are all ASCII; a name with other letters would come out wrong here.
WString W(const std::string& text)
{
    return WString(text.begin(), text.end());
}

// The tables are read from the source tree, while SetUp takes the cast from the build tree.
const std::string kMenu = SKYROUTE_SOURCE_DIR "/data/init/menu";

struct Control
{
    const char* name;
    // Points at the class's TYPE, and the test reads the value through it at the look-up, so the
    // target must outlive the table.
    const int32* type;
};
struct Layout
{
    // Serves three times: as the file name in kMenu without its ".txt", as the name given to
    // LoadContainer, and as the language folder. A layout added here needs all three to exist.
    const char* name;
    std::vector<Control> controls;
};

// What the load bar, the main menu, the credits, the message box, the text entry dialog, the
// load and save window, the gallery and the picture view find by name.
std::vector<Layout> Layouts()
{
    const int32* picture = &gui::Picture::TYPE;
    const int32* button = &gui::Button::TYPE;
    const int32* text = &gui::Text::TYPE;
    const int32* edit = &gui::EditText::TYPE;
    // Both dialogs start from a copy of this list, so the backgrounds and the edit box pushed onto
    // one do not reach the other.
    const std::vector<Control> box = {{"captiontext", text}, {"text", text},        {"exit", button},
                                      {"button1", button},   {"button1text", text}, {"button2", button},
                                      {"button2text", text}, {"button3", button},   {"button3text", text}};
    Layout message{"messagebox", box};
    message.controls.push_back({"messageboxback", picture});
    Layout dialog{"texteditdialog", box};
    dialog.controls.push_back({"texteditdialogback", picture});
    dialog.controls.push_back({"texteditbox", edit});
    Layout gallery{"gallery", {{"previous", button}, {"next", button}, {"exitgallery", button}}};
    // Three pictures for each of six places: the first number runs from 0 to 1, the second from 0
    // to 2, giving 18 names. They are string literals, so the bare pointers kept in Control stay
    // valid after the function returns.
    static const char* const kGallerySlots[] = {
        "screen_0_0",    "screen_1_0",    "screen_0_1",    "screen_1_1",    "screen_0_2",    "screen_1_2",
        "frame_0_0",     "frame_1_0",     "frame_0_1",     "frame_1_1",     "frame_0_2",     "frame_1_2",
        "frameback_0_0", "frameback_1_0", "frameback_0_1", "frameback_1_1", "frameback_0_2", "frameback_1_2"};
    for (const char* slot : kGallerySlots)
        gallery.controls.push_back({slot, picture});
    // A name alone does not identify a control: "loadingtext" and "versiontext" each stand in the
    // load screen twice, once as a picture and once as a text, and only the type tells the
    // look-ups apart.
    return {
        {"loadscreen",
         {{"loadscreenbar", picture},
          {"initial_right", picture},
          {"initial_left", picture},
          {"loadingtext", picture},
          {"versiontext", picture},
          {"loadingtext", text},
          {"versiontext", text}}},
        {"mainmenu",
         {{"mainmenubackscreen", picture},
          {"continuegame", button},
          {"load", button},
          {"freeplay", button},
          {"campaign", button},
          {"settings", button},
          {"exitgame", button}}},
        {"credits", {{"creditsbackscreen", picture}}},
        message,
        dialog,
        {"loadsavemenu",
         {{"exit", button},
          {"captiontext", text},
          {"loadbutton", button},
          {"savebutton", button},
          {"cancelbutton", button},
          {"deletebutton", button},
          {"loadbuttontext", text},
          {"savebuttontext", text},
          {"cancelbuttontext", text},
          {"deletebuttontext", text},
          {"filename", edit},
          {"loadsaveback", picture},
          {"scroll_top", picture},
          {"scroll_bottom", picture},
          {"scroll_back", picture},
          {"scroll_thumb", picture},
          {"scrolltext", &gui::ScrollableContainer::TYPE}}},
        gallery,
        {"pictureview",
         {{"deletepicture", button},
          {"exit", button},
          {"previouspicture", button},
          {"nextpicture", button},
          {"frame", picture},
          {"screenshot", picture}}},
    };
}

class SampleLayoutTest : public guitest::GuiFixture
{
protected:
    // The base fixture is set up first, because the lines after it write into its application
    // object. The folders must be in the index before Build runs.
    void SetUp() override
    {
        GuiFixture::SetUp();
        application.menu = FileIndex(u"");
        application.menu.SetFolders({Sys(kMenu)});
        application.menu.Build();
        application.cast = {Sys(SKYROUTE_BINARY_DIR "/data/cast")};
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing language file
        // shows up once here and not as a failure for every row.
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(SKYROUTE_SOURCE_DIR "/data/text")}, false));
    }
    // Undoes SetUp in reverse: the language goes before the fixture it was loaded on top of.
    void TearDown() override
    {
        LANGUAGE()->Destroy();
        GuiFixture::TearDown();
    }
};

TEST_F(SampleLayoutTest, EveryControlTheWindowsFindIsThereWithItsSize)
{
    for (const Layout& layout : Layouts())
    {
        // Loaded without a parent, so the unique_ptr is the owner. The controls found below are
        // borrowed from this tree and must not be used after the round ends.
        std::unique_ptr<gui::Container> root(gui::LoadContainer(nullptr, W(layout.name), true));
        ASSERT_TRUE(root) << layout.name;
        for (const Control& control : layout.controls)
        {
            gui::Component* found = root->Find(W(control.name), *control.type, false, false);
            ASSERT_TRUE(found) << layout.name << ": " << control.name;
            // Placed and sized on the 800 x 600 screen, not left empty by a column not read.
            EXPECT_GT(found->GetPixelWidth(), 0) << layout.name << ": " << control.name;
            EXPECT_GT(found->GetPixelHeight(), 0) << layout.name << ": " << control.name;
        }
    }
}

// Every texture of every row, in the layout's folders of the build's cast; every row's name
// in the language folder of its layout, so that no look-up falls back.
TEST_F(SampleLayoutTest, RowsFindTheirTexturesAndTexts)
{
    for (const Layout& layout : Layouts())
    {
        const WString name = W(layout.name);
        // Reads the table itself instead of the loaded container, so that rows no window looks up
        // by name are checked too.
        DatabaseFile table(u"|", Sys(kMenu + "/" + layout.name + ".txt"));
        ASSERT_TRUE(table.IsLoaded()) << layout.name;
        uint16 textureColumn = 0, nameColumn = 0;
        // The columns are found by their heading, so their order in the file is free. A missing
        // heading stops the test before an index of 0 could pass for a real answer.
        ASSERT_TRUE(table.FindColumn(u"Texture", textureColumn) && table.FindColumn(u"Name", nameColumn));
        // Chooses the folder that HasEntry searches in the loop below, so it has to come before
        // the first row.
        ASSERT_TRUE(LANGUAGE()->SetFolder(name)) << layout.name;
        const WStringList folders = gui::GetLayoutTextureFolders(u"", name);
        for (uint32 row = 0; row < table.GetRowCount(); ++row)
        {
            const WString rowName = table.GetCell(nameColumn, row);
            EXPECT_TRUE(LANGUAGE()->HasEntry(rowName)) << layout.name << ": " << Narrow(rowName);
            const WString texture = table.GetCell(textureColumn, row);
            // A row may go without a texture. Its name has already been checked at this point, so
            // skipping loses nothing.
            if (texture.empty())
                continue;
            WString path;
            bool found = false;
            // Once one folder has the texture, the short circuit keeps the later ones from being
            // searched. One hit in any of the folders is enough.
            for (const WString& folder : folders)
                found = found || gui::FindLayoutTexture(folder, texture, path);
            EXPECT_TRUE(found) << layout.name << ": " << Narrow(texture);
        }
    }
}

// Truncated and byte-changed tables: each loads, perhaps with fewer rows, or is refused.
TEST_F(SampleLayoutTest, DamagedSampleTablesLoadOrAreRefused)
{
    const std::string folder = testsupport::MakeTempFolder("samplelayouts");
    // Replaces the index made in SetUp, so that the loads below see the damaged copies in the
    // temporary folder and not the intact sample tables.
    application.menu = FileIndex(u"");
    application.menu.SetFolders({Sys(folder)});
    for (const Layout& layout : Layouts())
    {
        const std::string source = testsupport::ReadFile(kMenu + "/" + layout.name + ".txt");
        const std::vector<std::uint8_t> bytes(source.begin(), source.end());
        testsupport::DamagePlanOptions options;
        // The options are made anew for each layout, so the budget applies to one table and not to
        // the whole list.
        options.budget = testsupport::SweepBudget(80);
        options.text = true;
        testsupport::RunDamageSweep(bytes, options, [&](const testsupport::DamageCase&,
                                                        const std::vector<std::uint8_t>& damaged) {
            testsupport::WriteFile(folder + "/" + layout.name + ".txt", std::string(damaged.begin(), damaged.end()));
            // Built again after each write: when the folder was set, the first copy did not exist
            // yet.
            application.menu.Build();
            // There is nothing to compare here; getting through the load and the destruction of
            // the tree is the check. A refused table gives null, which delete accepts.
            delete gui::LoadContainer(nullptr, W(layout.name), true);
        });
    }
}
} // namespace samplelayouttest
