#pragma once
// The part lists' test ground: the head-up display's fixture with the sample layouts of the two
// part lists, their rows and the cabin part info panel, and a small data tree read as the game
// reads it. The cabin folder holds seat rows, a galley, an extra, a part never offered, one
// without slots and a window of a kind of its own; "cabinextra" (the cabin's further folder) a
// seat row of a name the cabin folder has too. The airplane type "jet" has three engines (900,
// 500, 500 in data order A, B, C, A without thrust) and a wing; "glider" has no KIND. An
// airplane (150 seats, idle) owns a cabin with the economy seat row and the galley fitted.
#include <string>

#include <algorithm>
#include <set>
#include <vector>

#include "DealerFixture.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Text.h"
#include "engine/main/NiPoint3.h"
#include "game/airplanewindows/GuiAirplanePartList.h"
#include "game/airplanewindows/GuiCabinPartInfo.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/GuiCabinPartListEntry.h"
#include "game/economy/Balance.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Customization.h"
#include "game/users/UserManager.h"

namespace partlisttest
{
inline const char* const kPartData[][2] = {
    {"cabin/cabin.ini", "cabin = 1\ninventory = 1\nslotlist = seatrow, galley, screen, window\n"
                        "attachmentcastreference = seat, galley, screen, window\n"
                        "additionalattachmentfolderlist = cabinextra\n"},
    {"cabin/seat_economy.ini", "kind = cabinpart\nparentslotlist = seatrow\nparentnodename = Row\nprice = 120\n"
                               "attractiveness = 2\n"},
    {"cabin/seat_comfort.ini", "kind = cabinpart\nparentslotlist = seatrow\nparentnodename = Row\nprice = 1200\n"
                               "attractiveness = 2.5\n"},
    {"cabin/seat_locked.ini", "kind = cabinpart\nparentslotlist = seatrow\nparentnodename = Row\n"
                              "notcustomizeable = 0\n"},
    {"cabin/seat_bare.ini", "kind = cabinpart\nparentnodename = Row\n"},
    {"cabin/galley_economy.ini", "kind = cabinpart\nparentslotlist = galley\nparentnodename = Galley\nprice = 100\n"
                                 "attractiveness = 2.49\n"},
    {"cabin/galley_comfort.ini", "kind = cabinpart\nparentslotlist = galley\nparentnodename = Galley\nprice = 200\n"},
    {"cabin/screen_comfort.ini", "kind = extra\nparentslotlist = screen\nparentnodename = Screens\nprice = 450\n"},
    {"cabin/window_plain.ini", "parentslotlist = window\nparentnodename = Windows\nprice = 3000000\n"},
    {"cabin/window_tinted.ini", "kind = glazing\nparentslotlist = window\nparentnodename = Windows\nprice = 900\n"},
    {"cabinextra/seat_economy.ini", "kind = cabinpart\nparentslotlist = seatrow\nparentnodename = Row\nprice = 130\n"},
    {"airplane/jet/jet.ini", "airplane = 1\nkind = jet\nslotlist = fuselage, engine, wing\n"
                             "attachmentcastreference = jet\n"},
    {"airplane/jet/jet_fuselage.ini", "parentslotlist = fuselage\nparentnodename = Body\nprice = 1000\n"
                                      "defaultmaxnumbookedseat = 150\n"},
    {"airplane/jet/jet_engine_a.ini", "parentslotlist = engine\nparentnodename = Engine\nprice = 900\n"},
    {"airplane/jet/jet_engine_b.ini", "parentslotlist = engine\nparentnodename = Engine\nprice = 500\n"
                                      "defaultthrust = 80\n"},
    {"airplane/jet/jet_engine_c.ini", "parentslotlist = engine\nparentnodename = Engine\nprice = 500\n"
                                      "defaultthrust = 90\n"},
    {"airplane/jet/jet_wing.ini", "parentslotlist = wing\nparentnodename = Wing\nprice = 700\n"},
    {"airplane/glider/glider.ini", "airplane = 1\nslotlist = wing\nattachmentcastreference = glider\n"},
    {"airplane/glider/glider_wing.ini", "parentslotlist = wing\nparentnodename = Wing\nprice = 50\n"},
};

class PartListFixture : public dealertest::DealerFixture
{
protected:
    void SetUp() override
    {
        DealerFixture::SetUp();
        for (const char* layout : {"cabinepartlist", "cabinepartlistentry", "cabinepartinfo", "airplanepartlist",
                                   "airplanepartlistentry"})
            WriteRaw(std::string("init/menu/") + layout + ".txt",
                     testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout + ".txt"));
        IndexMenus();
        Language("global\tnumberseparator\t,\t\t\nglobal\tprice\tPrice\t\t\nglobal\tattractiveness\tAppeal\t\t\n"
                 "cabinpart\tseat_comfort\tComfort seats\t\t\ncabinpartlist\tcaption\tFittings\t\t\n"
                 "airplane\\jet\tjet_engine_b\tEngine B\t\t\nairplane\\jet\tjet_engine_c\t\t\t\n"
                 "airplane\\specialcomponent\tjet_engine_c\tSpecial C\t\t\n"
                 "airplane\\kind\tglider_wing\tGlidewing\t\t\n"
                 "messagebox\tcaptionconfigurateimpossible\tIn service\t\t\n"
                 "messagebox\ttextconfigurateimpossible\tNot now.\t\t\nglobal\tOk\tOK\t\t\n");
        m_data = m_folder + "/partdata";
        airlinetest::WriteTestFile(m_data, "data/datatypes.ini",
                                   testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/datatypes.ini"));
        // The message box takes its look from its style record.
        airlinetest::WriteTestFile(
            m_data, "data/menucontrollers/messagebox.ini",
            testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menucontrollers/messagebox.ini"));
        for (const auto& [relative, text] : kPartData)
            airlinetest::WriteTestFile(m_data, std::string("data/") + relative, text);
        // A subclass's files come after, so that they may replace the ones above.
        for (const auto& [relative, text] : m_extraData)
            airlinetest::WriteTestFile(m_data, std::string("data/") + relative, text);
        ASSERT_TRUE(airlinetest::RestartTestData(m_data));
        airplane = Make(u"jet", u"airplane\\jet");
        // Its seats come from its fuselage, as every refit recomputes them.
        GameObjectPtr fuselage;
        Customization::AttachItem(&fuselage, airplane->GetId(), u"jet_fuselage", u"airplane\\jet",
                                  Customization::kReplace);
        AirplaneController::UpdateAirplaneValues(airplane);
        EXPECT_EQ(airplane->GetVariable<int32>(MAXNUMBOOKEDSEAT), 150);
        if (!airplane->HasVariable<int32>(SCHEDULESTATE))
            airplane->AddVariable<int32>("schedulestate", 0);
        cabin = Make(u"cabin", u"cabin");
        cabin->GetVariable<uint32>(OWNERID) = airplane->GetId();
        seat = Fit(u"seat_economy");
        galley = Fit(u"galley_economy");
        rooms.cabinId = cabin->GetId();
    }
    void TearDown() override
    {
        if (GuiCabinPartList::Exists())
            GUICABINPARTLIST()->Destroy();
        if (GuiCabinPartInfo::Exists())
            GUICABINPARTINFO()->Destroy();
        if (GuiAirplanePartList::Exists())
            GUIAIRPLANEPARTLIST()->Destroy();
        DealerFixture::TearDown();
    }
    static GameObjectPtr Make(const WString& name, const WString& folder)
    {
        GameObjectPtr object;
        AppGameObject::CreateObject(object, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
        EXPECT_TRUE(object) << guitest::Narrow(name);
        return object;
    }
    // A part of the cabin folder fitted into the cabin in place of what fills its slot.
    GameObjectPtr Fit(const WString& name, const WString& folder = u"cabin")
    {
        GameObjectPtr part;
        Customization::AttachItem(&part, cabin->GetId(), name, folder, Customization::kReplace);
        EXPECT_TRUE(part) << guitest::Narrow(name);
        return part;
    }
    // What fills the cabin's seat row now (a revert makes it anew).
    GameObjectPtr SeatRow() const
    {
        GameObjectPtr part;
        GameObjectManager::GetInstance()->GetObject(
            ObjectSubordinator::GetInstance()->GetChildInSlot(cabin->GetId(), "seatrow"), &part);
        return part;
    }
    static void Focus(const GameObjectPtr& object) { FOCUSSYSTEM()->m_uiFocusId = object ? object->GetId() : 0; }
    GuiCabinPartList* OpenCabinList(const GameObjectPtr& focus)
    {
        Focus(focus);
        GuiCabinPartInfo* info = GUICABINPARTINFO();
        // A damaged layout may leave either unbuilt: the tests say what they need built.
        if (!info->m_bInitialised)
            info->LoadGuiLayer(false);
        GuiCabinPartList* list = GUICABINPARTLIST();
        if (!list->m_bInitialised)
            list->LoadGuiLayer(false);
        list->Open();
        Tick(30);
        return list;
    }
    // The rows' part names and folders in order, "+" after an attached one, "*" after the
    // selected one.
    static std::string CabinRows()
    {
        std::string rows;
        for (const GuiCabinPartListEntry* entry : GUICABINPARTLIST()->m_Entries)
            rows += (rows.empty() ? "" : " ") + guitest::Narrow(entry->m_kPart.folder + u"\\" + entry->m_kPart.name) +
                    (entry->m_bAttached ? "+" : "") + (entry == GUICABINPARTLIST()->m_pSelectedEntry ? "*" : "");
        return rows;
    }
    // The names of the cabin's parts, sorted.
    std::string Fitted() const
    {
        std::set<uint32> ids;
        ObjectSubordinator::GetInstance()->GetChildIds(cabin, ids);
        std::vector<std::string> names;
        for (uint32 id : ids)
            if (GameObject* part = GameObjectManager::GetInstance()->PeekObject(id))
                names.push_back(guitest::Narrow(part->GetName()));
        std::sort(names.begin(), names.end());
        std::string text;
        for (const std::string& name : names)
            text += (text.empty() ? "" : " ") + name;
        return text;
    }
    static int64 Upgrades() { return economytest::BookedOn(0, "planeupgrades"); }

    std::string m_data;
    std::vector<std::pair<std::string, std::string>> m_extraData;
    GameObjectPtr airplane;
    GameObjectPtr cabin;
    GameObjectPtr seat;
    GameObjectPtr galley;
};
} // namespace partlisttest
