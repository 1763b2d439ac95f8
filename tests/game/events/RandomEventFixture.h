#pragma once
// The random events' world: the economy tests' airports, airlines and accounts, an events
// host answering from the same airlines, and a data folder of the test's own whose events,
// countermeasures and actions the controller loads. The working folder is the test's folder,
// where "init" stands for its data folder, as the game's data lies. Draws can be set ahead.
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "base/utils/ErrorImpl.h"
#include "base/utils/MTRand.h"
#include "game/events/EventsHost.h"
#include "game/events/RandomEventController.h"
#include "tests/game/economy/EconomyTestFixture.h"

namespace eventtest
{
inline const char* const kEventDataTypes = R"(eventtype = string
randomtriggered = bool
playertriggered = bool
marketing = bool
probability = float
basechance = float
countermeasurelist = string_vector
actionlist = string_vector
routeonlyevent = bool
possibleportlist = string_vector
kind = string
price = long
maintenance = long
maintenancetype = string
basechancemultiplier = float
basechancemultiplierhashkeyname = string
invertmultiplier = bool
squaremultiplier = bool
)";

struct EventsDouble : EventsHost
{
    economytest::EconomyDouble* economy = nullptr;
    int32 players = 4;

    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override { return economy->GetAvatarByPlayerNumber(player); }
    GameObjectPtr GetCurrentUserAvatar() override { return economy->GetCurrentUserAvatar(); }
    int32 GetPlayerCount() override { return players; }
};

// Undoes MT19937's tempering, so that a state word hands out the wanted number.
inline uint32 Untemper(uint32 value)
{
    auto undoRight = [](uint32 y, int shift) {
        uint32 x = y;
        for (int i = 0; i < 32; ++i)
            x = y ^ (x >> shift);
        return x;
    };
    auto undoLeft = [](uint32 y, int shift, uint32 mask) {
        uint32 x = y;
        for (int i = 0; i < 32; ++i)
            x = y ^ ((x << shift) & mask);
        return x;
    };
    value = undoRight(value, 18);
    value = undoLeft(value, 15, 0xefc60000U);
    value = undoLeft(value, 7, 0x9d2c5680U);
    return undoRight(value, 11);
}

// The generator's next numbers (RandInt) are these, in order.
inline void InjectDraws(std::initializer_list<uint32> draws)
{
    std::ostringstream state;
    const std::size_t first = std::size_t(MTRand::N) - draws.size();
    std::vector<uint32> words(std::size_t(MTRand::N), 0u);
    std::size_t i = first;
    for (uint32 draw : draws)
        words[i++] = Untemper(draw);
    for (uint32 word : words)
        state << word << '\t';
    state << draws.size();
    std::istringstream in(state.str());
    ASSERT_TRUE(MTRAND()->LoadState(in));
}

class RandomEventFixture : public economytest::EconomyFixture
{
protected:
    EventsDouble m_events;
    RandomEventController m_controller;
    std::filesystem::path m_savedFolder;
    std::vector<std::string> m_console;
    std::vector<std::string> m_debug;

    void SetUp() override
    {
        EconomyFixture::SetUp();
        m_events.economy = &m_host;
        EventsHost::Install(&m_events);
        m_savedFolder = std::filesystem::current_path();
        std::filesystem::create_directories(std::filesystem::path(m_folder) / "data" / "events");
        std::filesystem::create_directory_symlink("data", std::filesystem::path(m_folder) / "init");
        std::filesystem::current_path(m_folder);
        ERROR()->m_bConsoleLog = true;
        ERROR()->m_bDebugLog = true;
        ERROR()->SetConsoleListener(NewCallback<MethodCallback1Param<RandomEventFixture, void, const WString&>>(
            this, &RandomEventFixture::OnConsole));
        ERROR()->SetDebugListener(NewCallback<MethodCallback1Param<RandomEventFixture, void, const WString&>>(
            this, &RandomEventFixture::OnDebug));
        MTRAND()->Seed(5489u);
    }
    void TearDown() override
    {
        ERROR()->SetConsoleListener(nullptr);
        ERROR()->SetDebugListener(nullptr);
        RandomEventController::ClearRegistries();
        std::filesystem::current_path(m_savedFolder);
        EventsHost::Remove(&m_events);
        EconomyFixture::TearDown();
    }
    void OnConsole(const WString& text) { m_console.push_back(std::string(ToNarrow(text))); }
    void OnDebug(const WString& text) { m_debug.push_back(std::string(ToNarrow(text))); }
    bool Logged(const std::vector<std::string>& records, const std::string& text) const
    {
        for (const std::string& record : records)
            if (record.find(text) != std::string::npos)
                return true;
        return false;
    }

    void WriteEvent(const std::string& name, const std::string& text) const
    {
        Write("data/events/" + name + ".ini", text);
    }
    void WriteCountermeasure(const std::string& name, const std::string& text) const
    {
        Write("data/events/countermeasure/" + name + ".ini", text);
    }
    // An action file: its root "action" around the typed values.
    void WriteAction(const std::string& name, const std::string& values) const
    {
        Write("data/events/action/" + name + ".act", "<action>\n" + values + "</action>\n");
    }
    // The data read again with the events' types, then the controller's start.
    void LoadEvents()
    {
        Write("data/datatypes.ini", std::string(airporttest::kDataTypes) + kEventDataTypes);
        ASSERT_TRUE(airlinetest::RestartTestData(m_folder));
        m_console.clear();
        EXPECT_TRUE(m_controller.Initialize());
    }
    // An airline with its accounts and an empty booking list.
    GameObjectPtr AddBookingAirline(int32 player)
    {
        const GameObjectPtr avatar = AddAirline(player);
        if (!avatar->HasVariable<STDvector<String>>(BOOKEDCOUNTERMEASURES))
            avatar->AddVariable<STDvector<String>>("bookedcountermeasures", {});
        return avatar;
    }
};
} // namespace eventtest
