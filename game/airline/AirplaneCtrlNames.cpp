// The airlines' airplane names: 45 texts per airline in the language folder "airplanename",
// keyed by the avatar's name and a two-digit number, given out of a pool of the free
// numbers; a pool used up starts over with a round number appended. Saved with the game.
#include <algorithm>
#include <iterator>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneCtrl.h"

namespace
{
constexpr uint32 kNamesPerAirline = 45;

// The key is the avatar's name, so avatars sharing a name draw from one pool, while the round
// counters stay per player number.
std::map<WString, std::set<uint32>> s_NamePools;
// One per player number, whether the player has an avatar or not.
STDvector<uint32> s_NameRounds;

std::set<uint32> FullPool()
{
    std::set<uint32> pool;
    for (uint32 number = 0; number < kNamesPerAirline; ++number)
        pool.insert(number);
    return pool;
}

// A negative count becomes 0, because ResetRounds casts the result to an unsigned size, where -1
// would turn into a huge length.
int32 PlayerCount()
{
    return std::max(0, AirlineHost::Get()->GetNumPlayers());
}

void ResetRounds()
{
    s_NameRounds.assign(static_cast<std::size_t>(PlayerCount()), 0);
}

// The language's text of "<avatar name><two digits>" (its fallback when missing).
WString NameText(const WString& airline, uint32 number)
{
    // For an avatar named X, number 7 gives X07 and number 44 gives X44. The bare key also serves
    // as the name when there is no language or no folder.
    const WString key = airline + ToWide((number < 10 ? "0" : "") + std::to_string(number));
    if (!LanguageImpl::Exists())
        return key;
    LanguageImpl* language = LANGUAGE();
    // The language object is shared, so its current folder is noted first and set again once the
    // text is copied out; otherwise later lookups would run in the airplane name folder.
    const WString folder = language->GetFolderName();
    // Without the folder the previous one would answer.
    if (!language->SetFolder(u"airplanename"))
        return key;
    WString text = language->GetEntry(key).textual;
    language->SetFolder(folder);
    return text;
}

std::string NamePlayerTag(int32 player)
{
    return "player" + std::to_string(player);
}
} // namespace

// Discards all pools and counters first. A player without an avatar gets a counter but no pool.
void AirplaneCtrl::InitAirplaneNamePools()
{
    s_NamePools.clear();
    ResetRounds();
    for (int32 player = 0; player < PlayerCount(); ++player)
        if (const GameObjectPtr avatar = AirlineHost::Get()->GetAvatarByPlayerNumber(player))
            s_NamePools[avatar->GetName()] = FullPool();
}

void AirplaneCtrl::ReleaseAirplaneNamePools()
{
    s_NamePools.clear();
    s_NameRounds.clear();
}

// Draws a free number, turns it into a text and takes the number out of the pool, so a pool gives
// out all its numbers before one repeats. An object without a name variable, or a player without
// an avatar, changes nothing.
void AirplaneCtrl::AssignAirplaneName(int32 playerNumber, const GameObjectPtr& airplane)
{
    if (!airplane || !airplane->HasVariable<WString>(OBJECTNAME))
        return;
    const GameObjectPtr avatar = AirlineHost::Get()->GetAvatarByPlayerNumber(playerNumber);
    if (!avatar)
        return;
    // Covers a call before any init or load, and one after a release.
    if (s_NamePools.empty())
        InitAirplaneNamePools();
    // The index operator creates an empty pool for an avatar not met before, and the refill treats
    // it like a used-up one. From there on the pool holds at least one number, so its size minus 1
    // cannot wrap.
    std::set<uint32>& pool = s_NamePools[avatar->GetName()];
    if (pool.empty())
        pool = FullPool();
    const auto chosen = std::next(pool.begin(), MTRand::Instance()->RandIntMax(static_cast<uint32>(pool.size() - 1)));
    // The text must be fetched before the erase, which invalidates the iterator.
    WString name = NameText(avatar->GetName(), *chosen);
    pool.erase(chosen);
    const bool hasCounter = playerNumber >= 0 && static_cast<std::size_t>(playerNumber) < s_NameRounds.size();
    if (hasCounter && s_NameRounds[playerNumber] != 0)
        name += u"-" + ToWide(std::to_string(s_NameRounds[playerNumber]));
    airplane->GetVariable<WString>(OBJECTNAME) = name;
    // The round is counted when the last number goes. Starting from a full pool, names 1 to 45
    // have no suffix, names 46 to 90 end in -1 and the next 45 in -2.
    if (pool.empty() && hasCounter)
        ++s_NameRounds[playerNumber];
    if (airplane->HasVariable<bool>(OBJECTNAMEUSERDEFINED))
        airplane->GetVariable<bool>(OBJECTNAMEUSERDEFINED) = true;
}

// Leaves pools and counters alone, so these names can repeat and carry no suffix. If the drawn
// player has no avatar, the airplane keeps its name; there is no second draw.
void AirplaneCtrl::GiveRandomAirplaneName(const GameObjectPtr& airplane)
{
    // Without players, the count minus 1 would wrap to a huge bound for the draw.
    if (!airplane || !airplane->HasVariable<WString>(OBJECTNAME) || PlayerCount() == 0)
        return;
    const int32 player = static_cast<int32>(MTRand::Instance()->RandIntMax(static_cast<uint32>(PlayerCount() - 1)));
    const GameObjectPtr avatar = AirlineHost::Get()->GetAvatarByPlayerNumber(player);
    if (!avatar)
        return;
    const uint32 number = MTRand::Instance()->RandIntMax(kNamesPerAirline - 1);
    airplane->GetVariable<WString>(OBJECTNAME) = NameText(avatar->GetName(), number);
    if (airplane->HasVariable<bool>(OBJECTNAMEUSERDEFINED))
        airplane->GetVariable<bool>(OBJECTNAMEUSERDEFINED) = true;
}

bool AirplaneCtrl::SaveAirplaneNamePools(XMLFile& file)
{
    if (!file.EnterTag("randomairplanenamedata"))
        return false;
    bool ok = true;
    for (int32 player = 0; player < PlayerCount(); ++player)
    {
        const GameObjectPtr avatar = AirlineHost::Get()->GetAvatarByPlayerNumber(player);
        if (!avatar)
            continue;
        if (!file.EnterTag(NamePlayerTag(player).c_str()))
        {
            ok = false;
            continue;
        }
        // Looking up with find keeps saving from creating pools; an absent pool is written as an
        // empty set.
        const auto pool = s_NamePools.find(avatar->GetName());
        // The write stands left of the && so that it still runs after an earlier failure; one bad
        // value does not cut off the rest.
        ok = XML::Write("freeids", file, pool == s_NamePools.end() ? std::set<uint32>() : pool->second) && ok;
        const uint32 rounds =
            static_cast<std::size_t>(player) < s_NameRounds.size() ? s_NameRounds[static_cast<std::size_t>(player)] : 0;
        ok = XML::Write<uint32>("rounds", file, rounds) && ok;
        ok = file.LeaveTag() && ok;
    }
    return file.LeaveTag() && ok;
}

// False means that the section could not be entered, and then pools and counters stay as they
// were. Damage inside a player's block is logged and the usable numbers are kept.
bool AirplaneCtrl::LoadAirplaneNamePools(XMLFile& file)
{
    if (!file.EnterTag("randomairplanenamedata", true))
        return false;
    s_NamePools.clear();
    // Counters by player number: a player missing from the file keeps 0.
    ResetRounds();
    for (int32 player = 0; player < PlayerCount(); ++player)
    {
        const GameObjectPtr avatar = AirlineHost::Get()->GetAvatarByPlayerNumber(player);
        if (!avatar || !file.EnterTag(NamePlayerTag(player).c_str(), true))
            continue;
        // What the block holds is read; numbers no name has are dropped.
        std::set<uint32> numbers;
        bool whole = XML::Read("freeids", file, &numbers);
        // The pool is created even when no number was usable; being empty, it is refilled at the
        // next assignment.
        std::set<uint32>& pool = s_NamePools[avatar->GetName()];
        for (const uint32 number : numbers)
        {
            if (number < kNamesPerAirline)
                pool.insert(number);
            else
                whole = false;
        }
        if (!whole)
            ErrorAt(u"AirplaneCtrl", __LINE__)
                ->ConsoleFormat(u"Airplane names of player # damaged: # free names kept", ToWide(std::to_string(player)),
                                ToWide(std::to_string(pool.size())));
        uint32 rounds = 0;
        if (file.Read<uint32>("rounds", &rounds, true))
            s_NameRounds[static_cast<std::size_t>(player)] = rounds;
        file.LeaveTag();
    }
    file.LeaveTag();
    return true;
}

const std::map<WString, std::set<uint32>>& AirplaneCtrl::GetAirplaneNamePools()
{
    return s_NamePools;
}

const STDvector<uint32>& AirplaneCtrl::GetAirplaneNameRounds()
{
    return s_NameRounds;
}
