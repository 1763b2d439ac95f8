/*
 * Builds a small playable world for the staff window tests and gives them short helpers to fill
 * it, drive it and read it back. SetUp copies layouts and texts into the test's folder, registers
 * index keys, adds the avatars and the market, and only then loads the four windows, which rely on
 * what came before. Tests add staff and airplanes by id, open a list, queue answers to the
 * questions they expect, and compare plain strings from Rows, Text and asked. The object manager
 * and the windows are shared singletons, so helpers look objects up by id there, and many can be
 * static.
 */
#pragma once
// The staff windows on the head-up display's test ground: the sample layouts of the staff list,
// its rows, the staff info window, the crew tab, the skills window, the airplane list and the
// message box with their looks and the sample texts; player 0's avatar (user id 1, an actor
// list, salary level 1) and a rival's, a market with its stock, airplanes with crew places and
// staff members made as the data makes them. The crew tab reaches the staff windows through a
// host that answers as the game's does.
#include "../hud/HudFixture.h"

#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gui/Button.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/airplanewindows/GuiAirplaneinfoStaff.h"
#include "game/economy/Balance.h"
#include "game/economy/MarketplaceController.h"
#include "game/management/GuiStaffInfo.h"
#include "game/management/GuiStaffList.h"
#include "game/management/GuiStaffListEntry.h"
#include "game/management/StaffWindows.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"

namespace stafftest
{
using frontendtest::W;

// The game's answers to the crew tab.
class StaffWindowsHost : public AirplaneWindowsHost
{
public:
    // Each answer goes unchanged to the function of the same name in staffwindows, so what the
    // crew tab asks of its host ends in the same functions a test can call directly.
    void SetStaffListFilter(int32 flags) override { staffwindows::SetStaffListFilter(flags); }
    void SelectStaffInList(uint32 id) override { staffwindows::SelectStaffInList(id); }
    uint32 GetSelectedStaffId() override { return staffwindows::GetSelectedStaffId(); }
    void UnassignSelectedStaff() override { staffwindows::UnassignSelectedStaff(); }
    bool IsStaffDragging() override { return staffwindows::IsStaffDragging(); }
    bool BeginStaffDrag(uint32 id, int32 x, int32 y) override { return staffwindows::BeginStaffDrag(id, x, y); }
    void CancelStaffDrag() override { staffwindows::CancelStaffDrag(); }
    void SetStaffDragTarget(int32 x, int32 y, bool quick) override { staffwindows::SetStaffDragTarget(x, y, quick); }
    void GetStaffDragSize(int32& width, int32& height) override { staffwindows::GetStaffDragSize(width, height); }
};

class StaffFixture : public hudtest::HudFixture
{
protected:
    // Object id under which OnMarket finds the market. SetUp also takes 800 and 801, so a test's
    // own staff and airplanes need other ids.
    static constexpr uint32 kMarket = 900;

    void SetUp() override
    {
        // The base goes first: application, m_folder and the writing helpers used below are
        // inherited from it.
        HudFixture::SetUp();
        // The host is a member of the fixture and is passed by address, so TearDown has to take it
        // out again before the fixture is destroyed.
        AirplaneWindowsHost::Install(&staffHost);
        // The cast is read from the build folder, unlike the layouts and texts, which come from
        // the source tree.
        application.cast = {frontendtest::Sys(SKYROUTE_BINARY_DIR "/data/cast")};
        std::vector<std::pair<std::string, std::string>> looks;
        for (const char* layout : {"stafflist", "stafflistentry", "staffinfo", "airplaneinfo_staff", "skills",
                                   "airplanelist", "airplanelistentry", "messagebox"})
        {
            WriteRaw(std::string("init/menu/") + layout + ".txt",
                     testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout + ".txt"));
            // A look is optional: a layout without an .ini file adds no entry. Those found are
            // collected and handed to UseData in one call after the loop.
            const std::string look = std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menucontrollers/" + layout + ".ini";
            if (std::filesystem::exists(look))
                looks.push_back({std::string("menucontrollers/") + layout + ".ini", testsupport::ReadFile(look)});
        }
        // Indexed only once all eight layouts are written, and before any window below loads its
        // own.
        IndexMenus();
        UseData(looks);
        WriteRaw("text/en.txt", testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/text/en.txt"));
        // The text file must be in place by now. If loading fails, the assertion leaves SetUp, the
        // test body is skipped and the window pointers stay null, but TearDown still runs.
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {frontendtest::Sys(m_folder + "/text")}, false));
        GameObjectManager* objects = GameObjectManager::GetInstance();
        // The keys are registered before the first Add, so every object below arrives with its
        // index already in place.
        for (HashKey key : {AIRPLANE, AVATAR, STAFF})
            objects->AddIndexKey(key);
        ObjectLinkManager::GetInstance();
        USERMANAGER();
        // The user id is one above the player number here and for the rival, and Airplane below
        // follows the same pairing.
        avatar = Add(800, u"player", u"avatar", [](GameObject& o) {
            o.AddVariable<bool>("avatar", true);
            o.AddVariable<int32>("playernumber", 0);
            o.AddVariable<uint32>("userid", 1);
            o.AddVariable<float>("salaryscale", 1.0f);
            o.AddVariable<WString>("carrier", u"Skyline");
            o.AddVariable<bool>("actorowner", true);
            o.AddVariable<STDvector<uint32>>("useractorlist", STDvector<uint32>{});
        });
        Add(801, u"Valdane", u"avatar", [](GameObject& o) {
            o.AddVariable<bool>("avatar", true);
            o.AddVariable<int32>("playernumber", 1);
            o.AddVariable<uint32>("userid", 2);
        });
        // The stock list starts empty but must exist, because OnMarket appends to it in place.
        Add(kMarket, u"market", u"special",
            [](GameObject& o) { o.AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>{}); });
        market.AddObject(kMarket);
        list = GUISTAFFLIST();
        info = GUISTAFFINFO();
        tab = GUIAIRPLANEINFOSTAFF();
        airplanes = GUIAIRPLANELIST();
        // The element type is spelled out because the four pointers have different types, from
        // which a braced list could not deduce a common one.
        for (GuiAppContainer* window : std::initializer_list<GuiAppContainer*>{list, info, tab, airplanes})
            window->LoadGuiLayer(true);
    }
    void TearDown() override
    {
        // Removed before the base tears down, while staffHost is still alive.
        AirplaneWindowsHost::Remove(&staffHost);
        HudFixture::TearDown();
    }

    // Fill needs its own default type because a template parameter is not deduced from a default
    // argument; the lambda captures nothing and so converts to that function pointer.
    template <class Fill = void (*)(GameObject&)>
    static GameObjectPtr Add(uint32 id, const WString& name, const WString& folder, Fill fill = [](GameObject&) {})
    {
        GameObjectPtr object(new GameObject(name, folder, false));
        object->SetId(id);
        // Runs before AddObject, so the object already has its id and its variables when the
        // manager receives it.
        fill(*object);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    // A staff member of the player (or of the market for player -1) of that kind and name.
    template <class Fill = void (*)(GameObject&)>
    static GameObjectPtr Staff(uint32 id, const char* kind, const WString& name, int32 player,
                               Fill fill = [](GameObject&) {})
    {
        // Every kind shares this object name and folder; the variables "kind" and "objectname"
        // tell staff members apart.
        return Add(id, u"pilot1", u"staff\\employees", [&](GameObject& o) {
            o.AddVariable<bool>("staff", true);
            o.AddVariable<bool>("actor", true);
            o.AddVariable<String>("kind", String(kind));
            o.AddVariable<WString>("objectname", name);
            // For player -1 the variable is left out altogether, not set to -1. The market's stock
            // is not touched here either: a member for sale also needs OnMarket.
            if (player >= 0)
                o.AddVariable<int32>("playernumber", player);
            o.AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>{});
            fill(o);
        });
    }
    // An airplane of the player with crew places.
    template <class Fill = void (*)(GameObject&)>
    static GameObjectPtr Airplane(uint32 id, const WString& name, int32 player, uint16 pilots, uint16 stewards,
                                  Fill fill = [](GameObject&) {})
    {
        return Add(id, u"widebody", u"airplane", [&](GameObject& o) {
            o.AddVariable<bool>("airplane", true);
            // Player 0 gives user id 1 and any other player gives 2, which fits the two avatars of
            // SetUp, so pass only 0 or 1.
            o.AddVariable<uint32>("userid", player == 0 ? 1u : 2u);
            o.AddVariable<int32>("playernumber", player);
            o.AddVariable<WString>("objectname", name);
            o.AddVariable<STDvector<uint32>>("pilotidlist", STDvector<uint32>{});
            o.AddVariable<STDvector<uint32>>("stewardidlist", STDvector<uint32>{});
            o.AddVariable<uint16>("maxnumpilot", pilots);
            o.AddVariable<uint16>("maxnumsteward", stewards);
            // The pilots' minimum equals their maximum while stewards are optional: with 2 and 3
            // the airplane asks for exactly 2 pilots and 0 to 3 stewards.
            o.AddVariable<uint16>("minnumpilot", pilots);
            o.AddVariable<uint16>("minnumsteward", 0);
            o.AddVariable<int32>("schedulestate", 0);
            // Runs last, so a test's fill can change any of the variables above as well as add its
            // own.
            fill(o);
        });
    }
    void OnMarket(const GameObjectPtr& object)
    {
        GameObjectPtr stock;
        GameObjectManager::GetInstance()->GetObject(kMarket, &stock);
        // Only the id is stored, without a check for duplicates: listing the same object twice
        // enters it twice.
        stock->GetVariable<STDvector<uint32>>(INVENTORYLIST).push_back(object->GetId());
    }
    // Overwrites in place the state that Airplane sets to 0, so it is meant for objects made by
    // that helper.
    static void Fly(const GameObjectPtr& airplane) { airplane->GetVariable<int32>(SCHEDULESTATE) = 4; }
    // The airplane list open on the player's airplanes with that one selected.
    void ChooseAirplane(const GameObjectPtr& airplane)
    {
        airplanes->Open();
        Tick(30);
        airplanes->SelectEntryByObject(airplane->GetId(), false);
    }
    void OpenList(int32 mode = 1)
    {
        // The state is set before opening, so the list comes up in the wanted mode at once.
        list->SetState(static_cast<uint32>(mode));
        list->Open();
        Tick(30);
    }
    // The rows' names in order, the selected one marked "*".
    std::string Rows() const
    {
        // Two rows A and B with B selected give "A B*"; an empty list gives an empty string.
        std::string rows;
        for (GuiObjectListEntry* row : list->GetEntries())
        {
            rows += (rows.empty() ? "" : " ") + guitest::Narrow(row->GetNameText()->GetText());
            if (row == list->GetSelectedEntry())
                rows += "*";
        }
        return rows;
    }
    // An index past the end throws from at() and fails the test. The cast is unchecked and relies
    // on the staff list holding only staff rows.
    GuiStaffListEntry* Row(size_t index) const { return static_cast<GuiStaffListEntry*>(list->GetEntries().at(index)); }
    GuiStaffListEntry* RowOf(uint32 id) const
    {
        for (GuiObjectListEntry* row : list->GetEntries())
            if (row->GetObjectId() == id)
                return static_cast<GuiStaffListEntry*>(row);
        // Null means no row shows that object, so a test can also use this to prove a row is gone.
        return nullptr;
    }
    // The showing box answers with its button of that index, or closes unanswered (-1).
    void Answer(int index)
    {
        const auto& boxes = manager->GetMessageBoxes();
        // Searched from the back, so with several boxes showing the one added last is answered. A
        // box still opening counts too.
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            if ((*it)->IsOpen() || (*it)->IsOpening())
            {
                // The caption is noted before the answer, which may close the box.
                asked.push_back(guitest::Narrow((*it)->GetCaptionText()->GetText()));
                if (index < 0)
                    (*it)->Close();
                else
                    (*it)->GetButton(index)->FireEvent(gui::evtClicked);
                // Leaves at once, because the answer may open or remove boxes and the iterator
                // must not be used after that.
                return;
            }
        // Not fatal: the test is marked failed but runs on, and asked gains no entry.
        ADD_FAILURE() << "no box shows";
    }
    // The next question is answered so.
    void WillAnswer(int index)
    {
        // Nothing is answered yet; Answer looks for its box only when the queued call is run. The
        // index is copied into the closure, so it outlives this call.
        script.push_back([this, index] { Answer(index); });
    }
    static const STDvector<uint32>& Crew(const GameObjectPtr& airplane, HashKey list)
    {
        // A reference into the airplane's own variable: it shows later changes, so copy it to
        // compare before and after.
        return airplane->GetVariable<STDvector<uint32>>(list);
    }
    static bool Exists(uint32 id)
    {
        GameObjectPtr object;
        // Both the lookup's result and the pointer must hold.
        return GameObjectManager::GetInstance()->GetObject(id, &object) && object;
    }
    // The text without the breaks the test font's wide letters make.
    static std::string Text(const gui::Text* text)
    {
        std::string shown = guitest::Narrow(text->GetText());
        // Breaks are removed without putting a space in their place: "ab\ncd" reads "abcd", and
        // breaks that belong to the text vanish as well.
        std::erase(shown, '\n');
        return shown;
    }

    StaffWindowsHost staffHost;
    MarketplaceController market;
    GameObjectPtr avatar;
    // The four windows are set near the end of SetUp and are not deleted by the fixture.
    GuiStaffList* list = nullptr;
    GuiStaffInfo* info = nullptr;
    GuiAirplaneinfoStaff* tab = nullptr;
    GuiAirplaneList* airplanes = nullptr;
    // Captions of the boxes answered, in the order of the answers.
    std::vector<std::string> asked;
};
} // namespace stafftest
