// The employees' names: advisors after their role, pilots and stewards from pools of first
// and last name pairs per airline theme, saved with the user's game.
#include <iterator>
#include <string>

#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "game/people/PeopleHost.h"
#include "game/people/StaffAIController.h"
#include "game/people/StaffVariables.h"

namespace
{
// First and last names per theme: a pair code is first x 256 + last.
constexpr uint16 kNamesPerHalf = 20;

// Pairs an advisor's KIND with the label used to look up its name in the "advisor" text folder.
struct AdvisorLabel
{
    const char* kind;
    const char16_t* label;
};
const AdvisorLabel kAdvisorLabels[] = {
    {"advisor_spy", u"spy"},         {"advisor_airplane", u"airplane"},     {"advisor_route", u"route"},
    {"advisor_order", u"order"},     {"advisor_personnel", u"personnel"}, {"advisor_controller", u"controller"},
};

// The text of the label in the folder; the label itself when the folder or label is missing.
WString NameText(const char16_t* folder, const WString& label)
{
    // The folder is selected anew for each lookup, since one full name takes its halves from two
    // different folders.
    if (!LanguageImpl::Exists() || !LANGUAGE()->SetFolder(folder))
        return label;
    return LANGUAGE()->GetEntry(label).textual;
}

WString TwoDigits(uint16 value)
{
    // Pads to match the labels of the name texts: 7 becomes "07" and 12 stays "12". Name halves
    // are below 20, so two digits are enough.
    return ToWide((value < 10 ? "0" : "") + std::to_string(value));
}

// Builds all 20 x 20 = 400 pairs. The codes have gaps: after 19 (first 0, last 19) comes 256
// (first 1, last 0), and the highest is 19 x 256 + 19 = 4883.
std::set<uint16> FullNamePool()
{
    std::set<uint16> pool;
    for (uint16 first = 0; first < kNamesPerHalf; ++first)
        for (uint16 last = 0; last < kNamesPerHalf; ++last)
            pool.insert(static_cast<uint16>(first * 256 + last));
    return pool;
}

bool IsNameCode(uint32 code)
{
    // Both halves must be in range, not just the whole code: 1299 is first 5, last 19 and passes,
    // while 1300 would be last 20 and fails. The 16-bit limit makes the later cast to uint16
    // lossless.
    return code <= 0xffff && code / 256 < kNamesPerHalf && code % 256 < kNamesPerHalf;
}

std::string PlayerTag(int32 player)
{
    return "player" + std::to_string(player);
}
} // namespace

WString StaffAIController::GetAdvisorLabel(const String& kind)
{
    for (const AdvisorLabel& entry : kAdvisorLabels)
        if (kind == entry.kind)
            return entry.label;
    return WString();
}

// Advisors get a fixed name after their role. Others draw a random pair from the pool of the
// player's theme, and the pair leaves the pool, so no name repeats until all 400 are used. Staff
// without an OBJECTNAME variable stay unnamed, as do non-advisors whose player has no avatar.
void StaffAIController::NameStaff(GameObjectPtr staff, int32 playerNumber)
{
    if (!staff || !staff->HasVariable<WString>(OBJECTNAME))
        return;
    if (staff->HasVariable<String>(KIND))
    {
        const String& kind = staff->GetVariable<String>(KIND);
        if (kind.starts_with("advisor_"))
        {
            staff->GetVariable<WString>(OBJECTNAME) = NameText(u"advisor", GetAdvisorLabel(kind));
            staffvars::Write<bool>(staff, OBJECTNAMEUSERDEFINED, true);
            // Advisors return before the pools are touched, so they use up no name and need no
            // avatar.
            return;
        }
    }
    const GameObjectPtr avatar = PeopleHost::Get()->GetAvatarByPlayerNumber(playerNumber);
    if (!avatar)
        return;
    // The avatar's name serves both as the key of the pool and as the prefix of the text labels.
    const WString theme = avatar->GetName();
    // Staff without a MALE variable get a male first name.
    const bool female = staff->HasVariable<bool>(MALE) && !staff->GetVariable<bool>(MALE);

    // An empty map means that nothing was drawn or loaded yet. A used-up pool keeps its entry in
    // the map, so running out of names doesn't bring the counters back to 0 here.
    if (s_NamePools.empty())
        ResetNamePools();
    std::set<uint16>& pool = s_NamePools[theme];
    // True both for a theme's first draw, when the lookup has just made an empty set, and after
    // its last name was taken.
    if (pool.empty())
        pool = FullNamePool();
    // The refill above guarantees at least one code, so size() - 1 can't wrap around.
    const uint32 pick = MTRand::Instance()->RandIntMax(static_cast<uint32>(pool.size() - 1));
    const auto chosen = std::next(pool.begin(), pick);
    // Copied before the erase, which invalidates the iterator.
    const uint16 code = *chosen;
    pool.erase(chosen);

    // Code 1299 gives the theme followed by "05" for the first name and by "19" for the last name.
    const WString first = NameText(female ? u"stafffirstnamefemale" : u"stafffirstnamemale", theme + TwoDigits(code / 256));
    const WString last = NameText(u"stafflastname", theme + TwoDigits(code % 256));
    WString name = first + u" " + last;
    // A player number outside the counters still gets a name, but without a suffix and without
    // counting rounds.
    const bool hasCounter = playerNumber >= 0 && static_cast<std::size_t>(playerNumber) < s_RoundCounters.size();
    if (hasCounter && s_RoundCounters[playerNumber] > 0)
        name += u"-" + ToWide(std::to_string(s_RoundCounters[playerNumber]));
    staff->GetVariable<WString>(OBJECTNAME) = name;
    // Counted only after the name was built, so the draw that empties the pool still belongs to
    // the old round. Starting from a full pool, 400 names have no suffix and the next 400 end in
    // "-1".
    if (pool.empty() && hasCounter)
        ++s_RoundCounters[playerNumber];
    staffvars::Write<bool>(staff, OBJECTNAMEUSERDEFINED, true);
}

void StaffAIController::NameStaffForCurrentPlayer(GameObjectPtr staff)
{
    const GameObjectPtr user = PeopleHost::Get()->GetCurrentUserAvatar();
    if (user)
        NameStaff(staff, staffvars::Read<int32>(user, PLAYERNUMBER));
}

// Pools are left out of the map until NameStaff needs them. The counters get one entry per player,
// and max keeps a negative player count from becoming a huge size.
void StaffAIController::ResetNamePools()
{
    s_NamePools.clear();
    s_RoundCounters.assign(static_cast<std::size_t>(std::max(0, PeopleHost::Get()->GetPlayerCount())), 0);
}

bool StaffAIController::SaveRandomStaffNames(XMLFile& file)
{
    if (!file.EnterTag("randomstaffnamedata"))
        return true;
    PeopleHost* host = PeopleHost::Get();
    for (int32 player = 0; player < host->GetPlayerCount(); ++player)
    {
        const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(player);
        if (!avatar)
            continue;
        const auto pool = s_NamePools.find(avatar->GetName());
        const uint16 rounds = static_cast<std::size_t>(player) < s_RoundCounters.size() ? s_RoundCounters[player] : 0;
        // A player who drew no name yet loads alike with and without its element, and writes
        // none: the file does not change with players that only come and go.
        if ((pool == s_NamePools.end() && rounds == 0) || !file.EnterTag(PlayerTag(player).c_str()))
            continue;
        // Widened to 32 bits, the type the load reads, where a damaged code can then be recognised
        // instead of being cut to 16 bits.
        std::set<uint32> codes;
        if (pool != s_NamePools.end())
            codes.insert(pool->second.begin(), pool->second.end());
        XML::Write("freeids", file, codes);
        // Always 16 bits, as the load reads it.
        XML::Write<uint16>("rounds", file, rounds);
        file.LeaveTag();
    }
    file.LeaveTag();
    return true;
}

bool StaffAIController::LoadRandomStaffNames(XMLFile& file)
{
    // Returns before anything is cleared, so without the element the present pools and counters
    // stay, and the load still counts as successful.
    if (!file.EnterTag("randomstaffnamedata", true))
        return true;
    PeopleHost* host = PeopleHost::Get();
    s_NamePools.clear();
    // Counters by player number: a player missing from the file keeps 0 and moves nobody's.
    s_RoundCounters.assign(static_cast<std::size_t>(std::max(0, host->GetPlayerCount())), 0);
    for (int32 player = 0; player < host->GetPlayerCount(); ++player)
    {
        const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(player);
        if (!avatar || !file.EnterTag(PlayerTag(player).c_str(), true))
            continue;
        std::set<uint32> codes;
        bool whole = XML::Read("freeids", file, &codes);
        // Creates the entry even when no code was read. An empty pool is valid, as its names may
        // be used up, and a filled map keeps NameStaff from resetting the counters loaded here.
        std::set<uint16>& pool = s_NamePools[avatar->GetName()];
        for (const uint32 code : codes)
        {
            // A bad code is dropped and reported, while the good ones are kept.
            if (IsNameCode(code))
                pool.insert(static_cast<uint16>(code));
            else
                whole = false;
        }
        if (!whole)
            ErrorAt(u"StaffAIController", __LINE__)
                ->ConsoleFormat(u"Staff names of player # damaged: # free names kept", ToWide(std::to_string(player)),
                                ToWide(std::to_string(pool.size())));
        uint16 rounds = 0;
        // The index is in range, because the counters were sized to the player count above. An
        // unreadable value leaves the 0 set there.
        if (file.Read<uint16>("rounds", &rounds, true))
            s_RoundCounters[player] = rounds;
        file.LeaveTag();
    }
    file.LeaveTag();
    return true;
}
