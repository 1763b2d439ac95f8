#pragma once
// The random events' world with the controller that loads it; the generator's draws can be
// set ahead.
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "base/utils/MTRand.h"
#include "game/events/RandomEventController.h"
#include "tests/game/events/EventWorldFixture.h"

namespace eventtest
{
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

// The events' world with the controller itself, started as the AI system starts it.
class RandomEventFixture : public eventworld::EventWorld
{
protected:
    RandomEventController m_controller;

    void SetUp() override
    {
        EventWorld::SetUp();
        MTRAND()->Seed(5489u);
    }
    // The data read again with the events' types, then the controller's start.
    void LoadEvents()
    {
        ReadEventData();
        ClearLogs();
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
