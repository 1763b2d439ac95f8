// The park's four lists on their sample layouts: which objects get rows under each filter,
// the sort toggles, the sales, openings and sendings home after a scripted question, the
// rename under a scripted text dialog and what the rows show.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "../hud/HudFixture.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "base/gui/EditText.h"
#include "base/gui/TextEditDialog.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/utils/EventData.h"
#include <functional>
#include "base/utils/StringConversion.h"
#include "game/economy/MarketplaceController.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/objects/FindVariable.h"
#include "game/objectwindows/GuiAnimalList.h"
#include "game/objectwindows/GuiAnimalListEntry.h"
#include "game/objectwindows/GuiFacilityList.h"
#include "game/objectwindows/GuiFacilityListEntry.h"
#include "game/objectwindows/GuiPlantList.h"
#include "game/objectwindows/GuiVisitorList.h"
#include "game/objectwindows/GuiVisitorListEntry.h"
#include "game/users/LevelSettings.h"

namespace
{
using hudtest::HudFixture;
using Ids = std::vector<uint32>;

// Builds a small park of animals, facilities, visitors and plants with fixed ids for each test,
// then drives the four lists as a player would: load and open a list, flip its toggles, select a
// row by object id, call a command and compare the rows or the objects left. The lists are shared
// instances reached through their accessors, and the sort direction and the disposal flag are
// statics, so set-up resets those flags and fills an emptied object manager. Answers to questions
// and dialogs wait in a script and must be queued before the command that asks. Timed refreshes
// are made by calling UpdateValues directly.
class ParkListsTest : public HudFixture
{
protected:
    // The tables, texts and flags are in place before the objects are added, and the lists are
    // left to the tests, which open them against this finished park.
    void SetUp() override
    {
        HudFixture::SetUp();
        UseData({{"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"}});
        SampleTables({"animallist", "animallistentry", "facilitylist", "facilitylistentry", "plantlist",
                      "plantlistentry", "visitorlist", "visitorlistentry"});
        // The columns follow the header, so the back picture has no parent and no texture, stands
        // at 0, 0 and measures 400 by 200; the shared button rows are appended to it.
        Table("messagebox", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                            "Picture||messageboxback||0|0|400|200\n" +
                                std::string(guitest::kMessageBoxRows));
        // The same back and button rows as the message box, plus the edit box that receives the
        // text typed by the rename test.
        Table("texteditdialog", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                                "Picture||texteditdialogback||0|0|400|200\n"
                                "EditBox||texteditbox||10|100|200|20\n" +
                                    std::string(guitest::kMessageBoxRows));
        Language("messagebox\tcaptionsellselectedanimal\tSell\t\t\t\t\n"
                 "texteditdialog\tcaptiontext\tRename\t\t\t\t\n");
        // The flag is static and outlives a test; sales tests depend on starting with disposal
        // allowed.
        LevelSettings::s_Flags.disposalEnabled = true;
        // The sort direction is static as well; without this reset, a descending sort left behind
        // by one test would turn round the first rows of the next.
        GuiObjectList::s_bSortDescending = false;
        // The fixed ids below need an empty manager, or objects left in it could collide with them
        // or get rows of their own.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // Animals: rams, ewes, a lamb without the copulate need, a goat, one without a kind,
        // one out of the park and one in actor state 18.
        Animal(230, u"Ada", 1, "sheep", true);
        Animal(231, u"Bea", 0, "sheep", true);
        Animal(232, u"Cid", 1, "sheep", true);
        // Dot is the one sheep without the need that marks an adult, so she is the single row the
        // baby filter is expected to keep.
        Animal(234, u"Dot", 0, "sheep", false);
        Animal(240, u"Eli", 1, "goat", true);
        // The empty kind leaves the variable out altogether; Fay is therefore listed beside any
        // selected kind, and selecting her lists all kinds.
        Animal(241, u"Fay", 0, "", true);
        // Gus is a male sheep like Ada and Cid but inactive, so he tells a sale of the listed rows
        // from a sale of all male sheep.
        Animal(242, u"Gus", 1, "sheep", true)->GetVariable<bool>(ACTIVE) = false;
        // Hal's current state is 3 and 18 is his target, which is enough to keep 243 out of the
        // expected rows.
        GameObjectPtr leaving = Animal(243, u"Hal", 1, "sheep", true);
        leaving->AddVariable<int32>("aistate", 3);
        leaving->AddVariable<int32>("aistatetarget", 18);
        // Facilities: two snack bars (one closed and inactive), a kiosk, an item and an upgrade.
        Facility(500, u"snackbar", "snack", true, true);
        // It shares name and kind with 500 but has no row by default, so it shows which commands
        // reach past the visible rows.
        Facility(501, u"snackbar", "snack", false, false);
        Facility(502, u"kiosk", "drinks", true, true);
        // Item and upgrade are active and open just like the listed facilities, so neither of
        // those flags explains their absence from the rows.
        Object(510, u"cola", u"item")->AddVariable<bool>("open", true);
        Object(511, u"awning", u"upgrade")->AddVariable<bool>("open", true);
        Visitor(600, u"Ivo", 1, 2);
        Visitor(601, u"Jan", 0, 1);
        Visitor(602, u"Kim", 0, 0);
        Plant(700, "oak", true);
        Plant(701, "oak", false);
        Plant(702, "birch", true);
    }
    void TearDown() override
    {
        // The objects go while the fixture beneath is still standing, before its own tear-down
        // runs.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        HudFixture::TearDown();
    }
    // Every object starts active; helpers that want another state write through the reference
    // GetVariable returns afterwards. The manager receives the object only once its id is set,
    // since it is looked up by that id.
    static GameObjectPtr Object(uint32 id, const char16_t* name, const char16_t* folder)
    {
        GameObjectPtr object(new GameObject(name, folder, false));
        object->SetId(id);
        object->AddVariable<bool>("active", true);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    // The object itself is called sheep even for the goat; what tells the animals apart is the
    // objectname, the sex and the kind variable.
    static GameObjectPtr Animal(uint32 id, const char16_t* name, int16 sex, const char* kind, bool adult)
    {
        GameObjectPtr animal = Object(id, u"sheep", u"animal");
        animal->AddVariable<bool>("animal", true);
        animal->AddVariable<WString>("objectname", WString(name));
        animal->AddVariable<int16>("sex", sex);
        // An empty string means no kind variable at all, which is a different case from a kind
        // that is stored but empty.
        if (*kind)
            animal->AddVariable<String>("kind", String(kind));
        // The key of a need is computed rather than a plain name, so the value is put straight
        // into the float table under that key. Its presence is what counts as adult here; 0.5 is
        // just a value to hold.
        if (adult)
            animal->GetTable<VariableTypeOf<float>()>().emplace(NeedCodes::GetKey(NeedCodes::kKeyNeed, NeedCode(34)),
                                                            GameVariable<float>{false, 0.5f});
        // The offer equals the id, so sorting by value gives ascending ids without ties, and an
        // expected price can be read off the id.
        animal->AddVariable<int32>("saleoffer", static_cast<int32>(id));
        return animal;
    }
    static void Facility(uint32 id, const char16_t* name, const char* kind, bool open, bool active)
    {
        GameObjectPtr facility = Object(id, name, u"facility");
        facility->AddVariable<bool>("open", open);
        facility->AddVariable<String>("kind", String(kind));
        facility->GetVariable<bool>(ACTIVE) = active;
    }
    static void Visitor(uint32 id, const char16_t* name, int16 sex, uint32 level)
    {
        GameObjectPtr visitor = Object(id, u"guest", u"visitor");
        visitor->AddVariable<bool>("visitor", true);
        visitor->AddVariable<WString>("objectname", WString(name));
        visitor->AddVariable<int16>("sex", sex);
        // Level 0 stores nothing, so Kim stands for a visitor whose level was never set.
        if (level)
            visitor->AddVariable<uint32>("attractivenesslevel", level);
    }
    static void Plant(uint32 id, const char* kind, bool active)
    {
        GameObjectPtr plant = Object(id, u"tree", u"plant");
        plant->AddVariable<bool>("plant", true);
        plant->AddVariable<String>("kind", String(kind));
        plant->GetVariable<bool>(ACTIVE) = active;
    }
    // Loads the layout, checks that it was built, opens the list and ticks so that the opening has
    // been processed before a test reads rows. A failed build is recorded but does not stop the
    // test, so the list is returned either way.
    template <class List>
    List* Opened(List* list)
    {
        list->LoadGuiLayer(false);
        EXPECT_TRUE(list->m_bInitialised);
        list->Open();
        Tick(30);
        return list;
    }
    // Ids are sorted by default, so that filter tests compare which rows exist whatever the
    // current sort; pass false to get the order the list shows.
    static Ids Rows(const GuiObjectList* list, bool sorted = true)
    {
        Ids ids;
        for (const GuiObjectListEntry* entry : list->GetEntries())
            ids.push_back(entry->GetObjectId());
        if (sorted)
            std::sort(ids.begin(), ids.end());
        return ids;
    }
    static bool Exists(uint32 id) { return GameObjectManager::GetInstance()->PeekObject(id) != nullptr; }
    // 0 Yes, 2 No.
    void Answer(int index) { ScriptAnswer(index); }
    // Stands in for a click on a toggle that may also be switched off: it flips the toggle, and if
    // it is now on, unchecks the rest of its group. Switching off leaves the others alone, so a
    // group can end with none checked.
    static void Toggle(gui::Radiobutton* toggle)
    {
        toggle->SetChecked(!toggle->IsChecked());
        if (toggle->IsChecked())
            for (gui::Radiobutton* other : toggle->GetGroup()->GetMembers())
                if (other != toggle)
                    other->SetChecked(false);
        // The event comes last because the handlers read the checked states; fired earlier, they
        // could still see two toggles on.
        toggle->FireEvent(gui::evtRadioChecked);
    }
};

TEST_F(ParkListsTest, EachListAcceptsItsObjectsUnderEachFilter)
{
    GuiAnimalList* animals = Opened(GUIANIMALLIST());
    struct Case
    {
        gui::Radiobutton* toggle; // null: no filter
        uint32 selected;          // 0: no selected row
        Ids rows;
    };
    // With 230 selected, the kind filter drops the goat 240 but keeps 241, which has no kind.
    // Without a selection, or with 241 selected, there is no kind to compare and all six stay.
    const Case animalCases[] = {
        {nullptr, 0, {230, 231, 232, 234, 240, 241}},
        {animals->m_pMaleToggle, 0, {230, 232, 240}},
        {animals->m_pFemaleToggle, 0, {231, 234, 241}},
        {animals->m_pBabyToggle, 0, {234}},
        {animals->m_pSelectedToggle, 0, {230, 231, 232, 234, 240, 241}},
        // The same kind, and the animal without one.
        {animals->m_pSelectedToggle, 230, {230, 231, 232, 234, 241}},
        {animals->m_pSelectedToggle, 241, {230, 231, 232, 234, 240, 241}},
    };
    for (const Case& c : animalCases)
    {
        // Each case starts from no filter; otherwise the toggle of the case before would stay on,
        // and toggling it again would switch it off.
        animals->GetFilterGroup()->UncheckAll();
        animals->OnFilterChanged();
        // Id 0 belongs to no object, so it clears the selection left by the previous case. It has
        // to happen before the toggle, as the selected-kind filter depends on the selected row.
        animals->SelectEntryByObject(c.selected, false);
        if (c.toggle)
            Toggle(c.toggle);
        // Fills the rows again for the cases without a toggle too, where no radio event follows
        // the selection.
        animals->UpdateEntries();
        EXPECT_EQ(Rows(animals), c.rows) << "animal filter " << animals->m_iFilter << ", selected " << c.selected;
    }

    GuiFacilityList* facilities = Opened(GUIFACILITYLIST());
    EXPECT_EQ(Rows(facilities), (Ids{500, 502})) << "no items, upgrades or inactive facilities";
    facilities->SelectEntryByObject(500, false);
    Toggle(facilities->m_pKindToggle);
    // The member is inverted: 0 while the kind filter is on.
    EXPECT_EQ(facilities->m_iKindFilterOff, 0);
    // The kind filter replaces the active test: 501 comes in although inactive, and the kiosk 502
    // goes for being of another kind.
    EXPECT_EQ(Rows(facilities), (Ids{500, 501})) << "the selected kind, inactive too";

    GuiPlantList* plants = Opened(GUIPLANTLIST());
    EXPECT_EQ(Rows(plants), (Ids{700, 702}));
    plants->SelectEntryByObject(700, false);
    Toggle(plants->m_pKindToggle);
    // The same exchange among the plants: the inactive oak 701 appears and the active birch 702
    // leaves.
    EXPECT_EQ(Rows(plants), (Ids{700, 701}));

    GuiVisitorList* visitors = Opened(GUIVISITORLIST());
    // With 601 selected, 602 is listed too: both have sex 0, while their levels differ, so the
    // level plays no part.
    const Case visitorCases[] = {
        {nullptr, 0, {600, 601, 602}},
        {visitors->m_pMaleToggle, 0, {600}},
        {visitors->m_pFemaleToggle, 0, {601, 602}},
        {visitors->m_pSelectedToggle, 601, {601, 602}},
    };
    for (const Case& c : visitorCases)
    {
        visitors->GetFilterGroup()->UncheckAll();
        visitors->OnFilterChanged();
        visitors->SelectEntryByObject(c.selected, false);
        if (c.toggle)
            Toggle(c.toggle);
        visitors->UpdateEntries();
        EXPECT_EQ(Rows(visitors), c.rows) << "visitor filter " << visitors->m_iFilter;
    }
}

// In the animal list, switching the checked toggle off does not unsort but reverses the order, and
// choosing another toggle starts ascending again. In the facility list, switching off drops the
// comparator.
TEST_F(ParkListsTest, SortTogglesGoAscendingThenDescendingAndTheFacilityListFollowsTheFlag)
{
    GuiAnimalList* animals = Opened(GUIANIMALLIST());
    EXPECT_TRUE(animals->m_pAlphabeticalToggle->IsChecked());
    EXPECT_EQ(Rows(animals, false), (Ids{230, 231, 232, 234, 240, 241})) << "by name, Ada first";
    Toggle(animals->m_pAlphabeticalToggle);
    EXPECT_FALSE(animals->m_pAlphabeticalToggle->IsChecked());
    EXPECT_EQ(Rows(animals, false), (Ids{241, 240, 234, 232, 231, 230}));
    Toggle(animals->m_pValueToggle);
    EXPECT_FALSE(animals->m_pAlphabeticalToggle->IsChecked());
    EXPECT_EQ(Rows(animals, false), (Ids{230, 231, 232, 234, 240, 241})) << "by sale offer, ascending";

    // Loading the layout suffices here, since the comparator can be checked without any rows being
    // shown.
    GUIFACILITYLIST()->LoadGuiLayer(false);
    GuiFacilityList* facilities = GUIFACILITYLIST();
    Toggle(facilities->m_pProfitToggle);
    EXPECT_EQ(facilities->m_pComparator, &GuiObjectList::CompareByProfit);
    Toggle(facilities->m_pProfitToggle);
    EXPECT_EQ(facilities->m_pComparator, nullptr) << "none on: unsorted";
    EXPECT_FALSE(GuiObjectList::s_bSortDescending) << "the facility list leaves the flag";
}

TEST_F(ParkListsTest, SalesAskFirstAndDisposalOffRefusesThem)
{
    MarketplaceController market;
    GuiAnimalList* animals = Opened(GUIANIMALLIST());
    animals->SelectEntryByObject(231, false);
    EXPECT_TRUE(animals->m_pSellButton->IsEnabled());
    // The answer has to be waiting before the call, because the question is asked and settled
    // inside OnSell.
    Answer(2);
    animals->OnSell();
    EXPECT_TRUE(Exists(231)) << "No";
    LevelSettings::s_Flags.disposalEnabled = false;
    // With disposal off a different box appears, answered with button 1 instead of Yes or No. The
    // empty script afterwards proves that the box did show and used the answer up.
    Answer(1);
    animals->OnSell();
    EXPECT_TRUE(Exists(231)) << "disposal off: the box alone";
    EXPECT_TRUE(script.empty());
    LevelSettings::s_Flags.disposalEnabled = true;
    Answer(0);
    animals->OnSell();
    EXPECT_FALSE(Exists(231)) << "Yes";

    // All of the selected kind that the male filter lists: the ewe stays.
    Toggle(animals->m_pMaleToggle);
    // The selection is made under the male filter, whose rows are now Ada, Cid and Eli; the sale
    // takes those of them that share Ada's kind.
    animals->SelectEntryByObject(230, false);
    Answer(0);
    animals->OnSellAllSelected();
    for (uint32 id : {230u, 232u})
        EXPECT_FALSE(Exists(id)) << id;
    // Each stays for its own reason: 234 is a sheep hidden by the male filter, 240 is listed but a
    // goat, and 242 is a male sheep without a row because he is inactive.
    for (uint32 id : {234u, 240u, 242u})
        EXPECT_TRUE(Exists(id)) << id;
    EXPECT_EQ(animals->GetSelectedEntry(), nullptr);

    // The facility's copies go too, listed or not.
    GuiFacilityList* facilities = Opened(GUIFACILITYLIST());
    // Unlike the animals, facilities are matched in the whole park: 501 has no row and is sold
    // with 500, while the kiosk stays.
    facilities->SelectEntryByObject(500, false);
    Answer(0);
    facilities->OnSellAllSelected();
    EXPECT_FALSE(Exists(500));
    EXPECT_FALSE(Exists(501));
    EXPECT_TRUE(Exists(502));
}

// Facility 500 is open from the start, so opening shows at 501, which has no row at all. Closing
// must then reach both, and the kiosk, of another name, keeps its state.
TEST_F(ParkListsTest, OpenAndCloseAllReachEveryFacilityOfTheName)
{
    GuiFacilityList* facilities = Opened(GUIFACILITYLIST());
    facilities->SelectEntryByObject(500, false);
    Answer(0);
    facilities->OnOpenAllSelected();
    GameObject* closed = GameObjectManager::GetInstance()->PeekObject(501);
    EXPECT_TRUE(closed->GetBoolVariable(OPEN));
    Answer(0);
    facilities->OnCloseAllSelected();
    EXPECT_FALSE(closed->GetBoolVariable(OPEN));
    EXPECT_FALSE(GameObjectManager::GetInstance()->PeekObject(500)->GetBoolVariable(OPEN));
    EXPECT_TRUE(GameObjectManager::GetInstance()->PeekObject(502)->GetBoolVariable(OPEN));
}

TEST_F(ParkListsTest, SendingHomeSelectsTheNextVisitorAndSendAllTakesEveryone)
{
    GuiVisitorList* visitors = Opened(GUIVISITORLIST());
    // The filter leaves 601 and 602 as rows, so once 601 is gone the one candidate for the next
    // selection is 602.
    Toggle(visitors->m_pFemaleToggle);
    visitors->SelectEntryByObject(601, false);
    Answer(0);
    visitors->OnSendHome();
    EXPECT_FALSE(Exists(601));
    ASSERT_NE(visitors->GetSelectedEntry(), nullptr);
    EXPECT_EQ(visitors->GetSelectedEntry()->GetObjectId(), 602u);
    Answer(0);
    visitors->OnSendHomeAll();
    EXPECT_FALSE(Exists(600)) << "the filter hides him; he goes all the same";
    EXPECT_FALSE(Exists(602));
}

TEST_F(ParkListsTest, RenameWritesTheNameOnlyOnOkAndWhileTheAnimalIsThere)
{
    GuiAnimalList* animals = Opened(GUIANIMALLIST());
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // The dialog gets text, then a button; before pressing, during the dialog's loop.
    const auto edit = [this](const char16_t* text, int button, std::function<void()> meanwhile = {}) {
        // Queues a step that runs later, inside the dialog's loop, when edit has already returned;
        // everything it needs is therefore captured by value, including the function to run
        // meanwhile.
        script.push_back([this, text, button, meanwhile] {
            // The default is an empty function, and calling that would throw.
            if (meanwhile)
                meanwhile();
            for (gui::Container* modal : manager->GetModals())
                if (auto* dialog = dynamic_cast<gui::TextEditDialog*>(modal))
                {
                    // The text must be in the box before the button is pressed. The step returns
                    // right after the click, so it no longer walks a list of modals that the click
                    // may have changed.
                    dialog->GetEntry()->SetText(text);
                    dialog->GetButton(button)->FireEvent(gui::evtClicked);
                    return;
                }
            ADD_FAILURE() << "no dialog shows";
        });
    };
    // Looks the animal up afresh at each call and reads it without a null check, so it must not be
    // called once 240 has been removed; the last step asks Exists instead.
    const auto name = [objects] { return guitest::Narrow(objects->PeekObject(240)->GetVariable<WString>(OBJECTNAME)); };
    animals->SelectEntryByObject(240, false);
    edit(u"Rex", 2);
    animals->OnRename();
    EXPECT_EQ(name(), "Eli") << "Cancel";
    // A cancelled rename must not even create the variable that marks a name as chosen by the
    // player.
    EXPECT_FALSE(objects->PeekObject(240)->HasVariable<bool>(OBJECTNAMEUSERDEFINED));
    edit(u"Rex", 0);
    animals->OnRename();
    EXPECT_EQ(name(), "Rex");
    EXPECT_TRUE(objects->PeekObject(240)->GetBoolVariable(OBJECTNAMEUSERDEFINED));
    // The animal is removed while the dialog is up, then OK is pressed with a new name, so the
    // rename has to find out after the dialog that its object is gone.
    edit(u"Max", 0, [objects] { objects->RemoveObject(240); });
    animals->OnRename();
    EXPECT_FALSE(Exists(240)) << "gone meanwhile: nothing written, no crash";
    EXPECT_TRUE(script.empty());
}

TEST_F(ParkListsTest, RowsShowBarsAndValues)
{
    GameObject* ada = GameObjectManager::GetInstance()->PeekObject(230);
    // Just below one half, paired with exactly 0.5 for 231, this pins down the limit: the red
    // second bar shows under 0.5 and not at it.
    ada->AddVariable<float>("satisfaction", 0.49f);
    ada->AddVariable<float>("attractiveness", 6.0f);
    GameObjectManager::GetInstance()->PeekObject(231)->AddVariable<float>("satisfaction", 0.5f);
    GuiAnimalList* animals = Opened(GUIANIMALLIST());
    // Returns null when the object has no row, so callers assert before reading the entry's
    // widgets.
    const auto row = [](GuiObjectList* list, uint32 id) -> GuiObjectListEntry* {
        for (GuiObjectListEntry* entry : list->GetEntries())
            if (entry->GetObjectId() == id)
                return entry;
        return nullptr;
    };
    struct Bar
    {
        uint32 id;
        float value;
        bool red;
    };
    // 232 was given no satisfaction at all; its bar is full and not red.
    for (const Bar& bar : {Bar{230, 0.49f, true}, Bar{231, 0.5f, false}, Bar{232, 1.0f, false}})
    {
        auto* entry = static_cast<GuiAnimalListEntry*>(row(animals, bar.id));
        ASSERT_NE(entry, nullptr);
        EXPECT_FLOAT_EQ(entry->m_pSatisfactionBar->GetValue(), bar.value) << bar.id;
        EXPECT_EQ(entry->m_pSatisfactionBar->GetSecondBar()->IsVisible(), bar.red) << bar.id;
    }
    // No null check is needed: the loop above has already asserted that 230 has a row.
    auto* adaRow = static_cast<GuiAnimalListEntry*>(row(animals, 230));
    EXPECT_FLOAT_EQ(adaRow->m_pAttractivenessBar->m_fSecondValue, 1.0f) << "6 thirds, limited to 1";
    EXPECT_EQ(guitest::Narrow(adaRow->m_pSalePriceValue->GetText()), "230");

    GameObject* bar = GameObjectManager::GetInstance()->PeekObject(502);
    bar->AddVariable<int32>("income", 100);
    GuiFacilityList* facilities = Opened(GUIFACILITYLIST());
    facilities->UpdateValues(EventData());
    auto* kiosk = static_cast<GuiFacilityListEntry*>(row(facilities, 502));
    ASSERT_NE(kiosk, nullptr);
    EXPECT_EQ(guitest::Narrow(kiosk->m_pProfitValue->GetText()), "100") << "no MAINTENANCE: income alone";
    EXPECT_FALSE(kiosk->m_pClosedIcon->IsVisible());

    GuiVisitorList* visitors = Opened(GUIVISITORLIST());
    // Ivo's level 2 fills two thirds of the bar. Kim has no level variable and still shows one
    // third, the lowest step, rather than an empty bar. Thirds are not exact in floating point,
    // hence the tolerance.
    for (const auto& [id, level] : {std::pair{602u, 1.0f / 3.0f}, std::pair{600u, 2.0f / 3.0f}})
    {
        auto* entry = static_cast<GuiVisitorListEntry*>(row(visitors, id));
        ASSERT_NE(entry, nullptr);
        EXPECT_NEAR(entry->m_pLevelBar->GetValue(), level, 1e-6f) << id;
    }
}

TEST_F(ParkListsTest, TheTimedRefreshShowsWhatChangedSinceTheLastOne)
{
    GameObject* ada = GameObjectManager::GetInstance()->PeekObject(230);
    // Satisfaction must exist before the loop, which writes through the pointer FindVariable
    // returns without testing it.
    ada->AddVariable<float>("satisfaction", 0.49f);
    ada->AddVariable<int32>("saleoffer", 800);
    GuiAnimalList* animals = Opened(GUIANIMALLIST());
    // The row is looked up once and kept through all refreshes. That holds because the list is
    // sorted by name and no name changes here, so a new offer does not move it.
    GuiAnimalListEntry* entry = nullptr;
    for (GuiObjectListEntry* row : animals->GetEntries())
        if (row->GetObjectId() == 230)
            entry = static_cast<GuiAnimalListEntry*>(row);
    ASSERT_NE(entry, nullptr);
    // The steps change both values, then the offer alone, then go to the ends of int32. The
    // smallest value has no positive counterpart in that type, so its text cannot be made by
    // negating it first.
    struct Step
    {
        float satisfaction;
        int32 offer;
        const char* shown;
    };
    // Each refresh after a change, and one more with nothing changed, show the object's values.
    for (const Step& step : {Step{0.49f, 800, "800"}, Step{0.8f, -150, "-150"}, Step{0.8f, 0, "0"},
                             Step{0.2f, std::numeric_limits<int32>::min(), "-2147483648"},
                             Step{1.0f, std::numeric_limits<int32>::max(), "2147483647"}})
    {
        *FindVariable<float>(*ada, SATISFACTION) = step.satisfaction;
        *FindVariable<int32>(*ada, SALEOFFER) = step.offer;
        // The second pass has nothing new to show and must leave the texts and bars as they are,
        // not blank or outdated.
        for (int refresh = 0; refresh < 2; ++refresh)
        {
            animals->UpdateValues(EventData());
            EXPECT_EQ(guitest::Narrow(entry->m_pSalePriceValue->GetText()), step.shown);
            EXPECT_FLOAT_EQ(entry->m_pSatisfactionBar->GetValue(), step.satisfaction) << step.shown;
            EXPECT_EQ(entry->m_pSatisfactionBar->GetSecondBar()->IsVisible(), step.satisfaction < 0.5f) << step.shown;
        }
    }
}

TEST_F(ParkListsTest, OneTimedRefreshFillsMovedNewAndReusedRowsInTheirOrder)
{
    GuiAnimalList* animals = Opened(GUIANIMALLIST());
    // Rows are ordered by offer, which equals the id until a step changes it, so the expected
    // order can be read from the prices.
    Toggle(animals->m_pValueToggle);
    // Pairs the name with the price of the same row, so a row that moved or was reused but kept
    // one old text is noticed.
    const auto shown = [animals]
    {
        std::vector<std::string> rows;
        for (GuiObjectListEntry* row : animals->GetEntries())
        {
            auto* entry = static_cast<GuiAnimalListEntry*>(row);
            rows.push_back(guitest::Narrow(entry->GetNameText()->GetText()) + " " +
                           guitest::Narrow(entry->m_pSalePriceValue->GetText()));
        }
        return rows;
    };
    using Rows = std::vector<std::string>;
    struct Step
    {
        const char* change;
        std::function<void()> apply;
        Rows rows;
    };
    // The steps build on one another: Ada's 999 from the first keeps her last in the later ones,
    // and Ivy from the second is still there in the third.
    const Step steps[] = {
        {"an offer that moves the row last",
         [] { *FindVariable<int32>(*GameObjectManager::GetInstance()->PeekObject(230), SALEOFFER) = 999; },
         {"Bea 231", "Cid 232", "Dot 234", "Eli 240", "Fay 241", "Ada 999"}},
        {"an animal gone, another come: its row is reused",
         []
         {
             // One leaves and one arrives between two refreshes, so the number of rows stays at
             // six while their objects differ.
             GameObjectManager::GetInstance()->RemoveObject(232);
             Animal(250, u"Ivy", 0, "sheep", true);
         },
         {"Bea 231", "Dot 234", "Eli 240", "Fay 241", "Ivy 250", "Ada 999"}},
        {"one more: a new row", [] { Animal(235, u"Jo", 1, "sheep", true); },
         {"Bea 231", "Dot 234", "Jo 235", "Eli 240", "Fay 241", "Ivy 250", "Ada 999"}},
    };
    for (const Step& step : steps)
    {
        step.apply();
        // A single refresh per step: moving, refilling and adding rows must all be complete after
        // it, without a second pass.
        animals->UpdateValues(EventData());
        EXPECT_EQ(shown(), step.rows) << step.change;
    }
}

TEST_F(ParkListsTest, TheTimedRefreshInNameOrderMovesRenamedAnimalsAndFollowsReplacedOnes)
{
    GuiAnimalList* animals = Opened(GUIANIMALLIST());
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // Writes the name directly into the object, past the list's own rename, so the list can learn
    // of it only by looking at the object in its next refresh.
    const auto rename = [objects](uint32 id, const char16_t* name)
    { *FindVariable<WString>(*objects->PeekObject(id), OBJECTNAME) = WString(name); };
    const auto rowOf = [animals](uint32 id) -> GuiAnimalListEntry*
    {
        for (GuiObjectListEntry* row : animals->GetEntries())
            if (row->GetObjectId() == id)
                return static_cast<GuiAnimalListEntry*>(row);
        return nullptr;
    };
    struct Step
    {
        const char* change;
        std::function<void()> apply;
        Ids rows;
    };
    // Names decide the order: an empty one sorts before Bea, and Bob falls between Bea and Dot.
    // The last step alters no name, so its order must equal the one before it.
    const Step steps[] = {
        {"Ada renamed Zed goes last", [&] { rename(230, u"Zed"); }, {231, 232, 234, 240, 241, 230}},
        {"Cid's own name emptied sorts first", [&] { rename(232, u""); }, {232, 231, 234, 240, 241, 230}},
        {"Cid named Bob again", [&] { rename(232, u"Bob"); }, {231, 232, 234, 240, 241, 230}},
        {"Dot replaced by another animal of its id",
         [&]
         {
             // The old animal leaves first, because the new one takes over its id. A refresh that
             // recognises objects by id alone would miss the change, so name and offer both differ
             // from Dot's.
             objects->RemoveObject(234);
             *FindVariable<int32>(*Animal(234, u"Abe", 0, "sheep", false), SALEOFFER) = 77;
         },
         {234, 231, 232, 240, 241, 230}},
        {"Eli's base attractiveness", [&] { objects->PeekObject(240)->AddVariable<float>("attractiveness", 1.5f); },
         {234, 231, 232, 240, 241, 230}},
    };
    for (const Step& step : steps)
    {
        step.apply();
        // The refresh after the change, and one more with nothing changed.
        for (int refresh = 0; refresh < 2; ++refresh)
        {
            animals->UpdateValues(EventData());
            EXPECT_EQ(Rows(animals, false), step.rows) << step.change;
        }
    }
    ASSERT_NE(rowOf(230), nullptr);
    EXPECT_EQ(guitest::Narrow(rowOf(230)->GetNameText()->GetText()), "Zed");
    EXPECT_EQ(guitest::Narrow(rowOf(232)->GetNameText()->GetText()), "Bob");
    EXPECT_EQ(guitest::Narrow(rowOf(234)->GetNameText()->GetText()), "Abe");
    // Dot's offer was 234, so a price remembered from the former animal would show up here.
    EXPECT_EQ(guitest::Narrow(rowOf(234)->m_pSalePriceValue->GetText()), "77") << "the new object's value";
    EXPECT_FLOAT_EQ(rowOf(240)->m_pAttractivenessBar->m_fSecondValue, 0.5f) << "1.5 thirds";

    // A click raises the row's button over the bar; the next refresh lays the bar over it again.
    GuiAnimalListEntry* eli = rowOf(240);
    eli->BringToFront(eli->GetClickButton());
    animals->UpdateValues(EventData());
    // Guards the two index reads below; a row with fewer children ends the test instead of reading
    // past the end.
    ASSERT_GE(eli->GetChildren().size(), 2u);
    EXPECT_EQ(eli->GetChildren()[0], eli->m_pAttractivenessBar);
    EXPECT_EQ(eli->GetChildren()[1], eli->m_pAttractivenessBack);
}

TEST_F(ParkListsTest, OpeningOneListClosesTheOther)
{
    GuiAnimalList* animals = Opened(GUIANIMALLIST());
    EXPECT_TRUE(animals->IsOpen());
    Opened(GUIPLANTLIST());
    // A list that is still moving in counts as up too, so both states are ruled out.
    EXPECT_FALSE(animals->IsOpen() || animals->IsOpening());
}
} // namespace

namespace
{
// Each list built from a damaged copy of its layout or its row's, or left unbuilt: it opens,
// refreshes, sorts, filters and closes without harm either way.
template <class List>
bool UseDamagedList(List* list, gui::Radiobutton* List::*filter)
{
    // Runs a list through its whole life and reports whether it was built. The steps up to Close
    // run even if loading failed, since an unbuilt list has to bear them as well; only the
    // filter's event needs a built one.
    list->LoadGuiLayer(true);
    list->Open();
    list->UpdateValues(EventData());
    // The null sender stands for a sort event that names no toggle.
    list->OnSortToggle(nullptr);
    // The member pointer picks the toggle of the given list type. It can be null even in a built
    // list, when the damage hit the toggle's own row.
    if (list->m_bInitialised && list->*filter)
        (list->*filter)->FireEvent(gui::evtRadioChecked);
    // Asks for the first row even when the list has none.
    list->SelectEntryByIndex(0);
    list->Close();
    // Read before Destroy, which takes the list down and could change the answer.
    const bool built = list->m_bInitialised;
    list->Destroy();
    return built;
}

TEST_F(ParkListsTest, DamagedLayoutsBuildOrStayUnbuiltWithoutHarm)
{
    // Row layouts are swept through the list that owns them, as the rows are made when that list
    // fills.
    const struct
    {
        const char* layout;
        std::function<bool()> use;
    } layouts[] = {
        {"animallist", [] { return UseDamagedList(GUIANIMALLIST(), &GuiAnimalList::m_pMaleToggle); }},
        {"animallistentry", [] { return UseDamagedList(GUIANIMALLIST(), &GuiAnimalList::m_pMaleToggle); }},
        {"facilitylist", [] { return UseDamagedList(GUIFACILITYLIST(), &GuiFacilityList::m_pProfitToggle); }},
        {"facilitylistentry", [] { return UseDamagedList(GUIFACILITYLIST(), &GuiFacilityList::m_pProfitToggle); }},
        {"plantlist", [] { return UseDamagedList(GUIPLANTLIST(), &GuiPlantList::m_pStatusToggle); }},
        {"visitorlistentry", [] { return UseDamagedList(GUIVISITORLIST(), &GuiVisitorList::m_pMaleToggle); }},
    };
    // Fixed and raised by one per layout, 151 for the first and 156 for the sixth, so a failing
    // sweep can be repeated.
    std::uint32_t seed = 151;
    for (const auto& swept : layouts)
    {
        SCOPED_TRACE(swept.layout);
        SweepSampleLayout(swept.layout, seed++, swept.use);
        // Puts the intact table back, so the next sweep has just one damaged layout;
        // animallistentry, for example, is tested with a whole animallist.
        SampleTables({swept.layout});
    }
}
} // namespace
