#pragma once
// The economy's test ground: a recording host whose avatars are the test's own objects, and
// avatars carrying the money variables the game declares for them.
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/StringConversion.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "tests/game/airline/AirlineTestObjects.h"

namespace economytest
{
class RecordingEconomyHost : public EconomyHost
{
public:
    GameObjectPtr GetAvatarByPlayerNumber(int32 playerNumber) override
    {
        const auto found = avatars.find(playerNumber);
        return found == avatars.end() ? GameObjectPtr() : found->second;
    }
    GameObjectPtr GetCurrentUserAvatar() override { return GetAvatarByPlayerNumber(0); }
    int32 GetCurrentUserPlayerNumber() override { return avatars.count(0) ? 0 : -1; }
    int32 GetPlayerCount() override { return players; }
    bool IsGameState() override { return gameState; }
    void AddMessageWithParameters(const WString& label, const WString& reporter, uint32 objectId,
                                  const STDvector<WString>& parameters) override
    {
        std::string line = ToNarrow(label).c_str() + std::string(" ") + ToNarrow(reporter).c_str() + " " +
                           std::to_string(objectId);
        for (const WString& parameter : parameters)
            line += std::string(" ") + ToNarrow(parameter).c_str();
        messages.push_back(line);
    }
    void QueueNotice(const WString& key, const WString& text) override
    {
        notices.push_back(std::string(ToNarrow(key).c_str()) + ": " + ToNarrow(text).c_str());
    }
    void UpdateMoney() override { ++moneyUpdates; }
    bool IsBankrupt(const GameObjectPtr& avatar) override { return bankrupt.count(avatar->GetId()) != 0; }

    std::map<int32, GameObjectPtr> avatars;
    int32 players = 0;
    bool gameState = true;
    std::set<uint32> bankrupt;
    std::vector<std::string> messages;
    std::vector<std::string> notices;
    int moneyUpdates = 0;
};

// An airline's avatar with the money variables as a new game declares them: one deposit
// entry of 0 and empty accounts.
inline GameObjectPtr AddAvatar(RecordingEconomyHost& host, int32 player)
{
    GameObjectPtr avatar = AddAirlineTestObject(
        [player](GameObject& o)
        {
            o.AddVariable<bool>("avatar", true);
            o.AddVariable<int32>("playernumber", player);
            o.AddVariable<STDvector<int64>>("deposit", STDvector<int64>(1, 0));
            o.AddVariable<STDvector<int64>>("account", {});
            o.AddVariable<int64>("credit", 0);
            o.AddVariable<int64>("creditlimit", 0);
            o.AddVariable<STDvector<float>>("image", {});
        },
        (u"airline" + ToWide(std::to_string(player))).c_str());
    host.avatars[player] = avatar;
    host.players = std::max(host.players, player + 1);
    return avatar;
}

inline STDvector<int64>& History(const GameObjectPtr& avatar, HashKey key)
{
    return avatar->GetVariable<STDvector<int64>>(key);
}

// The sum booked on the type over the player's whole history; 0 while no type is listed.
inline int64 BookedOn(int32 player, const char* type)
{
    Balance* balance = BALANCE();
    STDvector<int64> sums;
    int64 total = 0, income = 0, outgo = 0;
    // Past the history's first day the sum stops with every day summed.
    balance->SumAccounts(player, std::numeric_limits<int32>::max(), sums, total, income, outgo);
    const size_t index = static_cast<size_t>(balance->GetAccountIndex(type));
    return index < sums.size() ? sums[index] : 0;
}

// The seventeen account types of the sample data, in its order.
inline const STDvector<String>& SampleAccountTypes()
{
    static const STDvector<String> types = {"salary",         "routerent",       "loaninterest", "routeincome",
                                            "catering",       "transportation",  "contractincome",
                                            "contractpenalty", "planesale",      "planepurchase", "planeupgrades",
                                            "maintenance",    "fuel",            "emergencies",  "sabotage",
                                            "shopping",       "misc"};
    return types;
}
} // namespace economytest
