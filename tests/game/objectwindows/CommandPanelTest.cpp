// The avatar's command panel on the sample layout: its five commands in their slots, the style's
// look-ahead, which commands the avatar, its business and its reach offer, talking to a seller,
// the attachment window opened and closed again, and one timer handler however often it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "game/hud/GuiInventory.h"
#include "game/hud/GuiNotice.h"
#include "game/hud/NoticeData.h"
#include "game/hud/GuiShop.h"
#include "game/objectwindows/GuiCommand.h"
#include "game/objectwindows/GuiCommandCustomize.h"
#include "game/objectwindows/GuiCommandItem.h"
#include "game/objectwindows/ObjectWindowsHost.h"
#include "game/users/UserManager.h"

namespace
{
using namespace hudtest;

// Stands in for the game around the panel. The flags are the answers the commands read, and the
// open and close calls change them as the real windows would, so a second click meets the state
// the first one left. Each such call is also recorded in order.
class PanelHost : public ObjectWindowsHost
{
public:
    // Answers from its parameter, which hides the field of the same name. Setting the field
    // changes only GetCurrentStateName, and "mainmenu" is refused whatever the field holds.
    bool IsGameState(const String& state) override { return state != "mainmenu"; }
    String GetCurrentStateName() override { return state; }
    bool IsConfiguratorShowingAirplane() override { return configurator; }
    bool IsAttachmentOpen() override { return attachmentOpen; }
    void CloseAttachment() override
    {
        attachmentOpen = false;
        calls.push_back("close attachment");
    }
    void OpenAttachmentForSelection() override
    {
        attachmentOpen = true;
        calls.push_back("open attachment");
    }
    bool IsCustomizeOpen() override { return customizeOpen; }
    // Sets both flags because the two windows open together; a later click then finds both open
    // and has to close both.
    void OpenCustomizeForSelection() override
    {
        customizeOpen = attachmentOpen = true;
        calls.push_back("open customize and attachment");
    }
    // With reselecting the window keeps the state it had, without it the window ends closed. The
    // call is recorded in either case.
    void CloseCustomize(bool reselecting) override
    {
        customizeOpen = reselecting && customizeOpen;
        calls.push_back("close customize");
    }
    bool IsEditorDialogOpen() override { return editorDialog; }

    String state = "outdoor";
    bool configurator = false;
    bool attachmentOpen = false;
    bool customizeOpen = false;
    bool editorDialog = false;
    std::vector<std::string> calls;
};

// Sets up the avatar as object 1 at the origin with a reach of 50 and two clerks on the x axis:
// object 2 at 30 is inside that reach, object 3 at 80 is outside. Object 2 has the focus unless a
// test moves it.
class CommandPanelTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        // Installed before any panel exists, so that the commands find this host from their first
        // question on.
        ObjectWindowsHost::Install(&panelHost);
        UseData({{"menucontrollers/command.ini", "guiscanrange = 300\nguiscanwidth = 20\n"},
                 {"menucontrollers/partial.ini", "guiscanrange = 100\n"},
                 {"menucontrollers/shopping.ini", "guiitemsresizetime = 120\nguiitemsresizover = 1.05\n"
                                                  "guiitemsresizepressed = 1.0\nguiitemsshowing = 100\n"}});
        Language("message\tnpc\t#\t\t\nmessage\tseller\t# welcomes you\t\t\n");
        for (const char* layout : {"command", "shopping"})
            WriteRaw(std::string("init/menu/") + layout + ".txt",
                     testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout + ".txt"));
        IndexMenus();
        // Leaves the manager empty, so that the avatar made next is the only one to be found and
        // the ids used here are free.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        avatar = Object(u"anne", u"user", 1, 0.0f);
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<float>("influenceradius", 50.0f);
        avatar->AddVariable<int32>("aistatetarget", 0);
        avatar->AddVariable<AnimCode>("targetanim", GuiCommand::kAnimStand);
        avatar->AddVariable<AnimCode>("animation", GuiCommand::kAnimStand);
        // The avatar flag was added after the object had joined the manager, so this makes sure it
        // is found as the user's avatar; the tests below mean nothing without it.
        ASSERT_EQ(USERMANAGER()->GetCurrentUserAvatarId(), 1u);
        near = Object(u"clerk", u"worker", 2, 30.0f);
        far = Object(u"clerk", u"worker", 3, 80.0f);
        FOCUSSYSTEM()->m_uiFocusId = 2;
    }
    void TearDown() override
    {
        // The fixture's own references go first, then the manager's objects, and the host is
        // removed before the base fixture ends, because the installed pointer leads to a member of
        // this fixture.
        avatar = near = far = GameObjectPtr();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        FOCUSSYSTEM()->m_uiFocusId = 0;
        ObjectWindowsHost::Remove(&panelHost);
        HudFixture::TearDown();
    }
    GameObjectPtr Object(const char16_t* name, const char16_t* folder, uint32 id, float x)
    {
        GameObjectPtr object(new GameObject(name, folder, false));
        object->SetId(id);
        object->AddVariable<NiPoint3>("translation", NiPoint3(x, 0.0f, 0.0f));
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    // Loads the layout, opens the panel and lets two ticks pass. It returns a value and so cannot
    // ASSERT; each caller checks m_bInitialised before it reaches for an item by index.
    GuiCommand* OpenPanel()
    {
        GuiCommand* panel = GUICOMMAND();
        EXPECT_TRUE(panel->LoadGuiLayer(false));
        panel->Open();
        Tick(2);
        return panel;
    }
    // The names of the commands that slide in, in panel order.
    static std::vector<std::string> Offered(GuiCommand* panel)
    {
        // Refreshes first, since the items otherwise still show the offer for the previous focus,
        // avatar state or host flags.
        panel->UpdateItems();
        std::vector<std::string> names;
        for (GuiCommandItem* item : panel->GetItems())
            if (item->IsEnabled())
                names.push_back(guitest::Narrow(item->GetControl()->GetName()));
        return names;
    }
    // Counts entries of that name in the host's list, so a second registration under the same name
    // shows up as 2.
    int32 Handlers(const std::string& name) const
    {
        int32 count = 0;
        for (const auto& handler : host.handlers)
            count += handler.name == name;
        return count;
    }

    PanelHost panelHost;
    GameObjectPtr avatar, near, far;
};

TEST_F(CommandPanelTest, TheFiveCommandsTakeTheirSlotsAndTheStyleSetsTheLookAhead)
{
    GuiCommand* panel = OpenPanel();
    ASSERT_TRUE(panel->m_bInitialised);
    std::vector<std::string> names;
    for (GuiCommandItem* item : panel->GetItems())
        names.push_back(guitest::Narrow(item->GetControl()->GetName()) + "@" +
                        guitest::Narrow(item->GetSlotButton()->GetName()));
    // The order matters beyond this test, as others fetch commands by index: 1 is "buy", 3 is
    // "talk" and 4 is "upgrade". Two slots are shared, button2 by "take" and "buy", button5 by
    // "talk" and "upgrade".
    EXPECT_EQ(names, (std::vector<std::string>{"take@button2", "buy@button2", "operate@button3", "talk@button5",
                                               "upgrade@button5"}));
    EXPECT_FLOAT_EQ(panel->m_fScanRange, 300.0f);
    EXPECT_FLOAT_EQ(panel->m_fScanWidth, 20.0f);

    Config partial(u"partial", u"menucontrollers");
    // A missing key makes the read fail but does not undo what was read before it: the range is
    // already 100 instead of 300 when false comes back.
    EXPECT_FALSE(panel->ReadStyle(partial)) << "guiscanwidth missing";
    EXPECT_FLOAT_EQ(panel->m_fScanRange, 100.0f);
}

// The avatar counts as busy only when both signs agree: a state other than 0 and a target
// animation other than standing. State 5 while standing, or talking in state 0, still offers
// "operate" and "talk". "Upgrade" needs neither reach nor an idle avatar, and "buy" follows the
// configurator alone.
TEST_F(CommandPanelTest, TheAvatarItsBusinessAndItsReachChooseTheCommands)
{
    GuiCommand* panel = OpenPanel();
    ASSERT_TRUE(panel->m_bInitialised);
    const struct
    {
        const char* name;
        uint32 focus;
        int32 state;
        AnimCode playing;
        bool configurator;
        std::vector<std::string> offered;
    } rows[] = {
        {"idle, in reach", 2, 0, GuiCommand::kAnimStand, false, {"operate", "talk", "upgrade"}},
        {"out of reach", 3, 0, GuiCommand::kAnimStand, false, {"upgrade"}},
        {"standing in state 5", 2, 5, GuiCommand::kAnimStand, false, {"operate", "talk", "upgrade"}},
        {"busy talking", 2, 5, GuiCommand::kAnimTalk, false, {"upgrade"}},
        {"talking but in state 0", 2, 0, GuiCommand::kAnimTalk, false, {"operate", "talk", "upgrade"}},
        {"the configurator shows a plane", 2, 0, GuiCommand::kAnimStand, true, {"buy", "operate", "talk", "upgrade"}},
    };
    for (const auto& row : rows)
    {
        // Each row sets all four inputs anew, so no row depends on the one before it.
        FOCUSSYSTEM()->m_uiFocusId = row.focus;
        avatar->GetVariable<int32>(AISTATETARGET) = row.state;
        avatar->GetVariable<AnimCode>(TARGETANIM) = row.playing;
        panelHost.configurator = row.configurator;
        EXPECT_EQ(Offered(panel), row.offered) << row.name;
    }
    // Switched off again, otherwise "buy" would join the lists expected below.
    panelHost.configurator = false;

    panelHost.state = "training";
    FOCUSSYSTEM()->m_uiFocusId = 2;
    avatar->GetVariable<int32>(AISTATETARGET) = 0;
    EXPECT_EQ(Offered(panel), (std::vector<std::string>{"operate", "talk"})) << "no attachments in training";
    panelHost.state = "outdoor";
    // The state is back to "outdoor", so it is this mark on the focused object alone that now
    // takes "upgrade" away.
    near->AddVariable<bool>("notcustomizeable", true);
    EXPECT_EQ(Offered(panel), (std::vector<std::string>{"operate", "talk"}));

    // Without an avatar only what needs none stays.
    avatar->GetVariable<bool>(AVATAR) = false;
    // The flag was overwritten through a reference, so the change is announced here for the avatar
    // to be looked up anew.
    AvatarSet::Changed();
    // Gives "buy" a reason to be offered, so the list shows that the panel still updates without
    // an avatar and drops just "operate" and "talk".
    panelHost.configurator = true;
    EXPECT_EQ(Offered(panel), std::vector<std::string>{"buy"});
}

// The same command is clicked for two people. The clerk has no stock, so the avatar only plays its
// talking animation; the seller has a "kontor" list with one entry, and the shop opens for it as
// well.
TEST_F(CommandPanelTest, TalkingToASellerGreetsAndOpensTheShop)
{
    GuiCommand* panel = OpenPanel();
    ASSERT_TRUE(panel->m_bInitialised);
    GuiCommandItem* talk = panel->GetItems()[3];
    talk->GetControl()->FireEvent(gui::evtClicked);
    EXPECT_EQ(avatar->GetVariable<int32>(AISTATETARGET), GuiCommand::kStateAnimating);
    EXPECT_EQ(avatar->GetVariable<AnimCode>(ANIMATION), GuiCommand::kAnimTalk);
    EXPECT_EQ(GUISHOP()->GetShopObjectId(), 0u) << "no stock, no shop";

    // The first click left the avatar in kStateAnimating. Back at 0, the same check further down
    // can only be met by the second click.
    avatar->GetVariable<int32>(AISTATETARGET) = 0;
    const GameObjectPtr seller = Object(u"seller", u"special", 4, 20.0f);
    seller->AddVariable<STDvector<String>>("kontor", STDvector<String>{"souvenir"});
    seller->AddVariable<WString>("objectname", WString(u"Mo #2"));
    FOCUSSYSTEM()->m_uiFocusId = 4;
    talk->GetControl()->FireEvent(gui::evtClicked);
    EXPECT_EQ(avatar->GetVariable<int32>(AISTATETARGET), GuiCommand::kStateAnimating);
    EXPECT_EQ(GUISHOP()->GetShopObjectId(), 4u) << "the seller's shop opens";
    // The customer is the avatar, object 1, while the shop belongs to the focused seller, object
    // 4.
    EXPECT_EQ(GUISHOP()->GetCustomerId(), 1u);
    EXPECT_TRUE(GUISHOP()->IsOpening() || GUISHOP()->IsOpen());
}

// The command is a toggle on the host's answer: the first click finds no attachment window and
// opens it, which sets the flag, and the second finds it open and closes it.
TEST_F(CommandPanelTest, UpgradeOpensThenClosesAndShowingAgainKeepsOneHandler)
{
    GuiCommand* panel = OpenPanel();
    ASSERT_TRUE(panel->m_bInitialised);
    GuiCommandItem* upgrade = panel->GetItems()[4];
    upgrade->GetControl()->FireEvent(gui::evtClicked);
    upgrade->GetControl()->FireEvent(gui::evtClicked);
    EXPECT_EQ(panelHost.calls, (std::vector<std::string>{"open attachment", "close attachment"}));

    EXPECT_EQ(Handlers("GuiCommand::Update"), 1);
    panel->Show();
    panel->Open();
    EXPECT_EQ(Handlers("GuiCommand::Update"), 1) << "showing an open panel again adds no handler";
    // Closing gives the registration up, and the next Open has to make a new one, or the panel
    // would show without being refreshed.
    panel->Close();
    EXPECT_FALSE(panel->IsUpdateRegistered());
    panel->Open();
    EXPECT_TRUE(panel->IsUpdateRegistered());

    // "buy" does nothing but refresh the panel.
    panelHost.configurator = true;
    // The offer is refreshed by hand so that "buy" is already in when it is clicked; the click
    // must then leave it offered.
    panel->UpdateItems();
    panel->GetItems()[1]->GetControl()->FireEvent(gui::evtClicked);
    EXPECT_TRUE(panel->GetItems()[1]->IsEnabled());
}
} // namespace

namespace
{
// Takes every damaged layout through a whole life of the panel, whether it was built or not: open,
// tick, update, click each item, close and destroy. The clicks need every listed item to have a
// control, so a half-made item must never reach the list.
TEST_F(CommandPanelTest, DamagedPanelLayoutsBuildThePanelOrLeaveItUnbuilt)
{
    SweepSampleLayout("command", 2023, [&] {
        GuiCommand* panel = GUICOMMAND();
        panel->LoadGuiLayer(false);
        // Read before the rest of the round, because the panel is destroyed by the time the answer
        // is returned.
        const bool built = panel->m_bInitialised;
        panel->Open();
        Tick(3);
        panel->UpdateItems();
        for (GuiCommandItem* item : panel->GetItems())
            item->GetControl()->FireEvent(gui::evtClicked);
        panel->Close();
        panel->Destroy();
        return built;
    });
}

// The command is used on its own, without panel, slot or control, since only its offer and its
// action are tested. An animal is offered only with the editor dialog open, and an object marked
// both building and plant counts as a building.
TEST_F(CommandPanelTest, TheCustomizeCommandOpensBothWindowsOrClosesBoth)
{
    GuiCommandCustomize customize;
    const struct
    {
        const char* name;
        const char* kind;
        bool editor;
        const char* state;
        bool offered;
    } rows[] = {
        {"a plain object", nullptr, false, "outdoor", true},
        {"an animal", "animal", false, "outdoor", false},
        {"an animal in the editor", "animal", true, "outdoor", true},
        {"a building, though a plant", "building", false, "outdoor", true},
        {"in training", nullptr, false, "training", false},
        {"in the main menu", nullptr, false, "mainmenu", false},
    };
    for (const auto& row : rows)
    {
        const GameObjectPtr target = Object(u"thing", u"special", 40, 0.0f);
        if (row.kind)
            target->AddVariable<bool>(row.kind, true);
        if (row.kind && std::string(row.kind) == "building")
            target->AddVariable<bool>("plant", true);
        panelHost.editorDialog = row.editor;
        panelHost.state = row.state;
        FOCUSSYSTEM()->m_uiFocusId = 40;
        EXPECT_EQ(customize.IsApplicable(target), row.offered) << row.name;
        // No object 41 exists at this point; the target stays the same and only the focus differs,
        // which is enough to refuse it.
        FOCUSSYSTEM()->m_uiFocusId = 41;
        EXPECT_FALSE(customize.IsApplicable(target)) << row.name << ": only the focused object itself";
        // Frees id 40 for the next row, which makes a new object with other variables under the
        // same id.
        GameObjectManager::GetInstance()->RemoveObject(40);
    }
    panelHost.editorDialog = false;
    panelHost.state = "outdoor";
    const GameObjectPtr target = Object(u"thing", u"special", 40, 0.0f);
    FOCUSSYSTEM()->m_uiFocusId = 40;
    target->AddVariable<bool>("notcustomizeable", true);
    EXPECT_FALSE(customize.IsApplicable(target));
    target->GetVariable<bool>("notcustomizeable") = false;
    // The first call finds both windows closed and opens them through one host call. The second
    // finds both open and closes them one by one, customize before attachment.
    customize.Execute();
    customize.Execute();
    EXPECT_EQ(panelHost.calls,
              (std::vector<std::string>{"open customize and attachment", "close customize", "close attachment"}));
}
} // namespace


namespace
{
// Asking IsApplicable does more than answer here: for a building or vehicle it also shows or
// removes the "customize" notice according to the inventory's mode. The calls are therefore the
// steps of this test, and their order matters.
TEST_F(CommandPanelTest, ABuildingOrVehicleShowsTheCustomizeHintWhileTheInventorySetsColours)
{
    Language("message\tcustomize\tUse Customize.\t\t\nmessage\tnpc\t#\t\t\n");
    Settings("customize", -1.0f);
    Settings("npc", -1.0f);
    SampleTables({"inventory", "notice"});
    GuiCommandCustomize customize;
    GuiInventory* inventory = GUIINVENTORY();
    GuiNotice* notices = GUINOTICE();
    notices->LoadGuiLayer(true);
    const GameObjectPtr shed = Object(u"shed", u"building", 40, 0.0f);
    shed->AddVariable<bool>("building", true);
    FOCUSSYSTEM()->m_uiFocusId = 40;

    // Not while the inventory lists items.
    inventory->OpenCategory(1);
    ASSERT_TRUE(inventory->IsOpening() || inventory->IsOpen());
    EXPECT_TRUE(customize.IsApplicable(shed));
    EXPECT_FALSE(notices->IsShowing("customize"));
    // The colour mode brings it, in place of what showed, once however often the panel asks.
    notices->AddNotice(NoticeData("npc"), u"Hello");
    inventory->OpenCategory(kItemCategoryColourSetting);
    EXPECT_TRUE(customize.IsApplicable(shed));
    EXPECT_TRUE(customize.IsApplicable(shed));
    EXPECT_TRUE(notices->IsShowing("customize"));
    // An empty queue shows two things: the "npc" notice was replaced and not put back in line, and
    // the second question did not add the hint again.
    EXPECT_TRUE(notices->GetQueue().empty());
    // A plain object neither brings nor takes it.
    const GameObjectPtr crate = Object(u"crate", u"special", 41, 0.0f);
    // The crate is neither building nor vehicle, so it is offered the command while the notice
    // stays as the shed left it.
    FOCUSSYSTEM()->m_uiFocusId = 41;
    EXPECT_TRUE(customize.IsApplicable(crate));
    EXPECT_TRUE(notices->IsShowing("customize"));
    // A vehicle takes it away once the colour mode ends; another notice is left alone.
    const GameObjectPtr cart = Object(u"cart", u"vehicle", 42, 0.0f);
    cart->AddVariable<bool>("vehicle", true);
    FOCUSSYSTEM()->m_uiFocusId = 42;
    // Closing ends the colour mode; the hint is checked only after the next question about a
    // vehicle, which is what takes it away.
    inventory->Close();
    EXPECT_TRUE(customize.IsApplicable(cart));
    EXPECT_FALSE(notices->IsShowing("customize"));
    // With the colour mode over, the same question meets a notice of another name, which shows
    // that the removal goes by name and does not clear whatever is on show.
    notices->AddNotice(NoticeData("npc"), u"Hello");
    EXPECT_TRUE(customize.IsApplicable(cart));
    EXPECT_TRUE(notices->IsShowing("npc"));
}
} // namespace
