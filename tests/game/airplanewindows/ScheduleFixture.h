#pragma once
// The week plan's test ground: the head-up display's fixture (GUI fakes at 1024 x 768, a
// scripted modal pump) with the sample layouts of the tab and its cells, the sample texts and
// the message box; a flight clock at ticksPerMinute (the tests' parameter: 1 and 100); four
// airports on a great circle; an airline of player 0 with one airplane at "a" that holds the
// selection focus; and a recording host for the flight info and maintenance windows. The tab
// is built and open; times are given in game minutes from the start of today.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "RecordingAirplaneWindowsHost.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Text.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "game/airplanewindows/GuiAirplaneinfoScheduleEntry.h"
#include "support/CallRecord.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/FlightTestClock.h"

namespace scheduletest
{
using Texts = std::vector<std::string>;

// The balance's take-off limit, as the game's host reads it.
struct ScheduleAirlineHost : AirlineHost
{
    float GetMinTakeoffMaintenance() override { return minTakeoff; }
    float minTakeoff = 0.2f;
};

// The ground at ticksPerMinute; the benchmark sets it up by hand.
class ScheduleGround : public hudtest::HudFixture
{
public:
    int64 ticksPerMinute = 1;

protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        for (const char* layout : {"airplaneinfo_schedule", "airplaneinfo_scheduleentry"})
            SampleLayout(layout);
        std::vector<std::pair<std::string, std::string>> styles;
        for (const char* style : {"messagebox", "airplaneinfo_schedule", "airplaneinfo_scheduleentry"})
            styles.emplace_back(std::string("menucontrollers/") + style + ".ini",
                                testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR "/data/init/menucontrollers/") +
                                                      style + ".ini"));
        UseData(styles);
        Table("messagebox", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                            "Picture||messageboxback||0|0|400|200\n" +
                                std::string(guitest::kMessageBoxRows));
        IndexMenus();
        WriteRaw("text/en.txt", testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/text/en.txt"));
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {frontendtest::Sys(m_folder + "/text")}, false));
        CallRecord::Enable(true);
        AirlineHost::Install(&airline);
        for (HashKey key : {AVATAR, AIRPLANE, PORT})
            GameObjectManager::GetInstance()->AddIndexKey(key);
        CALENDARLOGIC()->SetTicksPerMinute(ticksPerMinute);
        // Day 3 (a Thursday, the calendar starting on a Monday) at noon.
        SetNow(3 * 1440 + 12 * 60);
        airlinetest::AddGreatCirclePorts();
        avatar = AddAirlineTestObject(
            [](GameObject& o)
            {
                o.AddVariable<bool>("avatar", true);
                o.AddVariable<int32>("playernumber", 0);
                o.AddVariable<int32>("lastcarriernumber", 0);
            },
            u"player");
        airplane = AddAirlineTestObject(
            [](GameObject& o)
            {
                o.AddVariable<bool>("airplane", true);
                o.AddVariable<int32>("playernumber", 0);
                o.AddVariable<STDvector<uint32>>("flightentrylist", {});
                o.AddVariable<int32>("carriernumber", 0);
                o.AddVariable<int32>("schedulestate", 0);
                o.AddVariable<String>("lastportname", "a");
                o.AddVariable<float>("travelspeed", 1000.0f);
                o.AddVariable<uint16>("periodicschedule", 0);
                o.AddVariable<WString>("objectname", WString(u"Skylark"));
                o.AddVariable<STDvector<uint32>>("pilotidlist", {1, 2});
                o.AddVariable<STDvector<uint32>>("stewardidlist", {3, 4});
                o.AddVariable<int32>("minnumpilot", 2);
                o.AddVariable<int32>("minnumsteward", 2);
                o.AddVariable<float>("maintenancecondition", 0.9f);
            },
            u"skylark");
        FOCUSSYSTEM()->m_uiFocusId = airplane->GetId();
        tab = GUIAIRPLANEINFOSCHEDULE();
        ASSERT_TRUE(tab->LoadGuiLayer(false));
        OpenTab();
        CallRecord::Take();
    }
    void TearDown() override
    {
        CallRecord::Enable(false);
        AirlineHost::Install(nullptr);
        airplane = GameObjectPtr();
        avatar = GameObjectPtr();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        PortController::Clear();
        HudFixture::TearDown();
    }
    // Opened and moved in: the tab's changes need it open.
    void OpenTab()
    {
        tab->Open();
        Tick(30);
    }
    static bool IsShown(const gui::Container* window) { return window->IsOpen() || window->IsOpening(); }
    void SampleLayout(const std::string& name)
    {
        WriteRaw("init/menu/" + name + ".txt",
                 testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + name + ".txt"));
    }

    static int64 Minute() { return CALENDARLOGIC()->GetTicksPerMinute(); }
    // The clock at that many game minutes from the calendar's start.
    static void SetNow(int64 minutes)
    {
        AITIME()->SetCount(minutes * Minute());
        CALENDARLOGIC()->Recompute();
    }
    static int64 Today() { return AppAI::GetDayStartTick(); }
    // A tick of today given in minutes.
    static int64 At(int64 minutes) { return Today() + minutes * Minute(); }

    // A flight appended to the plan from minutes to minutes + length (from today's start).
    uint32 Add(int32 type, const char* start, const char* target, int64 minutes, int64 length)
    {
        FlightEntry_t entry = airlinetest::FlightOf(start, target, At(minutes), At(minutes + length), type);
        return FLIGHTPLANMANAGER()->AddFlight(entry, airplane, uint32(Plan().size()));
    }
    STDvector<uint32>& Plan() { return airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST); }
    static FlightEntry_t* Entry(uint32 number) { return FLIGHTPLANMANAGER()->GetFlightEntry(number, 0); }
    Texts Describe() const { return airlinetest::DescribeFlights(airplane); }
    // The plan as "type start->target departure-arrival", times in minutes from today's start.
    Texts Flights() const
    {
        STDvector<FlightEntry_t> flights;
        FLIGHTPLANMANAGER()->GetFlights(airplane, flights, 0, 0);
        Texts lines;
        for (const FlightEntry_t& f : flights)
            lines.push_back(std::to_string(f.m_iType) + " " + f.m_sStartPort.c_str() + "->" + f.m_sTargetPort.c_str() +
                            " " + std::to_string((f.m_iDeparture - Today()) / Minute()) + "-" +
                            std::to_string((f.m_iArrival - Today()) / Minute()));
        return lines;
    }
    uint16& Period() { return airplane->GetVariable<uint16>(PERIODICSCHEDULE); }
    const TimetableSlot& Cell(int32 index) const { return tab->GetCells()[size_t(index)]; }
    // Answers the next box with that code's button as the player presses it, or closes it
    // without a choice (11); the box's caption is noted.
    void AnswerNextBox(int32 code)
    {
        script.push_back(
            [this, code]
            {
                const auto& boxes = manager->GetMessageBoxes();
                for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
                    if ((*it)->IsOpen() || (*it)->IsOpening())
                    {
                        boxes_.push_back(guitest::Narrow((*it)->GetCaptionText()->GetText()));
                        if (code == 11)
                            (*it)->Close();
                        else
                            (*it)->GetButton(code == 4 ? 2 : 0)->FireEvent(gui::evtClicked);
                        return;
                    }
                ADD_FAILURE() << "no box shows";
            });
    }

    ScheduleAirlineHost airline;
    airplanewindowstest::RecordingAirplaneWindowsHost rooms;
    GameObjectPtr avatar;
    GameObjectPtr airplane;
    GuiAirplaneinfoSchedule* tab = nullptr;
    Texts boxes_;
};

// The tests' ground, at each of the parameter's ticks per game minute.
class ScheduleFixture : public ScheduleGround, public testing::WithParamInterface<int64>
{
protected:
    void SetUp() override
    {
        ticksPerMinute = GetParam();
        ScheduleGround::SetUp();
    }
};
} // namespace scheduletest
