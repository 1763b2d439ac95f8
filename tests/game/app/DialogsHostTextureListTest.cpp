// The conversation's cabin customizing through the game's own host: the texture list it opens
// is filled for the cabin part it selects, not left with the last object's looks.
#include <gtest/gtest.h>

#include "game/airplanewindows/GuiTextureList.h"
#include "game/app/GameDialogsHost.h"
#include "game/dialogs/DialogEntryCustomizeCabin.h"
#include "game/dialogs/DialogsHost.h"
#include "game/objectwindows/ObjectWindowsHost.h"
#include "tests/game/airplanewindows/PartListFixture.h"

namespace
{
// Every object may be selected, as in the cabin editor while its lists are up.
struct SelectingHost : ObjectWindowsHost
{
    bool IsGameState(const String&) override { return true; }
};

class DialogsHostTextureList : public partlisttest::PartListFixture
{
protected:
    void SetUp() override
    {
        // The seat offers two textures and the galley one, so the names in the list tell which
        // part filled it: "blue green" for the seat, "steel" for the galley. The texture list's
        // controller borrows the content of attachment.ini.
        m_extraData = {
            {"cabin/seat_economy.ini", "kind = cabinpart\nparentslotlist = seatrow\nparentnodename = Row\n"
                                       "price = 120\ntexturelist = blue, green\ndefaulttexture = blue\ntextureindex = 0\n"},
            {"cabin/galley_economy.ini", "kind = cabinpart\nparentslotlist = galley\nparentnodename = Galley\n"
                                         "price = 100\ntexturelist = steel\ndefaulttexture = steel\ntextureindex = 0\n"},
            {"menucontrollers/texturelist.ini",
             testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menucontrollers/attachment.ini")},
        };
        PartListFixture::SetUp();
        WriteRaw("init/menu/texturelist.txt",
                 testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/texturelist.txt"));
        IndexMenus();
        // The dialog entry reaches the game through the installed host, so the real one goes in
        // here rather than a double.
        DialogsHost::Install(GetGameDialogsHost());
        ObjectWindowsHost::Install(&selecting);
    }
    void TearDown() override
    {
        // The selecting host is a member of this fixture, so it is taken out before the fixture is
        // destroyed and no pointer to it stays behind.
        ObjectWindowsHost::Remove(&selecting);
        DialogsHost::Remove(GetGameDialogsHost());
        if (GuiTextureList::Exists())
            GUITEXTURELIST()->Destroy();
        PartListFixture::TearDown();
    }

    SelectingHost selecting;
};

TEST_F(DialogsHostTextureList, CustomizingACabinFillsTheListForItsSeats)
{
    GuiTextureList* list = GUITEXTURELIST();
    if (!list->m_bInitialised)
        list->LoadGuiLayer(false);
    ASSERT_TRUE(list->m_bInitialised);
    // The galley gets the focus first: a list filled from the focused object would then read
    // "steel" and fail the comparison below.
    Focus(galley);
    // The using-declaration makes OpenList public in this local type, so the test can call it
    // without playing a whole conversation.
    struct Entry : DialogEntryCustomizeCabin
    {
        using DialogEntryCustomizeCabin::OpenList;
    } entry;
    entry.OpenList(cabin);
    ASSERT_TRUE(list->IsOpenOrOpening());
    std::string names;
    for (const GuiTextureListItem* item : list->GetTextureList().GetItems())
        names += (names.empty() ? "" : " ") + guitest::Narrow(item->m_sName);
    EXPECT_EQ(names, "blue green") << "the seats' looks, not the galley's that had the focus";
}
} // namespace
