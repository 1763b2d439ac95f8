/*
 * Lets airlines book countermeasures, charges for them and weighs them against an event's chance.
 * The booked names live in a list on the airline's avatar, which booking, cancelling, upkeep and
 * the prerequisite test all reach through BookedList. BookCountermeasure removes a rival of the
 * same kind, books the price and adds the name; ChargeCountermeasureUpkeep later bills each
 * airline for its list. CreatePrerequisite builds the test objects from config files, and Test
 * compares a random draw with the lowered chance.
 */
#include <algorithm>
#include <map>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/economy/Balance.h"
#include "game/events/EventsHost.h"
#include "game/events/RandomEventController.h"

namespace
{
// A booked countermeasure lowers the event's chance by its factor.
class PrerequisiteCountermeasureInactive : public RandomEventController::Prerequisite
{
public:
    bool Load(Config& config) override
    {
        m_sName = ToNarrow(config.GetName());
        const float* multiplier = config.FindValue<float>("basechancemultiplier");
        if (!multiplier)
            return false;
        // The multiplier is the share taken away: 0.75 leaves a factor of 0.25. The clamp keeps
        // the factor within 0 to 1, so a multiplier of 1.5 gives 0 and one of -0.2 gives 1, and a
        // countermeasure cannot raise the chance.
        const float factor = 1.0f - *multiplier;
        m_fFactor = factor > 0.0f ? std::min(factor, 1.0f) : 0.0f;
        return true;
    }
    bool Test(GameObjectPtr target, float chance, bool* active) override;

private:
    float m_fFactor = 1.0f;
    String m_sName;
};

// Keeps the variable and options that would scale the chance; it never prevents an event.
class PrerequisiteValueCompare : public RandomEventController::Prerequisite
{
public:
    bool Load(Config& config) override
    {
        const String* name = config.FindValue<String>("basechancemultiplierhashkeyname");
        // Without a variable name there is nothing to look up, so the file is refused. The two
        // options below may be missing and then stay false.
        if (!name || name->empty())
            return false;
        m_Key = HashKey(*name);
        if (const bool* invert = config.FindValue<bool>("invertmultiplier"))
            m_bInvert = *invert;
        if (const bool* square = config.FindValue<bool>("squaremultiplier"))
            m_bSquare = *square;
        return true;
    }

private:
    HashKey m_Key;
    bool m_bInvert = false;
    bool m_bSquare = false;
};

GameObjectPtr AvatarOf(int32 playerNumber)
{
    return EventsHost::Get()->GetAvatarByPlayerNumber(playerNumber);
}

// The airline's booked list; null without an avatar or the list.
STDvector<String>* BookedList(const GameObjectPtr& avatar)
{
    // The pointer leads into the avatar's own variable, so changes made through it change the
    // airline's list directly.
    if (!avatar || !avatar->HasVariable<STDvector<String>>(BOOKEDCOUNTERMEASURES))
        return nullptr;
    return &avatar->GetVariable<STDvector<String>>(BOOKEDCOUNTERMEASURES);
}

bool Contains(const STDvector<String>& list, const String& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

String KindOf(const GameObjectPtr& countermeasure)
{
    // Lower-casing lets kinds match whatever their spelling in the data. An empty result stands
    // for an object without a kind.
    return countermeasure->HasVariable<String>(KIND) ? ToLowerAZ(countermeasure->GetVariable<String>(KIND))
                                                     : String();
}

// True means the event is prevented. Each case that leaves the countermeasure without effect, such
// as a target with no owner or a name that is not booked, returns false.
bool PrerequisiteCountermeasureInactive::Test(GameObjectPtr target, float chance, bool* active)
{
    if (m_sName.empty() || !target)
        return false;
    GameObjectPtr avatar = target;
    // An avatar is tested directly; another target, such as an airplane, is traced to its
    // airline's avatar by player number.
    if (!target->GetBoolVariable(AVATAR))
    {
        if (!target->HasVariable<int32>(PLAYERNUMBER))
            return false;
        avatar = AvatarOf(target->GetVariable<int32>(PLAYERNUMBER));
    }
    const STDvector<String>* booked = BookedList(avatar);
    if (!booked || !Contains(*booked, m_sName))
        return false;
    // Set as soon as the countermeasure is booked, even if the draw below lets the event through.
    // It is never set to false here, so the caller must initialize it.
    if (active)
        *active = true;
    // With chance 0.4 and factor 0.25 the reduced chance is 0.1: a draw of 0.3 prevents the event,
    // a draw of 0.05 does not.
    const float reduced = chance * m_fFactor;
    return MTRAND()->Rand() > reduced;
}
} // namespace

// The default prevents nothing, so a prerequisite class that does not override it has no influence
// on the outcome.
bool RandomEventController::Prerequisite::Test(GameObjectPtr, float, bool*)
{
    return false;
}

std::unique_ptr<RandomEventController::Prerequisite> RandomEventController::CreatePrerequisite(const WString& path)
{
    WString name;
    WString folder;
    SplitPath(path, name, folder);
    // Both prefixes are five characters long, which is the count erased. The folder
    // init\events\countermeasure is thus passed to Config as events\countermeasure.
    for (const char16_t* prefix : {u"init\\", u"init/"})
        if (folder.starts_with(prefix))
            folder.erase(0, 5);
    Config config;
    if (!config.Set(name, folder))
        return nullptr;
    std::unique_ptr<Prerequisite> made;
    // The presence of this value alone decides the class; a file without it must name a variable
    // instead, or its Load fails.
    if (config.HasValue<float>("basechancemultiplier"))
        made = std::make_unique<PrerequisiteCountermeasureInactive>();
    else
        made = std::make_unique<PrerequisiteValueCompare>();
    if (!made->Load(config))
        return nullptr;
    return made;
}

bool RandomEventController::IsCountermeasureBooked(int32 playerNumber, const String& name)
{
    const STDvector<String>* booked = BookedList(AvatarOf(playerNumber));
    return booked && Contains(*booked, name);
}

bool RandomEventController::BookCountermeasure(int32 playerNumber, const String& name)
{
    // Booking again succeeds without a second charge and keeps names unique in the list, which
    // CancelCountermeasure relies on as it erases one match.
    if (IsCountermeasureBooked(playerNumber, name))
        return true;
    const GameObjectPtr avatar = AvatarOf(playerNumber);
    STDvector<String>* booked = BookedList(avatar);
    const GameObjectPtr countermeasure = FindCountermeasure(name);
    // All refusals come before the first change, so a failed booking neither cancels a rival nor
    // costs money.
    if (!avatar || avatar->GetBoolVariable(NOSABOTAGE) || !booked || !countermeasure)
        return false;
    // One booked countermeasure per kind, except the stand-alone ones.
    if (countermeasure->HasVariable<String>(KIND) && KindOf(countermeasure) != "special")
    {
        const String kind = KindOf(countermeasure);
        for (const auto& [other, object] : s_Countermeasures)
            if (other != name && KindOf(object) == kind && Contains(*booked, other))
                CancelCountermeasure(playerNumber, other);
    }
    if (countermeasure->HasVariable<int32>(PRICE))
        BALANCE()->Book(playerNumber, -int64(countermeasure->GetVariable<int32>(PRICE)), "sabotage");
    booked->push_back(name);
    return true;
}

void RandomEventController::CancelCountermeasure(int32 playerNumber, const String& name)
{
    STDvector<String>* booked = BookedList(AvatarOf(playerNumber));
    if (!booked || !FindCountermeasure(name))
        return;
    // Removes the name without booking any money back.
    if (const auto found = std::find(booked->begin(), booked->end(), name); found != booked->end())
        booked->erase(found);
}

void RandomEventController::ChargeCountermeasureUpkeep()
{
    // Airplanes are counted once for all airlines, before the player loop, instead of searching
    // the objects again for each airline.
    std::map<int32, int64> airplanes;
    GameObjectManager::GetInstance()->VisitFlaggedObjects(AIRPLANE, [&](GameObject& airplane) {
        if (airplane.HasVariable<int32>(PLAYERNUMBER))
            ++airplanes[airplane.GetVariable<int32>(PLAYERNUMBER)];
    });
    for (int32 player = 0, count = EventsHost::Get()->GetPlayerCount(); player < count; ++player)
    {
        const STDvector<String>* booked = BookedList(AvatarOf(player));
        if (!booked)
            continue;
        int64 sum = 0;
        for (const String& name : *booked)
        {
            const GameObjectPtr countermeasure = FindCountermeasure(name);
            if (!countermeasure || !countermeasure->HasVariable<int32>(MAINTENANCE) ||
                !countermeasure->HasVariable<String>(MAINTENANCETYPE))
                continue;
            const int64 upkeep = countermeasure->GetVariable<int32>(MAINTENANCE);
            const String& type = countermeasure->GetVariable<String>(MAINTENANCETYPE);
            // An airline without airplanes has no entry yet; the lookup adds one with 0, so the
            // cost is 0. With 3 airplanes, 100 per airplane and 500 global add up to 800, booked
            // as a single -800.
            if (type == "perairplane")
                sum += upkeep * airplanes[player];
            else if (type == "global")
                sum += upkeep;
        }
        if (sum > 0)
            BALANCE()->Book(player, -sum, "sabotage");
    }
}
