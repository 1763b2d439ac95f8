// The attachment, customize and texture list windows on the sample layouts and a small jet:
// its fuselage (white by default, red, a "pattern" slot for logos), its wing (no default
// texture) and the airplane itself (paint of its own, grime and a logo entry of its folder).
#include <gtest/gtest.h>

#include <cstring>

#include "PartListFixture.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollableContainer.h"
#include "game/airplanewindows/GuiAttachment.h"
#include "game/airplanewindows/GuiAttachmentItem.h"
#include "game/airplanewindows/GuiCustomize.h"
#include "game/airplanewindows/GuiTextureList.h"
#include "game/hud/GuiFrontMenuInventory.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"
#include "base/utils/LanguageImpl.h"

namespace
{
using partlisttest::PartListFixture;

// One text serves three style records: SetUp stores it as attachment.ini, customize.ini and
// texturelist.ini, so the windows differ in their layouts and code but not in their style.
std::string Style()
{
    return testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menucontrollers/attachment.ini");
}

// The common ground of the tests. A test focuses an object, opens a window on it, ticks, and then
// reads the outcome from two sides: the items the window lists and the variables of the airplane's
// parts. The windows are reached through global accessors and outlive a helper's return, so
// TearDown has to destroy them before the next test.
class LooksTest : public PartListFixture
{
protected:
    // The order matters. The extra data must be in place before the base SetUp, which writes it
    // and restarts the game data from it. The wing can be attached only afterwards, because the
    // base creates the airplane.
    void SetUp() override
    {
        // The base writes these after its own files, so the entries for jet.ini, jet_fuselage.ini
        // and jet_wing.ini replace its versions. A texture's index is its place in the
        // texturelist: white is 0 and red is 1 on the parts, silver is 0 and gold is 1 on the
        // airplane.
        m_extraData = {
            {"airplane/jet/jet.ini", "airplane = 1\nkind = jet\nslotlist = fuselage, engine, wing, dirt\n"
                                     "attachmentcastreference = jet, dirt\ntexturelist = silver, gold\n"
                                     "textureindex = 0\n"},
            {"airplane/jet/jet_fuselage.ini", "parentslotlist = fuselage\nparentnodename = Body\nprice = 1000\n"
                                              "defaultmaxnumbookedseat = 150\ntexturelist = white, red\n"
                                              "texturelisticonnames = airplane\\white, airplane\\red\n"
                                              "defaulttexture = white\ntextureindex = 0\nslotlist = pattern\nnumlayer = 1\n"},
            {"airplane/jet/jet_wing.ini", "parentslotlist = wing\nparentnodename = Wing\nprice = 700\n"
                                          "texturelist = white, red\ntextureindex = 0\n"},
            {"airplane/jet/jet_fuselage_logo.ini", "texturelayer = logo\nparentslotlist = pattern\n"},
            {"airplane/jet/jet_fuselage_medal.ini", "texturelayer = logo\nparentslotlist = pattern\nachievementid = 7\n"},
            {"airplane/jet/dirt_grime.ini", "texturelayer = grime\nparentslotlist = dirt\n"},
            {"airplane/jet/jet_dirt_spots.ini", "texturelayer = spots\nparentslotlist = dirt\n"},
            {"menucontrollers/attachment.ini", Style()},
            {"menucontrollers/customize.ini", Style()},
            {"menucontrollers/texturelist.ini", Style()},
        };
        PartListFixture::SetUp();
        for (const char* layout : {"attachment", "customize", "texturelist"})
            WriteRaw(std::string("init/menu/") + layout + ".txt",
                     testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout + ".txt"));
        // The base SetUp has indexed the menus already, but before these three layouts were
        // written, so the index is built once more.
        IndexMenus();
        Customization::AttachItem(&wing, airplane->GetId(), u"jet_wing", u"airplane\\jet", Customization::kReplace);
        // The base attaches the fuselage through a local handle, so it is fetched back here by its
        // slot.
        fuselage = Child("fuselage");
        ASSERT_TRUE(fuselage && wing);
    }
    void TearDown() override
    {
        // The plus sign turns each lambda into a plain function pointer. Without it the three
        // would have three different types and the braced list would not compile. Exists() is
        // asked first because a test may have made only some of the windows.
        for (auto destroy : {+[] { if (GuiTextureList::Exists()) GUITEXTURELIST()->Destroy(); },
                             +[] { if (GuiAttachment::Exists()) GUIATTACHMENT()->Destroy(); },
                             +[] { if (GuiCustomize::Exists()) GUICUSTOMIZE()->Destroy(); }})
            destroy();
        // The handles are let go before the base teardown, so that the fixture holds no reference
        // to the parts while the world is taken down.
        fuselage = wing = GameObjectPtr();
        PartListFixture::TearDown();
    }
    // Looks the slot up afresh at each call. The handle starts out null and comes back null if
    // GetObject does not fill it, which SetUp checks for the fuselage.
    GameObjectPtr Child(const char* slot) const
    {
        GameObjectPtr part;
        GameObjectManager::GetInstance()->GetObject(
            ObjectSubordinator::GetInstance()->GetChildInSlot(airplane->GetId(), slot), &part);
        return part;
    }
    // Loads a window's layer once, so a test may call this again for a window it has closed and
    // wants to reopen. A returned window is not proof of a built one: ask IsBuilt() where that
    // matters.
    template <class Window>
    static Window* Loaded(Window* window)
    {
        // A damaged layout leaves it unbuilt: the tests say what they need built.
        if (!window->m_bInitialised)
            window->LoadGuiLayer(false);
        return window;
    }
    // The focus is set before Open() because the list shows the choices of the focused object. The
    // same window is used again on a second call in one test, with its cells kept.
    GuiTextureList* OpenTextures(const GameObjectPtr& focus)
    {
        Focus(focus);
        GuiTextureList* list = Loaded(GUITEXTURELIST());
        list->Open();
        Tick(3);
        return list;
    }
    // Gives the items in list order in one string, with "!" after a default one. White as the
    // default followed by red reads "white! red", so one comparison covers content, order and
    // marking.
    static std::string Names(const STDvector<GuiTextureListItem*>& items)
    {
        std::string out;
        for (const GuiTextureListItem* item : items)
            out += (out.empty() ? "" : " ") + guitest::Narrow(item->m_sName) + (item->m_bDefault ? "!" : "");
        return out;
    }
    static std::string Names(const STDvector<GuiAttachmentItem*>& items)
    {
        std::string out;
        for (const GuiAttachmentItem* item : items)
            out += (out.empty() ? "" : " ") + guitest::Narrow(item->m_sName) + (item->m_bDefault ? "!" : "");
        return out;
    }
    // Looks for the one logo by the name of the child object. The medal is not counted, and an id
    // whose object is gone is passed over.
    static bool HasLogo(const GameObjectPtr& part)
    {
        std::set<uint32> ids;
        ObjectSubordinator::GetInstance()->GetChildIds(part, ids);
        for (uint32 id : ids)
            if (GameObject* child = GameObjectManager::GetInstance()->PeekObject(id))
                if (child->GetName() == u"jet_fuselage_logo")
                    return true;
        return false;
    }
    static int32 Index(const GameObjectPtr& part) { return part->GetVariable<int32>(TEXTUREINDEX); }
    // Compares the item's own m_sName. The component name would not do, since texture choices
    // without an object all carry "0" there.
    static GuiTextureListItem* Named(GuiTextureList::listHelper_t& list, const char16_t* name)
    {
        for (GuiTextureListItem* item : list.GetItems())
            if (item->m_sName == name)
                return item;
        return nullptr;
    }
    // Calls the list's click handler directly, without a mouse event. The ASSERT leaves just this
    // helper: if the item is missing the test is marked failed but runs on after the call.
    static void ClickItem(GuiTextureList::listHelper_t& list, const char16_t* name)
    {
        GuiTextureListItem* item = Named(list, name);
        ASSERT_NE(item, nullptr) << guitest::Narrow(name);
        list.OnItemClicked(item);
    }

    GameObjectPtr fuselage;
    GameObjectPtr wing;
};

TEST_F(LooksTest, TheListsOfferTexturesLogosAndTheDefaultAsTheObjectDeclares)
{
    // The logo is offered because its parentslotlist, pattern, is in the fuselage's slotlist.
    GuiTextureList* list = OpenTextures(fuselage);
    EXPECT_EQ(Names(list->GetTextureList().GetItems()), "white! red") << "DEFAULTTEXTURE marks its item";
    EXPECT_EQ(Names(list->GetLogoList().GetItems()), "jet_fuselage_logo") << "the medal waits for its achievement";
    EXPECT_EQ(list->GetTextureList().FindByName(u"0"), list->GetTextureList().GetItems().front())
        << "choices without an object are all named 0; the first is found";

    // The medal's record asks for achievement 7. The lists are not expected to change until the
    // next Refresh(), which reads the choices again.
    USERMANAGER()->AddAchievement(7);
    Focus(wing);
    list->Refresh();
    EXPECT_EQ(Names(list->GetTextureList().GetItems()), "white red default!") << "no DEFAULTTEXTURE: a default item";
    // The default item stands for no entry of the texturelist, so its index is -1, below the first
    // real one at 0.
    EXPECT_EQ(Named(list->GetTextureList(), u"default")->m_iTextureIndex, -1);
    Focus(fuselage);
    list->Refresh();
    EXPECT_EQ(Names(list->GetLogoList().GetItems()), "jet_fuselage_logo jet_fuselage_medal");
    // The test takes the achievement back itself, as the fixture's TearDown deals with windows and
    // parts.
    USERMANAGER()->RemoveAchievement(7);
}

TEST_F(LooksTest, PartModeAndTheWholeAirplaneAndClosingPutsTheLookBack)
{
    GuiTextureList* list = OpenTextures(fuselage);
    ASSERT_TRUE(list->IsBuilt());
    // The scope toggles are never both off.
    list->GetAirplaneToggle()->SetChecked(false);
    // The handler is called by hand after SetChecked(). The toggle was switched off here, and the
    // handler must check it again because the part toggle is off too.
    list->OnToggle(list->GetAirplaneToggle());
    EXPECT_TRUE(list->GetAirplaneToggle()->IsChecked());
    EXPECT_FALSE(list->IsPartMode());

    list->GetPartToggle()->SetChecked(true);
    list->OnToggle(list->GetPartToggle());
    ASSERT_TRUE(list->IsPartMode());
    ClickItem(list->GetTextureList(), u"red");
    EXPECT_EQ(Index(fuselage), 1);
    EXPECT_EQ(Index(wing), 0) << "part mode paints the part alone";
    // A click on the applied look changes nothing.
    fuselage->GetVariable<int32>(TEXTUREINDEX) = 1;
    EXPECT_TRUE(list->IsItemApplied(Named(list->GetTextureList(), u"red")));

    list->GetAirplaneToggle()->SetChecked(true);
    list->OnToggle(list->GetAirplaneToggle());
    // White comes first for a reason. The fuselage is already red from the part mode, and a click
    // on the applied look does nothing, so red alone would leave the wing at 0. White brings both
    // to 0, and red then takes both to 1.
    ClickItem(list->GetTextureList(), u"white");
    ClickItem(list->GetTextureList(), u"red");
    EXPECT_EQ(Index(fuselage), 1);
    EXPECT_EQ(Index(wing), 1) << "the whole airplane takes the look";
    ClickItem(list->GetLogoList(), u"jet_fuselage_logo");
    EXPECT_TRUE(HasLogo(fuselage));
    EXPECT_TRUE(list->IsChanged());

    // Nothing was stored since the opening, so closing goes back to the look found then: index 0
    // on both parts and no logo.
    list->Close();
    Tick(30);
    EXPECT_EQ(Index(fuselage), 0);
    EXPECT_EQ(Index(wing), 0);
    EXPECT_FALSE(HasLogo(fuselage)) << "a logo previewed on a bare part comes off again";
}

TEST_F(LooksTest, AKeptLookStaysAndTheSnapshotSkipsWhatIsMissing)
{
    GuiTextureList* list = OpenTextures(fuselage);
    ClickItem(list->GetTextureList(), u"red");
    // No toggle was touched, so this also shows that a newly opened list paints the whole
    // airplane.
    ASSERT_EQ(Index(wing), 1);
    // Makes the present look the one to return to. Red thereby counts as unchanged, and the
    // Close() below has nothing to put back. The snapshot is keyed by slot name, as the lookup of
    // "fuselage" shows.
    list->StoreUndoState();
    EXPECT_FALSE(list->IsChanged());
    EXPECT_EQ(list->GetSnapshot().count("fuselage"), 1u);
    list->Close();
    Tick(30);
    EXPECT_EQ(Index(fuselage), 1) << "kept";

    // A part that came after the snapshot has nothing recorded and is left as it is.
    list = OpenTextures(fuselage);
    // The second opening recorded red, so undoing this white click must lead back to 1 and not to
    // the 0 the test began with.
    ClickItem(list->GetTextureList(), u"white");
    GameObjectPtr engine;
    // The engine slot was empty when the list opened, so the snapshot has no entry for it.
    // UndoChanges() must pass it by and still restore the fuselage.
    Customization::AttachItem(&engine, airplane->GetId(), u"jet_engine_a", u"airplane\\jet", Customization::kReplace);
    ASSERT_TRUE(engine);
    list->UndoChanges();
    EXPECT_EQ(Index(fuselage), 1);
    EXPECT_FALSE(list->IsChanged());
}

TEST_F(LooksTest, SpreadingEndsOnARingOfParents)
{
    GuiTextureList* list = OpenTextures(fuselage);
    GameObjectPtr a;
    GameObjectPtr b;
    for (GameObjectPtr* part : {&a, &b})
    {
        // The two wings are created loose, not attached to the airplane, so their parent ids can
        // be bent without disturbing the fitted parts.
        AppGameObject::CreateObject(*part, u"jet_wing", u"airplane\\jet", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0,
                                    0, 0);
        ASSERT_TRUE(*part);
    }
    // With a below b and b below a, a climb from parent to parent finds no top.
    // SpreadToWholeObject() has to notice this and return without painting.
    a->GetVariable<uint32>(PARENTID) = b->GetId();
    b->GetVariable<uint32>(PARENTID) = a->GetId();
    list->SpreadToWholeObject(a);
    EXPECT_EQ(Index(wing), 0) << "nothing spread";
    // The ring is opened again before the handles go, so that nothing following the parents during
    // cleanup runs in a circle.
    a->GetVariable<uint32>(PARENTID) = b->GetVariable<uint32>(PARENTID) = 0;
}

TEST_F(LooksTest, ARefillAllocatesNothingAndAddsNoHandler)
{
    GuiTextureList* list = OpenTextures(fuselage);
    // One fill before measuring lets the pool reach its size, so that the counts below compare a
    // refill with a refill.
    list->FillLists();
    const std::size_t blocks = list->GetTextureList().GetPoolBlocks();
    std::vector<int32> callbacks;
    // A fill that registered its handler again would raise each count by one, or by five after the
    // loop, and a click would then be handled several times.
    for (const GuiTextureListItem* item : list->GetTextureList().GetItems())
        callbacks.push_back(item->GetCallbackCount());
    for (int i = 0; i < 5; ++i)
        list->FillLists();
    EXPECT_EQ(list->GetTextureList().GetPoolBlocks(), blocks);
    std::vector<int32> after;
    for (const GuiTextureListItem* item : list->GetTextureList().GetItems())
        after.push_back(item->GetCallbackCount());
    EXPECT_EQ(after, callbacks);
}

TEST_F(LooksTest, ARefilledTextureCellShowsExactlyItsNewItem)
{
    GuiTextureList* list = OpenTextures(airplane);
    GuiTextureList::listHelper_t& textures = list->GetTextureList();
    // The airplane declares no DEFAULTTEXTURE, hence the default item at the end. Its dirt slot
    // brings jet_dirt_spots, while dirt_grime is not listed here.
    ASSERT_EQ(Names(textures.GetItems()), "jet_dirt_spots silver gold default!");
    // A copy, because the refill changes the list's own vector. The old pointers are needed
    // afterwards to tell whether the same cells were used again.
    const STDvector<GuiTextureListItem*> cells = textures.GetItems();
    const WString spotsTooltip = cells[0]->GetTooltip();
    STDvector<int32> handlers;
    for (const GuiTextureListItem* cell : cells)
        handlers.push_back(cell->GetCallbackCount());
    const STDvector<gui::Controller*> effects = cells[0]->GetControllers();
    // Enough ticks for the fade-in to end. Unless the cell is ready now, finding it not ready
    // after the refill would prove nothing.
    Tick(60);
    ASSERT_TRUE(cells[0]->IsReady());

    // The paint layer's cell shows the fuselage's first texture, the gold one its red.
    Focus(fuselage);
    list->Refresh();
    ASSERT_EQ(Names(textures.GetItems()), "white! red");
    EXPECT_EQ(textures.GetItems()[0], cells[0]) << "the cell's own button again";
    EXPECT_EQ(textures.GetItems()[1], cells[1]);
    EXPECT_EQ(cells[0]->m_iTextureIndex, 0);
    EXPECT_EQ(cells[0]->gui::Component::GetName(), u"0");
    EXPECT_NE(cells[0]->GetTooltip(), spotsTooltip) << "no tooltip of the paint layer";
    EXPECT_FALSE(cells[0]->IsReady()) << "it fades in anew";
    EXPECT_EQ(cells[0]->GetControllers(), effects) << "with its own effects, not new ones";
    // Four items shrink to two, so cells[2] and cells[3] are left over. They still exist, which is
    // why the pointer may be asked about here, but they no longer hang in the grid.
    EXPECT_FALSE(textures.GetList()->HasChild(cells[2])) << "the cells beyond the list are out of the grid";
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(cells[i]->GetCallbackCount(), handlers[i]) << "its handler once";

    // The same as a list filled afresh, and a click applies what the cell shows.
    const WString refilled[2] = {cells[0]->GetTooltip(), cells[1]->GetTooltip()};
    // Closing and opening again gives the fill to compare with: the tooltips must equal those of
    // the refill made while the window was open.
    list->Close();
    Tick(30);
    list = OpenTextures(fuselage);
    EXPECT_EQ(cells[0]->GetTooltip(), refilled[0]);
    EXPECT_EQ(cells[1]->GetTooltip(), refilled[1]);
    // Fires the event instead of calling OnItemClicked(), so that the handler registered on the
    // cell is tested too. It must act on the item shown now, index 1 of the fuselage.
    cells[1]->FireEvent(gui::evtClicked);
    EXPECT_EQ(Index(fuselage), 1) << "red";
    EXPECT_EQ(Names(textures.GetItems()), "white! red");
}

TEST_F(LooksTest, InTheAirplaneEditorAChoiceOfTheWingPaintsTheAirplane)
{
    // The state decides which object is edited. In the airplane editor a focused wing leads to its
    // airplane, whereas under "designeragency" the tests below see the focused part's own choices.
    rooms.state = "airplaneeditor";
    Focus(wing);
    GuiAttachment* window = Loaded(GUIATTACHMENT());
    ASSERT_TRUE(window->IsBuilt());
    window->OpenObjectMode();
    Tick(3);
    EXPECT_EQ(window->GetEditedObjectId(), airplane->GetId());
    const std::string names = Names(window->GetGridItems());
    EXPECT_NE(names.find("dirt_grime"), std::string::npos) << names;
    EXPECT_NE(names.find("silver"), std::string::npos) << names;

    // Index 1 is gold here, as the list is the airplane's (silver, gold). On the wing the same
    // index would mean red, so a write to the wrong object would show in Index(wing).
    GuiAttachmentItem* gold = window->FindByTextureIndex(1, false);
    ASSERT_NE(gold, nullptr);
    window->Select(gold);
    window->OnAttach();
    EXPECT_EQ(airplane->GetVariable<int32>(TEXTUREINDEX), 1);
    EXPECT_EQ(Index(wing), 0);
    // The choice is read back from the airplane it was written to.
    gold = window->FindByTextureIndex(1, false);
    EXPECT_TRUE(window->IsItemAttached(gold));
    window->Select(gold);
    // Taking a texture off writes -1, the default, and does not go back to the 0 the airplane
    // started with.
    window->OnDetach();
    EXPECT_EQ(airplane->GetVariable<int32>(TEXTUREINDEX), -1);
    EXPECT_EQ(Index(wing), 0) << "the focused wing keeps its own index";

    // Closing the attachment window closes the customize window; not the reverse.
    GuiCustomize* customize = Loaded(GUICUSTOMIZE());
    customize->OpenObjectMode();
    Tick(3);
    customize->Close();
    Tick(30);
    EXPECT_TRUE(window->IsOpen());
    customize->OpenObjectMode();
    Tick(3);
    window->Close();
    Tick(30);
    // A window that is still fading in reports IsOpening() and not yet IsOpen(), so both are
    // asked.
    EXPECT_FALSE(customize->IsOpen() || customize->IsOpening());
}

TEST_F(LooksTest, TheCustomizeWindowSkipsDirtAndClimbsBack)
{
    rooms.state = "designeragency";
    Focus(airplane);
    GuiCustomize* customize = Loaded(GUICUSTOMIZE());
    ASSERT_TRUE(customize->IsBuilt());
    customize->OpenObjectMode();
    Tick(3);
    const std::string names = Names(customize->GetGridItems());
    // The two records differ in where "dirt_" stands: dirt_grime begins with it and is left out,
    // jet_dirt_spots has it further on and stays.
    EXPECT_EQ(names.find("dirt_grime"), std::string::npos) << names;
    EXPECT_NE(names.find("jet_dirt_spots"), std::string::npos) << "dirt_ inside a name is listed: " << names;
    EXPECT_FALSE(customize->GetBackButton()->IsVisible()) << "the airplane has no parent";

    // The wing has the airplane as its parent, so there is something to climb back to and the
    // button appears.
    Focus(wing);
    customize->RefreshIfShown();
    EXPECT_TRUE(customize->GetBackButton()->IsVisible());
    EXPECT_NE(Names(customize->GetGridItems()).find("white"), std::string::npos);
}

TEST_F(LooksTest, TheDefaultTextureCannotBeTakenOffAndAChoiceIsFoundAgainByItsIndex)
{
    rooms.state = "designeragency";
    Focus(fuselage);
    GuiAttachment* window = Loaded(GUIATTACHMENT());
    window->OpenObjectMode();
    Tick(3);
    GuiAttachmentItem* white = window->FindByTextureIndex(0, false);
    GuiAttachmentItem* red = window->FindByTextureIndex(1, false);
    ASSERT_TRUE(white && red);
    EXPECT_EQ(white->gui::Component::GetName(), u"0");
    EXPECT_EQ(window->FindByName(u"0"), window->GetGridItems().front()) << "the first of the items named 0";
    // White is both the default and the applied texture, so neither button is offered. Enabled and
    // visible are separate states: the attach button stays enabled while hidden.
    window->Select(white);
    EXPECT_TRUE(window->GetAttachButton()->IsEnabled());
    EXPECT_FALSE(window->GetDetachButton()->IsEnabled());
    EXPECT_FALSE(window->GetDetachButton()->IsVisible()) << "the default texture is not taken off";
    EXPECT_FALSE(window->GetAttachButton()->IsVisible()) << "it is applied already";

    window->Select(red);
    EXPECT_TRUE(window->GetAttachButton()->IsVisible());
    window->OnAttach();
    EXPECT_EQ(Index(fuselage), 1);
    // The selection has to be found by texture index. A search by name would stop at the first
    // item called "0", whichever was chosen.
    ASSERT_NE(window->GetSelected(), nullptr) << "the refill found the choice again";
    EXPECT_EQ(window->GetSelected()->m_iTextureIndex, 1);
    EXPECT_TRUE(window->GetDetachButton()->IsVisible());
}

TEST_F(LooksTest, OpeningAgainReselectsTheAttachedItemOrShowsNoItem)
{
    rooms.state = "designeragency";
    Focus(fuselage);
    GuiAttachment* window = Loaded(GUIATTACHMENT());
    window->OpenObjectMode();
    Tick(3);
    GuiAttachmentItem* logo = nullptr;
    for (GuiAttachmentItem* item : window->GetGridItems())
        if (item->m_sName == u"jet_fuselage_logo")
            logo = item;
    ASSERT_NE(logo, nullptr) << Names(window->GetGridItems());
    window->Select(logo);
    window->OnAttach();
    ASSERT_TRUE(HasLogo(fuselage));
    // An attached logo has an object, so the remembered name is not the "0" of plain choices.
    // ItemIdOfName() below turns it into the object's id.
    const WString attached = window->GetRememberedName();
    EXPECT_NE(attached, u"0");
    window->Close();
    Tick(30);
    Focus(fuselage);
    window->OpenObjectMode();
    Tick(3);
    ASSERT_NE(window->GetSelected(), nullptr);
    EXPECT_EQ(window->GetSelected()->gui::Component::GetName(), attached);

    // Removes the logo without going through the window, so the remembered name points to an item
    // that is gone at the next opening.
    Customization::RemoveItem(ItemIdOfName(attached));
    window->Close();
    Tick(30);
    window->OpenObjectMode();
    Tick(3);
    EXPECT_EQ(window->GetSelected(), nullptr);
    // GetEntry() looks in the folder set last, so the folder is chosen first. The expected text
    // comes from the language itself and does not depend on a translation.
    LANGUAGE()->SetFolder(u"inventory");
    EXPECT_EQ(window->GetItemNameText()->GetText(), LANGUAGE()->GetEntry(u"noitem").textual);
}

TEST_F(LooksTest, AnEmptyItemPrototypeLeavesTheTextureListUnbuilt)
{
    const std::string sample =
        testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/texturelist.txt");
    // The layout is UTF-16 with a two-byte mark in front. A file of 102 bytes gives (102 - 2) / 2
    // = 50 characters, copied from the third byte on.
    std::u16string text((sample.size() - 2) / 2, u'\0');
    std::memcpy(text.data(), sample.data() + 2, text.size() * 2);
    const std::u16string row = u"Picture_Vector|texturelist|texture|item|0.03|0.26|0.055|0.09|4|2|0.06|0.1";
    const size_t at = text.find(row);
    // If the sample row is ever edited, the test stops here instead of loading an undamaged
    // layout.
    ASSERT_NE(at, std::u16string::npos);
    // Just the pair 4|2 becomes 0|0; the rest of the row stays, so a refusal to build can be put
    // down to that pair.
    text.replace(at, row.size(), u"Picture_Vector|texturelist|texture|item|0.03|0.26|0.055|0.09|0|0|0.06|0.1");
    // The byte order mark is put back in front, so that the file keeps the form of the sample.
    std::string bytes{'\xFF', '\xFE'};
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    WriteRaw("init/menu/texturelist.txt", bytes);
    IndexMenus();
    GuiTextureList* list = GUITEXTURELIST();
    list->LoadGuiLayer(false);
    EXPECT_FALSE(list->IsBuilt());
    // Unbuilt, it lists and applies nothing.
    Focus(fuselage);
    // Each of these calls works on the lists or the snapshot and has to cope with a window that
    // has no widgets.
    list->Open();
    list->FillLists();
    list->UndoChanges();
    EXPECT_TRUE(list->GetTextureList().GetItems().empty());
}

TEST_F(LooksTest, DamagedLayoutsBuildTheWindowsOrLeaveThemUnbuilt)
{
    rooms.state = "designeragency";
    SweepSampleLayout("texturelist", 1521, [&] {
        GuiTextureList* list = OpenTextures(fuselage);
        // The last item is taken because the first is the default white. In the intact layout it
        // is red, which gives Close() a change to put back.
        if (!list->GetTextureList().GetItems().empty())
            list->GetTextureList().OnItemClicked(list->GetTextureList().GetItems().back());
        list->Close();
        Tick(30);
        const bool built = list->IsBuilt();
        EXPECT_EQ(Index(fuselage), 0) << "closing put the look back";
        // Destroyed after each run, since Loaded() skips a window that is already initialised and
        // the next damaged layout would not be read. IsBuilt() is therefore asked beforehand.
        list->Destroy();
        return built;
    });
    for (const char* layout : {"attachment", "customize"})
    {
        SCOPED_TRACE(layout);
        SweepSampleLayout(layout, 1522, [&] {
            Focus(fuselage);
            // Both windows share the base class GuiAttachmentWindow, and the casts give the two
            // branches one type. Comparing with a std::string compares the text, not the pointers.
            GuiAttachmentWindow* window = layout == std::string("attachment")
                                              ? static_cast<GuiAttachmentWindow*>(GUIATTACHMENT())
                                              : static_cast<GuiAttachmentWindow*>(GUICUSTOMIZE());
            window->LoadGuiLayer(false);
            window->OpenObjectMode();
            Tick(3);
            if (!window->GetGridItems().empty())
                window->OnItemDoubleClicked(window->GetGridItems().back());
            window->OnDetach();
            window->Close();
            Tick(30);
            const bool built = window->IsBuilt();
            // The double click may have painted the fuselage, and unlike the texture list's part
            // of the sweep no restoring is expected on closing. The index is reset so that each
            // run starts from white.
            fuselage->GetVariable<int32>(TEXTUREINDEX) = 0;
            // Both are checked in either pass, because selecting an item in the attachment window
            // can open the customize window as well.
            if (GuiAttachment::Exists())
                GUIATTACHMENT()->Destroy();
            if (GuiCustomize::Exists())
                GUICUSTOMIZE()->Destroy();
            return built;
        });
    }
}
} // namespace


namespace
{
TEST_F(LooksTest, OpeningTheWindowsBringsTheInventoryBarBeforeThem)
{
    rooms.state = "designeragency";
    GuiFrontMenuInventory* bar = GUIFRONTMENUINVENTORY();
    GUIMANAGER()->AddChild(bar, true, false);
    // The bar goes to the back before each opening. Without that, the second check could pass
    // merely because the first window had already brought it forward.
    GUIMANAGER()->SendToBack(bar);
    OpenTextures(airplane);
    EXPECT_EQ(GUIMANAGER()->GetChildren().front(), bar) << "after the texture list";
    GUIMANAGER()->SendToBack(bar);
    Focus(fuselage);
    GuiAttachment* window = Loaded(GUIATTACHMENT());
    window->OpenObjectMode();
    Tick(3);
    EXPECT_EQ(GUIMANAGER()->GetChildren().front(), bar) << "after the attachment window";
    // The fixture's TearDown does not know the bar, so the test takes it out of the manager and
    // destroys it.
    GUIMANAGER()->RemoveChild(bar);
    bar->Destroy();
}
} // namespace

namespace
{
TEST_F(LooksTest, TheAttachmentGridKeepsItsCellsAndShowsEachItsNewItem)
{
    rooms.state = "designeragency";
    Focus(fuselage);
    GuiAttachment* window = Loaded(GUIATTACHMENT());
    window->OpenObjectMode();
    Tick(30);
    // Pairs each cell's address with its number of handlers. One comparison then fails both when a
    // cell is made anew and when a refill registers a handler twice.
    const auto cellsNow = [&] {
        std::vector<std::pair<const GuiAttachmentItem*, int32>> out;
        for (const GuiAttachmentWindow::Cell& cell : window->GetCells())
            out.emplace_back(cell.item, cell.item->GetCallbackCount());
        return out;
    };
    const auto before = cellsNow();
    const std::string fuselageItems = Names(window->GetGridItems());

    // The wing's list in the same cells: each shows its new item as a fresh fill would.
    Focus(wing);
    window->FillGrid();
    const std::string wingItems = Names(window->GetGridItems());
    // If both parts listed the same items, the checks below would pass even with cells that were
    // not updated.
    ASSERT_NE(wingItems, fuselageItems);
    EXPECT_EQ(cellsNow(), before) << "no cell made anew, no handler added";
    const STDvector<GuiAttachmentItem*>& shown = window->GetGridItems();
    for (std::size_t i = 0; i < window->GetCells().size(); ++i)
    {
        const GuiAttachmentWindow::Cell& cell = window->GetCells()[i];
        // The window keeps as many cells as its longest list so far needed. Those past the current
        // list remain in GetCells() but must have no parent.
        if (i >= shown.size())
        {
            EXPECT_EQ(cell.item->GetParent(), nullptr) << "a cell past the list leaves the grid";
            continue;
        }
        EXPECT_EQ(cell.item, shown[i]);
        EXPECT_EQ(cell.item->GetTooltip(), cell.item->GetName()) << guitest::Narrow(cell.item->m_sName);
        EXPECT_EQ(cell.name, cell.item->m_sName) << "its look is its own item's";
        EXPECT_FALSE(cell.item->IsReady()) << "it fades in anew";
        EXPECT_FALSE(cell.selection->IsVisible());
        EXPECT_EQ(cell.item->m_pAttachedMarker, cell.attached);
    }

    // Back on the fuselage the same cells list it again, and the red choice still applies.
    Focus(fuselage);
    // Several refills in a row, so that a handler added per fill would show up in the counts.
    for (int i = 0; i < 3; ++i)
        window->FillGrid();
    EXPECT_EQ(Names(window->GetGridItems()), fuselageItems);
    EXPECT_EQ(cellsNow(), before);
    GuiAttachmentItem* red = window->FindByTextureIndex(1, false);
    ASSERT_NE(red, nullptr);
    window->Select(red);
    window->OnAttach();
    EXPECT_EQ(Index(fuselage), 1);
}
} // namespace

namespace
{
// The player's own airplane is one of the avatar's actors, but holds its parts in an inventory
// of its own: what hangs on it is still shown as hung, and choosing it walks into it.
TEST_F(LooksTest, AnActorWithItsOwnInventoryShowsItsPartsHung)
{
    rooms.state = "designeragency";
    // These two variables give the airplane an inventory of its own, empty at first. The fitted
    // parts are then entered in it, and the airplane joins the avatar's actors, which sets up both
    // conditions at once.
    airplane->AddVariable<bool>("inventory", true);
    airplane->AddVariable<STDvector<uint32>>("inventorylist", {});
    for (const GameObjectPtr& part : {fuselage, wing})
        ASSERT_TRUE(Inventory::AddItemToInventory(airplane->GetId(), part->GetId(), false));
    avatar->GetVariable<STDvector<uint32>>(USERACTORLIST).push_back(airplane->GetId());
    // Makes sure the airplane really counts as an actor; otherwise the test would cover the
    // ordinary case.
    ASSERT_TRUE(USERMANAGER()->IsUserActor(avatar->GetId(), airplane->GetId()));

    Focus(airplane);
    GuiAttachment* window = Loaded(GUIATTACHMENT());
    ASSERT_TRUE(window->IsBuilt());
    window->OpenObjectMode();
    Tick(3);
    GuiAttachmentItem* wingItem = nullptr;
    for (GuiAttachmentItem* item : window->GetGridItems())
    {
        if (item->m_sName == u"jet_wing")
            wingItem = item;
        if (item->m_sName == u"jet_fuselage" || item->m_sName == u"jet_wing")
        {
            EXPECT_TRUE(window->IsItemAttached(item)) << guitest::Narrow(item->m_sName);
        }
        else if (item->m_sName == u"jet_fuselage_logo")
        {
            EXPECT_FALSE(window->IsItemAttached(item)) << "a logo never hung";
        }
    }
    ASSERT_NE(wingItem, nullptr) << Names(window->GetGridItems());
    // The customize window is loaded before the selection, so that it is ready to open when the
    // click on the hung wing asks for it.
    GuiCustomize* customize = Loaded(GUICUSTOMIZE());
    window->Select(wingItem);
    Tick(3);
    EXPECT_TRUE(customize->IsOpen() || customize->IsOpening()) << "the hung wing is walked into";
}
} // namespace
