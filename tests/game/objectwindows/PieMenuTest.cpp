// The scene's pie menu on the sample layout: its build, the 21 commands offered over a table of
// objects, the bars, the fee buttons and their limits, the target that stands for a focused
// object, and what the commands' clicks do through the systems they reach.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../../base/gui/GuiDataFixture.h"
#include "AirportWindowsFixture.h"
#include "RecordingObjectWindowsHost.h"
#include "base/ai/AISystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/LifeBar.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/actors/ActorController.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/build/BuildSystemImpl.h"
#include "game/economy/EcoSimImpl.h"
#include "game/events/MessageSystem.h"
#include "game/objectwindows/GuiCommandItem.h"
#include "game/objectwindows/GuiPieMenu.h"
#include "game/people/StaffAIController.h"
#include "game/users/LevelSettings.h"
#include "platform/win32/Win32.h"
#include "tests/support/TestSupport.h"

namespace
{
using namespace airporttest;

// The items in the menu's order; the two "clean" commands told apart.
const char* const kItemNames[] = {
    "take",          "cleanshit", "observe",    "open",      "close",         "spread",         "empty",
    "water",         "feedmilk",  "fill",       "customize", "layoff",        "equalizeprices", "heal",
    "increasefield", "goods",     "sterilized", "upgrade",   "decreasefield", "educate",        "sell"};

// A keeper's controller: its member 900 is the worker for the job it is given for a target,
// and it records the jobs started.
class WorkerController : public StaffAIController
{
public:
    // Registers the double under the keeper's trade. The jobs it answers come from the table
    // below, not from that trade.
    WorkerController() : StaffAIController(Trade::kKeeper) {}
    // A target holds one job in the table, so asking for another job, or for a target that is not
    // listed, gives an empty pointer. With {7, 301}, asking for 301 on object 7 finds the worker,
    // while asking for 302 on it finds none. Tests switch commands on and off by filling or
    // clearing this table.
    GameObjectPtr FindWorkerForJob(const GameObjectPtr& target, int32 job) override
    {
        const auto found = jobs.find(target->GetId());
        GameObjectPtr worker;
        if (found != jobs.end() && found->second == job)
            GameObjectManager::GetInstance()->GetObject(900, &worker);
        return worker;
    }
    // Nobody walks here: the request is written down as actor>target:animation with a space after
    // it, so sending 900 to object 7 with 301 reads "900>7:301 ". The true result tells the caller
    // that the job was taken up.
    bool GoToObject(GameObjectPtr actor, GameObjectPtr target, AnimCode animation) override
    {
        started += std::to_string(actor->GetId()) + ">" + std::to_string(target->GetId()) + ":" +
                   std::to_string(static_cast<int>(animation)) + " ";
        return true;
    }
    // Maps a target's id to the job code for which a worker can be found.
    std::map<uint32, int32> jobs;
    // Grows over the whole test and is never cleared, so an unchanged string proves that a click
    // sent nobody.
    std::string started;
};

// Each test places objects, selects one through the focus, and then reads the offered commands or
// fires a click on a command's control. Objects carry just the variables their test needs, since
// the presence of a variable decides much of what the menu shows.
class PieMenuTest : public AirportWindowsFixture
{
protected:
    void SetUp() override
    {
        AirportWindowsFixture::SetUp();
        // The message box's timings and the terrain's settings are supplied here because some
        // tests open a box and one builds a terrain. The terrain settings are the project's own
        // file rather than a sample.
        UseData({{"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"},
                 {"terrain.ini", testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/terrain.ini")}});
        // The box needs a background picture besides the rows shared with the other gui tests, so
        // that row is put in front of them.
        Table("messagebox", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                            "Picture||messageboxback||0|0|400|200\n" +
                                std::string(guitest::kMessageBoxRows));
        // The flag is static and outlives a test, so it is set at both ends: here for a known
        // start, and in TearDown because one test leaves it off.
        LevelSettings::s_Flags.disposalEnabled = true;
        // The pointer is kept so that tests can fill the job table. The fixture never deletes it
        // itself, and it must not be used after TearDown has destroyed the AI system.
        AISYSTEM()->AddController("keeperai", workers = new WorkerController);
        AddObject(900, u"keeper", u"staff",
                  [](GameObject& keeper) { keeper.AddVariable<bool>("staff", true); });
        // The name must match the one the controller was registered under. It and the AddObject
        // call below tie the worker and its controller together from both sides.
        Get(900)->m_sActorControllerName = "keeperai";
        workers->AddObject(900);
        // The menu is loaded last, when the data and the worker are in place. A failed load is a
        // fatal failure in SetUp, so the test's body does not run with an unbuilt menu.
        menu = GUIPIEMENU();
        ASSERT_TRUE(menu->LoadGuiLayer(false));
    }
    void TearDown() override
    {
        LevelSettings::s_Flags.disposalEnabled = true;
        AISYSTEM()->Destroy();
        AirportWindowsFixture::TearDown();
    }
    // An unknown or removed id leaves the pointer empty. Tests use that to check that an object is
    // gone, so a result must not be dereferenced unless the object is known to exist.
    static GameObjectPtr Get(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    // The menu opened on the object, as a selection opens it.
    void Select(uint32 id)
    {
        // The focus comes first because the menu works out its target from the focused object when
        // it opens.
        Focus(id);
        GUIPIEMENU()->Open();
    }
    // The commands the menu shows, in its order.
    std::string Offered() const
    {
        // The names are matched to the items by index, so kItemNames must have the menu's order
        // and length. Only visibility counts: a disabled command is still listed. Names are joined
        // by single spaces, and a menu offering nothing gives an empty string.
        std::string offered;
        for (size_t i = 0; i < menu->GetItems().size(); ++i)
            if (menu->GetItems()[i]->IsVisible())
                offered += (offered.empty() ? "" : " ") + std::string(kItemNames[i]);
        return offered;
    }
    // Compares the text, not the pointers, since one side is a std::string. A misspelt name gives
    // a null pointer, which ClickItem would dereference.
    GuiCommandItem* Item(const std::string& name) const
    {
        for (size_t i = 0; i < menu->GetItems().size(); ++i)
            if (kItemNames[i] == name)
                return menu->GetItems()[i];
        return nullptr;
    }
    // Fires the event straight at the control, without asking whether the command is visible or
    // enabled. A test can therefore click a command whose conditions have changed since the last
    // refresh. The two commands that share a control are reached through the same event.
    void ClickItem(const std::string& name) { Item(name)->GetControl()->FireEvent(gui::evtClicked); }
    // The showing box's button (0 to 2).
    void Answer(int index)
    {
        // Searched from the back, so that the latest box in the list is answered first. A box that
        // is still moving in counts as showing, as its opening takes time.
        const auto& boxes = manager->GetMessageBoxes();
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            if ((*it)->IsOpen() || (*it)->IsOpening())
            {
                (*it)->GetButton(index)->FireEvent(gui::evtClicked);
                // One call answers one box; others in the list stay untouched.
                return;
            }
        ADD_FAILURE() << "no box shows";
    }
    // A sheep of the sample: a walking animal, not sterile.
    static void Sheep(GameObject& o)
    {
        // Sets the three flags as true; the state that tests change or read back follows as
        // separate variables.
        for (const char* flag : {"actor", "animal", "gravitymode"})
            o.AddVariable<bool>(flag, true);
        o.AddVariable<bool>("sterile", false);
        o.AddVariable<WString>("objectname", u"Dolly");
        o.AddVariable<float>("satisfaction", 0.8f);
    }
    // The open flag decides whether "open" or "close" is offered. The most is fixed at 40, the
    // limit the fee tests count on.
    static void Kiosk(GameObject& o, bool open, int32 fee)
    {
        o.AddVariable<bool>("service", true);
        o.AddVariable<bool>("open", open);
        o.AddVariable<int32>("fee", fee);
        o.AddVariable<int32>("maxfee", 40);
    }

    WorkerController* workers = nullptr;
    GuiPieMenu* menu = nullptr;
    // Stands in for the windows the menu opens and closes. Its calls are read back through
    // CallRecord, and its customizeOpen flag is set by the test.
    objectwindowstest::RecordingObjectWindowsHost windowsHost;
};

TEST_F(PieMenuTest, TheBuildTakesEveryControlAndHidesTheLabelsParts)
{
    EXPECT_EQ(menu->GetItems().size(), 21u);
    // The casts give parts of different control types one element type, which the braced list
    // needs.
    for (gui::Component* hidden :
         {static_cast<gui::Component*>(menu->m_pLineAnchor),
          static_cast<gui::Component*>(menu->m_pSatisfactionBack),
          static_cast<gui::Component*>(menu->m_pValueBack), static_cast<gui::Component*>(menu->m_pIncrease),
          static_cast<gui::Component*>(menu->m_pDecrease), static_cast<gui::Component*>(menu->m_pSalesValue)})
        EXPECT_FALSE(hidden->IsVisible()) << guitest::Narrow(hidden->GetName());
    for (gui::Button* slot : menu->m_apSlots)
        EXPECT_FALSE(slot->IsVisible());
    for (auto [part, type] :
         {std::pair{u"airplaneback", gui::Picture::TYPE}, std::pair{u"airportback", gui::Picture::TYPE},
          std::pair{u"textentry", gui::Text::TYPE}, std::pair{u"cityname", gui::Text::TYPE}})
    {
        // Looked up by name and type, as these parts are not reached through members of the menu.
        // The null check is fatal because the next line dereferences the result.
        gui::Component* found = menu->Find(part, type, false, false);
        ASSERT_NE(found, nullptr) << guitest::Narrow(part);
        EXPECT_FALSE(found->IsVisible()) << guitest::Narrow(part);
    }
    // Each command sits on its slot; the two "clean" commands share one control.
    EXPECT_EQ(Item("sell")->GetControl()->GetPixelX(), menu->m_apSlots[5]->GetPixelX());
    EXPECT_EQ(Item("observe")->GetControl()->GetPixelX(), menu->m_apSlots[1]->GetPixelX());
    // With one control for both items, the tests must tell them apart by the items' own
    // visibility.
    EXPECT_EQ(Item("cleanshit")->GetControl(), Item("empty")->GetControl());
}

TEST_F(PieMenuTest, TheCommandsOfferedFollowTheTarget)
{
    AddObject(1, u"sheep", u"animal", Sheep);
    AddObject(2, u"ewe", u"animal",
              [](GameObject& o)
              {
                  Sheep(o);
                  // The count is the only difference from the plain sheep, so the cases below show
                  // what pregnancy changes. It is an int64 here and in the sterilizing test.
                  o.AddVariable<int64>("gestationcount", 3);
              });
    AddObject(3, u"oak", u"plant", [](GameObject& o) { o.AddVariable<bool>("plant", true); });
    AddObject(4, u"kiosk", u"building\\kiosk", [](GameObject& o) { Kiosk(o, false, 10); });
    AddObject(5, u"kiosk", u"building\\kiosk", [](GameObject& o) { Kiosk(o, true, 30); });
    AddObject(6, u"clerk", u"staff",
              [](GameObject& o)
              {
                  o.AddVariable<bool>("staff", true);
                  o.AddVariable<STDvector<String>>("skilllist", {"service"});
                  o.AddVariable<float>("satisfaction", 0.4f);
              });
    AddObject(7, u"dung", u"shit", [](GameObject& o) { o.AddVariable<bool>("shit", true); });
    AddObject(8, u"trough", u"feeder", [](GameObject& o) { o.AddVariable<bool>("feeder", true); });
    AddObject(9, u"stand", u"building",
              [](GameObject& o)
              {
                  o.AddVariable<bool>("building", true);
                  o.AddVariable<STDvector<String>>("provideitemlist", {"item\\tea"});
                  o.AddVariable<STDvector<String>>("upgradelist", {"upgrade\\roof"});
              });
    // A sick sheep: the worker's controller answers it with the heal job.
    AddObject(10, u"sheep", u"animal", Sheep);
    // Sheep 1 and 10 have the same variables, so the difference between "feedmilk" and "heal"
    // comes from 424 and 302 alone. Objects missing from the table, such as the ewe, find no
    // worker for any job.
    workers->jobs = {{7, 301}, {8, 300}, {3, 305}, {1, 424}, {10, 302}};

    struct Case
    {
        uint32 id;
        const char* offered;
    };
    // The expected names must stand in the order of kItemNames, since Offered walks the items in
    // that order.
    const Case cases[] = {
        // Living things are not customized; the pregnant ewe is offered sterilizing, which only
        // tells her state.
        {1, "take observe feedmilk sterilized sell"},
        {2, "take observe sterilized sell"},
        // A plant not in the scene's register is not healed; watering needs the gardener's job.
        {3, "spread water sell"},
        {4, "open customize equalizeprices sell"},
        {5, "close customize equalizeprices sell"},
        {6, "customize layoff increasefield decreasefield educate"},
        {7, "cleanshit sell"},
        {8, "fill"},
        {9, "customize goods upgrade"},
        {10, "take observe heal sterilized sell"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // The menu is not closed between cases, so each selection must also drop the commands left
        // over from the previous target.
        Select(c.id);
        EXPECT_EQ(Offered(), c.offered);
    }

    // The object in hand is offered nothing that asks for a free object.
    BUILDSYSTEM()->m_uiHeldActorId = 1;
    // The same sheep was offered "take observe feedmilk sterilized sell" while it was free; in
    // hand, only "sell" remains.
    Select(1);
    EXPECT_EQ(Offered(), "sell");
    BUILDSYSTEM()->m_uiHeldActorId = 0;

    // Without disposal nothing is sold or laid off.
    LevelSettings::s_Flags.disposalEnabled = false;
    Select(6);
    EXPECT_EQ(Offered(), "customize increasefield decreasefield educate");
    Select(4);
    EXPECT_EQ(Offered(), "open customize equalizeprices");
}

TEST_F(PieMenuTest, ABlockedAccountShowsOpenDisabledAndAClickOpensTheKiosk)
{
    AddObject(4, u"kiosk", u"building\\kiosk",
              [](GameObject& o)
              {
                  Kiosk(o, false, 10);
                  // Ties the kiosk to the account that is blocked below. The name must be the same
                  // in Configure, Transaction and this variable.
                  o.AddVariable<String>("accounttype", "servicecost");
              });
    Select(4);
    // Checked before the block, so that the disabled state further down can only come from the
    // account.
    EXPECT_TRUE(Item("open")->GetControl()->IsEnabled());
    // Spending past the type's threshold blocks it once the location's block is read.
    ECOSIM()->Configure({"servicecost"}, {100}, {500});
    const std::string folder = testsupport::MakeTempFolder("piemenu");
    testsupport::WriteFile(folder + "/loc.xml", "<ecosim><deposit.ll>0</deposit.ll></ecosim>");
    XMLFile file;
    ASSERT_TRUE(file.Open(ToWString16(win32::FromFileSystemPath(folder + "/loc.xml")), XMLFile::MODE_READ));
    ASSERT_TRUE(ECOSIM()->Load(file));
    file.Close();
    ECOSIM()->Transaction("servicecost", 200, 1.0f, true, false);
    // Fatal, because the checks on the menu mean nothing unless the account is really blocked.
    ASSERT_TRUE(ECOSIM()->IsAccountBlocked("servicecost"));
    // The block does not reach the buttons by itself; the menu reads the account when it
    // refreshes.
    menu->UpdateMenu();
    EXPECT_EQ(Offered(), "open customize equalizeprices sell");
    // Blocking leaves the command visible and only disables its control, which is why the offered
    // list above still starts with "open".
    EXPECT_FALSE(Item("open")->GetControl()->IsEnabled());

    // Resetting the economy lifts the block, and after a refresh the same kiosk can be opened
    // again.
    ECOSIM()->Reset();
    menu->UpdateMenu();
    EXPECT_TRUE(Item("open")->GetControl()->IsEnabled());
    ClickItem("open");
    EXPECT_TRUE(Get(4)->GetBoolVariable(OPEN));
    EXPECT_EQ(Offered(), "close customize equalizeprices sell") << "the click refreshes the menu";
}

TEST_F(PieMenuTest, TheBarsShowSatisfactionAndAttractiveness)
{
    AddObject(1, u"sheep", u"animal", Sheep);
    AddObject(10, u"visitor", u"visitor",
              [](GameObject& o)
              {
                  o.AddVariable<bool>("visitor", true);
                  o.AddVariable<uint32>("attractivenesslevel", 3);
              });
    AddObject(11, u"visitor", u"visitor",
              [](GameObject& o)
              {
                  o.AddVariable<bool>("visitor", true);
                  o.AddVariable<uint32>("attractivenesslevel", 6);
              });
    AddObject(12, u"clerk", u"staff",
              [](GameObject& o)
              {
                  o.AddVariable<bool>("staff", true);
                  o.AddVariable<float>("satisfaction", 0.3f);
                  o.AddVariable<STDvector<float>>("skillprogresslist", {1.0f, 0.5f, 1.0f});
              });
    struct Case
    {
        uint32 id;
        float satisfaction; // -1: no bar
        bool red;
        float attractiveness;
    };
    // Replaces the 0.8 that Sheep sets. At 0.5 the second bar stays hidden and at 0.3 it shows, so
    // the two cases lie on either side of the limit for red.
    Get(1)->GetVariable<float>(SATISFACTION) = 0.5f;
    // Levels 3 and 6 both fill the attractiveness bar, so a higher level does not push it past
    // 1.0. The sheep, which has no level, expects 0.0.
    for (const Case& c : {Case{1, 0.5f, false, 0.0f}, Case{10, -1.0f, false, 1.0f},
                          Case{11, -1.0f, false, 1.0f}, Case{12, 0.3f, true, 0.4f}})
    {
        SCOPED_TRACE(c.id);
        Select(c.id);
        // A negative expectation means that the target has no satisfaction at all. The bar and its
        // background must then hide together.
        EXPECT_EQ(menu->m_pSatisfactionBar->IsVisible(), c.satisfaction >= 0.0f);
        EXPECT_EQ(menu->m_pSatisfactionBack->IsVisible(), c.satisfaction >= 0.0f);
        if (c.satisfaction >= 0.0f)
        {
            EXPECT_FLOAT_EQ(menu->m_pSatisfactionBar->GetValue(), c.satisfaction);
            EXPECT_EQ(menu->m_pSatisfactionBar->GetSecondBar()->IsVisible(), c.red);
        }
        EXPECT_FLOAT_EQ(menu->m_pAttractivenessBar->GetValue(), c.attractiveness);
    }
    // A staff member's bar tells the skill progress.
    EXPECT_EQ(guitest::Narrow(menu->m_pSatisfactionBar->GetTooltip()), "Skill progress: 30 per cent");

    // A NaN or huge satisfaction stays within the bar.
    Get(12)->GetVariable<float>(SATISFACTION) = std::numeric_limits<float>::quiet_NaN();
    // Object 12 is still selected from the last case, so a refresh is enough to read the new
    // value. NaN must come out as 0.0, and 1e30 further down as 1.0.
    menu->UpdateMenu();
    EXPECT_FLOAT_EQ(menu->m_pSatisfactionBar->GetValue(), 0.0f);
    Get(12)->GetVariable<float>(SATISFACTION) = 1e30f;
    menu->UpdateMenu();
    EXPECT_FLOAT_EQ(menu->m_pSatisfactionBar->GetValue(), 1.0f);
}

TEST_F(PieMenuTest, FeeStepsKeepTheirLimits)
{
    const int32 most = 40;
    const int32 top = std::numeric_limits<int32>::max();
    struct Case
    {
        int32 fee;
        int32 step;
        bool decrease;
        // Null means that the fee has no upper limit other than the type's own.
        const int32* maxFee;
        int32 expected;
    };
    // 38 + 5 would be 43 and stops at 40, and a fee of 50 that is already too high is pulled down
    // to 40. Downwards, 3 - 5 stops at 0, and so does a fee that starts at -5. Adding 5 to the
    // largest int32 less 2 would overflow, so the result must be the largest value itself.
    for (const Case& c :
         {Case{10, 1, false, &most, 11}, Case{38, 5, false, &most, 40}, Case{50, 1, false, &most, 40},
          Case{3, 5, true, &most, 0}, Case{0, 1, true, nullptr, 0}, Case{10, 5, false, nullptr, 15},
          Case{top - 2, 5, false, nullptr, top}, Case{-5, 1, true, nullptr, 0}})
        EXPECT_EQ(GuiPieMenu::StepFee(c.fee, c.step, c.decrease, c.maxFee), c.expected)
            << c.fee << (c.decrease ? " - " : " + ") << c.step;
}

TEST_F(PieMenuTest, AHeldFeeButtonStepsByOneThenFiveUpToTheMostAndAClickByOne)
{
    AddObject(4, u"kiosk", u"building\\kiosk",
              [](GameObject& o)
              {
                  Kiosk(o, true, 10);
                  o.AddVariable<bool>("blog", true);
                  o.AddVariable<STDvector<String>>("blogtextlabellist", {"tasty"});
              });
    // Has a fee but no maxfee, which is the case of the null limit above.
    AddObject(5, u"stall", u"building", [](GameObject& o) { o.AddVariable<int32>("fee", 3); });
    Select(4);
    EXPECT_TRUE(menu->m_pIncrease->IsVisible());
    EXPECT_EQ(guitest::Narrow(menu->m_pSalesValue->GetText()), "10");

    // The press only starts the stepping; the changes seen below come from the handler, which the
    // test runs by hand in place of the timer.
    menu->OnIncreasePressed();
    std::string seen;
    for (int i = 0; i < 16; ++i)
    {
        RunHandler(GuiPieMenu::kFeeHandler);
        seen += std::to_string(Get(4)->GetVariable<int32>(FEE)) + " ";
    }
    // Ten runs step by 1, from 11 to 20, then four step by 5 up to 40, and the last two stay at
    // the most. That makes the 16 runs.
    EXPECT_EQ(seen, "11 12 13 14 15 16 17 18 19 20 25 30 35 40 40 40 ");
    EXPECT_EQ(guitest::Narrow(menu->m_pSalesValue->GetText()), "40");
    EXPECT_TRUE(Get(4)->GetVariable<STDvector<String>>(BLOGTEXTLABELLIST).empty())
        << "a change clears the comments";
    menu->OnFeeButtonClicked();
    // Released, the timer changes nothing.
    RunHandler(GuiPieMenu::kFeeHandler);
    EXPECT_EQ(Get(4)->GetVariable<int32>(FEE), 40);

    // A quick click steps once; no change leaves the comments.
    Get(4)->GetVariable<STDvector<String>>(BLOGTEXTLABELLIST) = {"tasty"};
    // No handler runs between press and click, so the click itself has to make the single step.
    // Here it is capped at 40, the fee does not change, and the comments must survive.
    menu->OnIncreasePressed();
    menu->OnFeeButtonClicked();
    EXPECT_EQ(Get(4)->GetVariable<int32>(FEE), 40);
    EXPECT_EQ(Get(4)->GetVariable<STDvector<String>>(BLOGTEXTLABELLIST).size(), 1u);
    // From 40, one step down gives 39, so the click follows the direction of the button pressed
    // last.
    menu->OnDecreasePressed();
    menu->OnFeeButtonClicked();
    EXPECT_EQ(Get(4)->GetVariable<int32>(FEE), 39);

    // Without its most, a fee only rises; 3 - 5 stops at 0.
    Select(5);
    menu->OnIncreasePressed();
    menu->OnFeeButtonClicked();
    EXPECT_EQ(Get(5)->GetVariable<int32>(FEE), 4) << "not 0: no most to cap at";
    // Put back to 3 so that the way down is short: three runs of 1 reach 0, and the other eight,
    // the larger step among them, must hold it there.
    Get(5)->GetVariable<int32>(FEE) = 3;
    menu->OnDecreasePressed();
    for (int i = 0; i < 11; ++i)
        RunHandler(GuiPieMenu::kFeeHandler);
    EXPECT_EQ(Get(5)->GetVariable<int32>(FEE), 0);
}

TEST_F(PieMenuTest, TheTargetStandsForAnIndoorObjectOrAStaffHome)
{
    AddObject(20, u"counter", u"building", [](GameObject& o) { o.AddVariable<bool>("staff", true); });
    AddObject(21, u"visitor", u"visitor",
              [](GameObject& o)
              {
                  o.AddVariable<bool>("indoor", true);
                  // The id that the menu follows: with the visitor indoors, the object he
                  // interacts with becomes the target, while the focus stays on him.
                  o.AddVariable<uint32>("interactorid", 20);
              });
    AddObject(22, u"home", u"staffhome");
    // The home has no variables of its own; its first link leads to the worker, who becomes the
    // target.
    LinkFirst(22, 900);
    Select(21);
    EXPECT_EQ(menu->m_uTargetId, 20u);
    Select(22);
    EXPECT_EQ(menu->m_uTargetId, 900u);

    // The target goes: the menu closes at its next refresh, and so does the line.
    Select(20);
    // Removed behind the menu's back. The menu holds an id and not the object, so it finds out
    // when the update handler next looks the id up.
    GameObjectManager::GetInstance()->RemoveObject(20);
    RunHandler(GuiPieMenu::kUpdateHandler);
    EXPECT_FALSE(menu->IsOpen() || menu->IsOpening());
    EXPECT_EQ(menu->m_uTargetId, 0u);
    // Closing must also take the handlers away, or they would go on running for a closed menu.
    EXPECT_FALSE(menu->AreHandlersRegistered());
}

TEST_F(PieMenuTest, OpeningAgainKeepsOneHandlerEach)
{
    AddObject(1, u"sheep", u"animal", Sheep);
    Select(1);
    // The menu is already open here. A second registration of the fee handler would make a held
    // button step twice as often.
    menu->Open();
    EXPECT_EQ(Registrations(GuiPieMenu::kUpdateHandler), 1u);
    EXPECT_EQ(Registrations(GuiPieMenu::kFeeHandler), 1u);
    menu->Close();
    EXPECT_FALSE(menu->AreHandlersRegistered());
}

TEST_F(PieMenuTest, SterilizingAsksAndReportsAndAPregnantAnimalIsOnlyTold)
{
    AddObject(1, u"sheep", u"animal", Sheep);
    AddObject(2, u"ewe", u"animal",
              [](GameObject& o)
              {
                  Sheep(o);
                  o.AddVariable<int64>("gestationcount", 3);
              });
    // Called for its effect alone: the message system has to be there before a click reports to
    // it.
    MessageSystem::Instance();
    struct Case
    {
        uint32 id;
        int button;
        bool sterile;
    };
    // The ewe's box has one button in the middle; the sheep's Yes is the first, No the third.
    for (const Case& c : {Case{2, 1, false}, Case{1, 2, false}, Case{1, 0, true}})
    {
        SCOPED_TRACE(c.id);
        Select(c.id);
        // The answer is queued before the click, because the outcome is checked as soon as
        // ClickItem returns. The case is captured by value, so the queued step does not depend on
        // the loop's variable.
        script.push_back([this, c] { Answer(c.button); });
        ClickItem("sterilized");
        EXPECT_EQ(Get(c.id)->GetVariable<bool>(STERILE), c.sterile);
    }
    // Three clicks leave one message: being told about the pregnancy and answering No both report
    // nothing. The check is fatal because front() on an empty list is undefined.
    ASSERT_EQ(MESSAGESYSTEM()->GetMessages().size(), 1u);
    const MessageSystem::tMessage& message = MESSAGESYSTEM()->GetMessages().front();
    EXPECT_EQ(guitest::Narrow(message.m_sLabel), "sterilized");
    EXPECT_EQ(message.m_Parameters, WStringList{u"Dolly"});
    EXPECT_EQ(message.m_uObjectId, 1u);
    // Only "sterilized" has gone from the list. "feedmilk" is absent for another reason, as this
    // test gives the workers no jobs.
    EXPECT_EQ(Offered(), "take observe sell") << "sterile now";
}

TEST_F(PieMenuTest, SellingTakesOnlyTheFocusedObject)
{
    AddObject(20, u"bench", u"decoration", [](GameObject& o) { o.AddVariable<bool>("decoration", true); });
    AddObject(21, u"visitor", u"visitor",
              [](GameObject& o)
              {
                  o.AddVariable<bool>("indoor", true);
                  o.AddVariable<uint32>("interactorid", 20);
              });
    // The menu acts on the bench the visitor sits on: selling it would sell what was not offered.
    Select(21);
    // Target and focus differ here, 20 against 21, and this difference is what must stop the sale.
    EXPECT_EQ(menu->m_uTargetId, 20u);
    ClickItem("sell");
    EXPECT_TRUE(Get(20));
    EXPECT_TRUE(Get(21));
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 21u) << "the selection stays";
}

TEST_F(PieMenuTest, TheSelectedObjectIsSoldAndTheSelectionEnds)
{
    AddObject(20, u"bench", u"decoration", [](GameObject& o) { o.AddVariable<bool>("decoration", true); });
    AddObject(1, u"sheep", u"animal", Sheep);
    // Brings the build system into being before the first sale, since it is what removes the sold
    // object.
    BUILDSYSTEM();
    // An animal is sold only on Yes; No keeps it and the menu.
    Select(1);
    // Button 2 is the No of a question box, as in the sterilizing test.
    script.push_back([this] { Answer(2); });
    ClickItem("sell");
    EXPECT_TRUE(Get(1));
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 1u);

    // No answer is queued for the bench: a decoration is sold at the click, without a question.
    Select(20);
    ClickItem("sell");
    EXPECT_FALSE(Get(20)) << "the build system removed it";
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 0u);
    EXPECT_FALSE(menu->IsOpen() || menu->IsOpening()) << "the selection's end closes the menu";
}

// The garbage men's own job search behind the menu: a work area that takes in every place, as
// the window tests build no collision world.
class GarbageMen : public StaffAIController
{
public:
    GarbageMen() : StaffAIController(Trade::kGarbageMan) {}
    // Both arguments are ignored, so distance never decides whether a garbage man is found. His
    // state and the target's variables are left to decide.
    bool IsPositionInInfluence(GameObjectPtr, const cPosition&) override { return true; }
};

// A bin with a can in it offers its "clean" while a garbage man is free, and neither when he is
// busy nor once it is empty; litter is cleared by the same trade.
TEST_F(PieMenuTest, TheGarbageMansCommandsFollowHisTradesJobSearch)
{
    // Unlike the keepers' double, this one keeps the real job search, so the commands below depend
    // on the objects' variables and not on a table.
    auto* men = new GarbageMen;
    AISYSTEM()->AddController("garbagemanai", men);
    AddObject(901, u"cleaner", u"worker",
              [](GameObject& o)
              {
                  o.AddVariable<bool>("staff", true);
                  o.AddVariable<int32>("aistatetarget", 2);
              });
    Get(901)->m_sActorControllerName = "garbagemanai";
    men->AddObject(901);
    // Set once more after joining the controller, so that he starts in state 2 whatever joining
    // did to it. In this test 2 counts as free and 16 as busy.
    Get(901)->GetVariable<int32>(AISTATETARGET) = 2;
    AddObject(20, u"bin", u"facility",
              [](GameObject& o)
              {
                  o.AddVariable<bool>("wastecontainer", true);
                  // At 0.8 the bin still has something to empty; at 1.0, set further down, it
                  // counts as empty.
                  o.AddVariable<float>("decay", 0.8f);
              });
    AddObject(21, u"can", u"item", [](GameObject& o) { o.AddVariable<bool>("waste", true); });

    Select(20);
    EXPECT_EQ(Offered(), "empty customize");
    Get(901)->GetVariable<int32>(AISTATETARGET) = 16;
    menu->UpdateMenu();
    EXPECT_EQ(Offered(), "customize") << "the only garbage man is busy";
    Get(901)->GetVariable<int32>(AISTATETARGET) = 2;
    // The man is made free again first, so that the missing "empty" can only come from the bin.
    Get(20)->GetVariable<float>(DECAY) = 1.0f;
    menu->UpdateMenu();
    EXPECT_EQ(Offered(), "customize") << "an empty bin";
    // Litter: both items of the shared "clean" control, so that the control shows.
    Select(21);
    EXPECT_EQ(Offered(), "cleanshit empty");
}

TEST_F(PieMenuTest, WorkersAreSentAndStaffAreasGrowAndShrink)
{
    // Switched off before Init, so that building the terrain does not ask for the water
    // simulation.
    TerrainImpl::Instance()->m_bWaterSimulationRequested = false;
    ASSERT_TRUE(TerrainImpl::Instance()->Init(1, 9, 100.0f, 1));
    // A side with n points has n - 1 cells, hence the subtraction. The radii below are given in
    // cells, which keeps the expected steps independent of the world's size.
    const float cell =
        TerrainImpl::Instance()->GetWorldSize() / float(TerrainImpl::Instance()->GetSize() - 1);
    AddObject(7, u"dung", u"shit", [](GameObject& o) { o.AddVariable<bool>("shit", true); });
    workers->jobs = {{7, 301}};
    Select(7);
    ClickItem("cleanshit");
    EXPECT_EQ(workers->started, "900>7:301 ");
    // No worker at the click: nothing, though one was there at the refresh.
    workers->jobs.clear();
    // The menu has not been refreshed since the table was cleared, so the click has to search for
    // a worker again instead of relying on the earlier result.
    ClickItem("cleanshit");
    EXPECT_EQ(workers->started, "900>7:301 ");
    // A sick animal gets the heal job.
    AddObject(13, u"sheep", u"animal", Sheep);
    workers->jobs = {{13, 302}};
    Select(13);
    ClickItem("heal");
    EXPECT_EQ(workers->started, "900>7:301 900>13:302 ");

    AddObject(12, u"clerk", u"staff",
              [&](GameObject& o)
              {
                  o.AddVariable<bool>("staff", true);
                  o.AddVariable<float>("influenceradius", 6.0f * cell);
                  o.AddVariable<float>("maxinfluenceradius", 7.5f * cell);
              });
    Select(12);
    // Each click adds one cell: 6 becomes 7, then 8 is capped at the object's own limit of 7.5,
    // where it stays.
    for (float expected : {7.0f, 7.5f, 7.5f})
    {
        ClickItem("increasefield");
        EXPECT_FLOAT_EQ(Get(12)->GetVariable<float>(INFLUENCERADIUS), expected * cell);
    }
    // Going down from 7.5, the clicks give 6.5 and 5.5; the next would give 4.5 but stops at 5.
    // That lower limit is not a variable of the object, unlike the upper one.
    for (float expected : {6.5f, 5.5f, 5.0f, 5.0f})
    {
        ClickItem("decreasefield");
        EXPECT_FLOAT_EQ(Get(12)->GetVariable<float>(INFLUENCERADIUS), expected * cell);
    }
    // Laid off, the member goes.
    ClickItem("layoff");
    EXPECT_FALSE(Get(12));
}

TEST_F(PieMenuTest, EqualPricesGiveTheKindTheTargetsFee)
{
    // The fee is copied into the lambda by an initialised capture, because a structured binding
    // cannot be captured directly before C++20.
    for (auto [id, fee] : {std::pair{4u, 10}, std::pair{5u, 20}, std::pair{6u, 30}})
        AddObject(id, u"kiosk", u"building\\kiosk",
                  [fee = fee](GameObject& o)
                  {
                      Kiosk(o, true, fee);
                      o.AddVariable<bool>("blog", true);
                      o.AddVariable<STDvector<String>>("blogtextlabellist", {"fine"});
                  });
    // Another kind, and one of the name without a fee, are left alone.
    AddObject(7, u"stall", u"building\\kiosk", [](GameObject& o) { o.AddVariable<int32>("fee", 50); });
    // This kiosk must not gain a fee variable from the change; the last check of the test looks
    // for that.
    AddObject(8, u"kiosk", u"building\\kiosk");
    Select(4);
    ClickItem("equalizeprices");
    // Kiosk 4 already has the fee of 10, so nothing changes for it and its comment stays. Kiosks 5
    // and 6 drop from 20 and 30 to 10 and lose theirs. The stall shares the type path but not the
    // name, so it keeps 50.
    for (auto [id, fee, comments] :
         {std::tuple{4u, 10, 1u}, std::tuple{5u, 10, 0u}, std::tuple{6u, 10, 0u}, std::tuple{7u, 50, 0u}})
    {
        EXPECT_EQ(Get(id)->GetVariable<int32>(FEE), fee) << id;
        // The stall was given no list of comments, so there is none to read.
        if (id != 7)
        {
            EXPECT_EQ(Get(id)->GetVariable<STDvector<String>>(BLOGTEXTLABELLIST).size(), comments) << id;
        }
    }
    EXPECT_FALSE(Get(8)->HasVariable<int32>(FEE));
}

TEST_F(PieMenuTest, CustomizeOpensBothWindowsOnTheSelectionOrClosesThem)
{
    AddObject(9, u"stand", u"building", [](GameObject& o) { o.AddVariable<bool>("building", true); });
    Select(9);
    CallRecord::Enable(true);
    // Throws away what was recorded before, so that the list below holds just the calls of the two
    // clicks.
    CallRecord::Take();
    ClickItem("customize");
    // Set by hand to play the part of an open window; the second click must then close instead of
    // opening again.
    windowsHost.customizeOpen = true;
    ClickItem("customize");
    const std::vector<std::string> calls = CallRecord::Take();
    CallRecord::Enable(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"Host::OpenCustomizeForSelection 0", "Host::CloseCustomize 0",
                                               "Host::CloseAttachment 0"}));
    // A target that stands for the selection is not customized.
    AddObject(21, u"visitor", u"visitor",
              [](GameObject& o)
              {
                  o.AddVariable<bool>("indoor", true);
                  o.AddVariable<uint32>("interactorid", 9);
              });
    Select(21);
    // The stand was selected directly above and could be customized; reached through the visitor,
    // the same target offers nothing at all.
    EXPECT_EQ(Offered(), "");
}

TEST_F(PieMenuTest, ObserveChasesTheTargetAndASecondClickEndsIt)
{
    AddObject(1, u"sheep", u"animal", Sheep);
    // The camera's state lives in the variables of this object, so it must exist and be made the
    // master before the first click.
    AddObject(800, u"master", u"camera",
              [](GameObject& o)
              {
                  o.AddVariable<bool>("chasemode", false);
                  o.AddVariable<uint32>("interactorid", 0);
              });
    CAMERASYSTEM()->SetMaster(800);
    Select(1);
    DirectCameraControllerImpl* camera = DIRECTCAMERACONTROLLER();
    ClickItem("observe");
    EXPECT_TRUE(camera->GetChaseMode());
    EXPECT_EQ(camera->GetInteractorId(), 1u);
    ClickItem("observe");
    EXPECT_FALSE(camera->GetChaseMode());
    // Ending the chase must also clear the id, or the camera would still name the sheep.
    EXPECT_EQ(camera->GetInteractorId(), 0u);
}
TEST_F(PieMenuTest, ADamagedLayoutBuildsTheMenuOrLeavesItUnbuilt)
{
    AddObject(4, u"kiosk", u"building\\kiosk", [](GameObject& o) { Kiosk(o, true, 10); });
    AddObject(1, u"sheep", u"animal", Sheep);
    // The menu from SetUp has to go first, as the sweep builds its own for each layout. The
    // fixture's pointer must not be used from here until it is fetched again at the end.
    menu->Destroy();
    int32 built = 0;
    // The callback runs for each damaged layout and reports whether the menu came out built. The
    // objects are shared by all the runs, so a fee raised in one run carries over into the next.
    SweepSampleLayout("piemenu", 148,
                      [&]
                      {
                          GuiPieMenu* damaged = GUIPIEMENU();
                          // The result is ignored on purpose: a layout may fail to load, and the
                          // calls below must cope with a menu that was not built.
                          damaged->LoadGuiLayer(true);
                          // The kiosk has a fee and the sheep has none, so the fee calls are tried
                          // both with and without something to change.
                          for (uint32 id : {4u, 1u})
                          {
                              Select(id);
                              damaged->UpdateMenu();
                              damaged->OnIncreasePressed();
                              damaged->UpdateFee();
                              damaged->OnFeeButtonClicked();
                          }
                          damaged->Close();
                          // Read before Destroy, while it still tells how this layout's build
                          // ended.
                          const bool ok = damaged->m_bInitialised;
                          built += ok;
                          damaged->Destroy();
                          // A fee never leaves its limits, built or not.
                          const int32 fee = Get(4)->GetVariable<int32>(FEE);
                          EXPECT_TRUE(fee >= 0 && fee <= 40) << fee;
                          return ok;
                      });
    // Without this check the sweep could pass even if every layout failed to build.
    EXPECT_GT(built, 0);
    // Fetches a valid menu again for the fixture, since the sweep destroyed each one it used.
    menu = GUIPIEMENU();
}
} // namespace
