#pragma once
// The economy tests' airline world with random events of the test's own: event,
// countermeasure and action files written below the test folder and loaded into the
// controller's registries, the events' host answering the airlines and recording the looks,
// and the user's spy as a staff member. The working folder is the test's folder, where
// "init" stands for its data folder, as the game's data lies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/utils/MTRand.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "game/events/EventObjectValues.h"
#include "game/events/EventsHost.h"
#include "game/events/MessageSystem.h"
#include "game/events/RandomEventController.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/economy/EconomyTestFixture.h"

namespace eventworld
{
struct EventsDouble : EventsHost
{
    economytest::EconomyDouble* economy = nullptr;
    std::vector<String> looks;

    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override { return economy->GetAvatarByPlayerNumber(player); }
    GameObjectPtr GetCurrentUserAvatar() override { return economy->GetCurrentUserAvatar(); }
    int32 GetPlayerCount() override { return 4; }
    void ShowEventLook(const String& eventName) override { looks.push_back(eventName); }
};

// One action file's values after its "type", in order.
struct ActionValue
{
    const char* name;
    std::string text;
    bool isFloat;
};

class EventWorld : public economytest::EconomyFixture
{
protected:
    void SetUp() override
    {
        EconomyFixture::SetUp();
        m_previousFolder = std::filesystem::current_path();
        std::filesystem::create_directories(std::filesystem::path(m_folder) / "data" / "events");
        std::filesystem::create_directory_symlink("data", std::filesystem::path(m_folder) / "init");
        std::filesystem::current_path(m_folder);
        m_events.economy = &m_host;
        EventsHost::Install(&m_events);
        MESSAGESYSTEM()->ClearMessages();
        MTRAND()->Seed(7);
        GameObjectManager::GetInstance()->AddIndexKey(STAFF);
    }
    void TearDown() override
    {
        RandomEventController::ClearRegistries();
        EventsHost::Remove(&m_events);
        MESSAGESYSTEM()->ClearMessages();
        std::filesystem::current_path(m_previousFolder);
        EconomyFixture::TearDown();
    }

    // An entry of the data folder "events" or "events\countermeasure", whose file is also
    // where the prerequisites are read.
    void WriteEvent(const std::string& name, const std::string& text) const
    {
        Write("data/events/" + name + ".ini", text);
    }
    void WriteCountermeasure(const std::string& name, const std::string& text) const
    {
        Write("data/events/countermeasure/" + name + ".ini", text);
    }
    // An action file as written: its root "action" around the typed values.
    void WriteAction(const std::string& name, const std::string& values) const
    {
        Write("data/events/action/" + name + ".act", "<action>\n" + values + "</action>\n");
    }
    void WriteAction(const std::string& name, const char* type, const std::vector<ActionValue>& values) const
    {
        std::filesystem::create_directories(m_folder + "/init/events/action");
        XMLFile file;
        ASSERT_TRUE(file.Open(ToWide("init\\events\\action\\" + name + ".act"), XMLFile::MODE_WRITE));
        ASSERT_TRUE(file.EnterTag("action"));
        ASSERT_TRUE(XML::Write<String>("type", file, type));
        for (const ActionValue& value : values)
            if (value.isFloat)
                ASSERT_TRUE(XML::Write<float>(value.name, file, std::stof(value.text)));
            else if (std::isdigit(static_cast<unsigned char>(value.text[0])) || value.text[0] == '-')
                ASSERT_TRUE(XML::Write<int32>(value.name, file, std::stoi(value.text)));
            else
                ASSERT_TRUE(XML::Write<String>(value.name, file, value.text.c_str()));
        ASSERT_TRUE(file.LeaveTag());
        ASSERT_TRUE(file.Close());
    }
    // The data read afresh with the event types.
    void ReadEventData()
    {
        Write("data/datatypes.ini", std::string(airporttest::kDataTypes) + kEventTypes);
        ASSERT_TRUE(airlinetest::RestartTestData(m_folder));
    }
    // Then the registries loaded from it.
    void LoadEvents()
    {
        ReadEventData();
        RandomEventController::ClearRegistries();
        RandomEventController::LoadEvents();
        RandomEventController::LoadCountermeasures();
        RandomEventController::LoadActions();
    }

    // The user's airline and its rivals, each with an airplane of its own flying flight 1
    // from bkk to fra.
    GameObjectPtr AddAirlineWithAirplane(int32 player, const char* name)
    {
        const GameObjectPtr avatar = AddAirline(player);
        avatar->AddVariable<WString>("objectname", ToWide(name));
        avatar->AddVariable<STDvector<String>>("bookedcountermeasures", {});
        const GameObjectPtr airplane = AddAirplane(player);
        airplane->AddVariable<WString>("objectname", ToWide(name) + u" One");
        airplane->AddVariable<int32>("carriernumber", 1);
        airplane->AddVariable<float>("maintenancecondition", 0.8f);
        FlightEntry_t* entry = Store(player, 1, Flight("bkk", "fra", FlightEntry_t::kRouteFlight, 0, economytest::kDay));
        entry->m_uPlaneInstanceId = airplane->GetId();
        m_airplanes[player] = airplane;
        return avatar;
    }
    static GameObjectPtr AddSpy(int32 player)
    {
        GameObject* spy = GameObject::New(u"spy", u"test", false);
        spy->AddVariable<bool>("staff", true);
        spy->AddVariable<int32>("playernumber", player);
        spy->AddVariable<String>("kind", String("advisor_spy"));
        return AddObject(spy);
    }
    static FlightEntry_t& EntryOf(int32 player) { return *FLIGHTPLANMANAGER()->GetFlightEntry(1, player); }

    // The queue oldest first, each message as "reporter label parameter|parameter @id".
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> lines;
        const auto& queue = MESSAGESYSTEM()->GetMessages();
        for (auto message = queue.rbegin(); message != queue.rend(); ++message)
        {
            std::string line = std::string(ToNarrow(message->m_sReporter).c_str()) + " " +
                               ToNarrow(message->m_sLabel).c_str();
            for (std::size_t i = 0; i < message->m_Parameters.size(); ++i)
                line += (i ? "|" : " ") + std::string(ToNarrow(message->m_Parameters[i]).c_str());
            if (message->m_uObjectId != 0)
                line += " @" + std::to_string(message->m_uObjectId);
            lines.push_back(line);
        }
        return lines;
    }

    static void ClearLogs()
    {
        objecttest::LogCapture::Console().clear();
        objecttest::LogCapture::Debug().clear();
    }
    // Whether a console or debug record captured so far holds the text.
    static bool Logged(const std::string& text)
    {
        for (const auto* records : {&objecttest::LogCapture::Console(), &objecttest::LogCapture::Debug()})
            for (const WString& record : *records)
                if (objecttest::LogCapture::Narrow(record).find(text) != std::string::npos)
                    return true;
        return false;
    }

    static inline const char* const kEventTypes = R"(
eventtype = string
randomtriggered = bool
playertriggered = bool
marketing = bool
probability = float
basechance = float
countermeasurelist = string_vector
actionlist = string_vector
routeonlyevent = bool
triggeredonembark = bool
possibleportlist = string_vector
kind = string
price = long
maintenance = long
maintenancetype = string
basechancemultiplier = float
basechancemultiplierhashkeyname = string
invertmultiplier = bool
squaremultiplier = bool
duration = long
minduration = long
maxduration = long
magnitude = float
)";

    objecttest::LogCapture m_capture;
    EventsDouble m_events;
    std::map<int32, GameObjectPtr> m_airplanes;
    std::filesystem::path m_previousFolder;
};
} // namespace eventworld
