/*
 * Sets up a new game around a user avatar that already exists: rivals, clock, finances, home
 * routes, a first airplane and the ports. StartNewGame drives the other methods and takes the
 * choices made for the game from UsersHost. The rivals are created first, because the loop over
 * the players finds each avatar by its number. Values are written only to variables an object
 * already has, so a missing one is passed over silently.
 */
#include <algorithm>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/objects/AppGameObject.h"
#include "game/people/StaffAIController.h"
#include "game/users/LevelAccess.h"
#include "game/users/UserManager.h"
#include "game/users/UsersHost.h"

namespace
{
// Minutes since midnight: 9 * 60 = 540.
constexpr int64 kNineInTheMorning = 540;
constexpr int64 kMissionStartMoney = 250000000;
const char* const kEmptyBookings[] = {"countermeasure_none",     "soldier_none", "itspecialist_none",
                                      "spokesman_none", "additionalmechanic_none", "special_none"};

// Never adds a variable, and does not mark it as changed. T must be the stored type exactly, which
// is why the calls name it: a bare 2 would look for an int32 and miss a uint16.
template <class T> void SetWhenPresent(const GameObjectPtr& object, HashKey key, const T& value)
{
    if (object->HasVariable<T>(key))
        object->GetVariable<T>(key) = value;
}

int32 MinimumOf(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<int32>(key) ? object->GetVariable<int32>(key) : 0;
}

// Clamped before the cast, which would otherwise wrap: -1 becomes 0, and 70000 becomes 65535
// instead of 4464.
uint16 CrewCount(int32 count)
{
    return static_cast<uint16>(std::clamp(count, 0, 0xffff));
}
} // namespace

// Does nothing without a current user avatar. An empty homePortName leaves each avatar the home
// port it has.
void UserManager::StartNewGame(const String& homePortName, bool giveStartAirplane, bool rentHomeRoutes)
{
    GameObjectPtr user;
    GetCurrentUserAvatar(user);
    if (!user)
        return;
    UsersHost* host = UsersHost::Get();
    const NewGameChoice choice = host->GetNewGameChoice();
    if (user->HasVariable<WString>(OBJECTNAME) && !choice.avatarName.empty())
        user->GetVariable<WString>(OBJECTNAME) = choice.avatarName;
    const uint16 difficulty = user->HasVariable<uint16>(DIFFICULTYLEVEL) ? user->GetVariable<uint16>(DIFFICULTYLEVEL) : 1;
    CreateRivalAvatars(difficulty);

    AISYSTEM()->SwitchOnBehaviourFlags();
    // The count is in ticks, so the minutes are scaled: at 10 ticks a minute, 540 becomes 5400.
    AITIME()->SetCount(kNineInTheMorning * CalendarLogic::Instance()->GetTicksPerMinute());
    CalendarLogic::Instance()->Recompute();
    // The name pools are reset before the loop below, in which CreateStartAirplane names an
    // airplane and hires its crew.
    AirplaneCtrl::InitAirplaneNamePools();
    StaffAIController::ResetNamePools();

    const int64 startMoney = choice.freePlay ? choice.freePlayMoney : kMissionStartMoney;
    for (int32 player = 0; player < m_iPlayerCount; ++player)
    {
        GameObjectPtr avatar;
        GetAvatarByPlayernumber(avatar, player);
        // A player number can be without an avatar, for instance when a rival could not be
        // created.
        if (!avatar)
            continue;
        // Set before the routes and the airplane, which both read the home port from the avatar.
        if (avatar->HasVariable<String>(HOMEPORTNAME) && !homePortName.empty())
            avatar->GetVariable<String>(HOMEPORTNAME) = homePortName;
        // The reset comes before renting and hiring, so it cannot wipe out anything they book.
        BALANCE()->ResetPlayerFinances(avatar, player, startMoney);
        if (player == 0)
        {
            if (rentHomeRoutes)
                RentHomeRoutes(avatar);
            if (giveStartAirplane)
                CreateStartAirplane(avatar);
        }
        // The entries are appended in the order of kEmptyBookings, behind whatever the list
        // already holds.
        if (avatar->HasVariable<STDvector<String>>(BOOKEDCOUNTERMEASURES))
            for (const char* booking : kEmptyBookings)
                avatar->GetVariable<STDvector<String>>(BOOKEDCOUNTERMEASURES).push_back(booking);
    }
    host->RebuildSpecialOffers();
    PortController::CreatePorts();
    LevelAccess::Load();
    // Player numbers start at 0, so -1 names no player.
    m_iWinner = -1;
}

// Draws each rival from the templates the user did not choose, without repeats. With four
// templates and number 1 chosen, the candidates are 0, 2 and 3; a pick of 1 takes template 2 and
// leaves 0 and 3. When the templates run out, the remaining players get no avatar.
void UserManager::CreateRivalAvatars(uint16 difficulty)
{
    const NewGameChoice choice = UsersHost::Get()->GetNewGameChoice();
    STDvector<std::size_t> candidates;
    for (std::size_t i = 0; i < choice.templates.size(); ++i)
        if (static_cast<int32>(i) != choice.chosen)
            candidates.push_back(i);
    // The test for empty candidates also keeps size() - 1 below from wrapping around.
    for (int32 player = 1; player < m_iPlayerCount && !candidates.empty(); ++player)
    {
        const uint32 pick = MTRand::Instance()->RandIntMax(static_cast<uint32>(candidates.size() - 1));
        const NewGameChoice::Template& chosen = choice.templates[candidates[pick]];
        GameObjectPtr rival;
        AppGameObject::CreateObject(rival, chosen.name, chosen.folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, 0, 0,
                                    0);
        if (rival)
        {
            SetWhenPresent<bool>(rival, GRAVITYMODE, true);
            SetWhenPresent<uint16>(rival, SMOOTHMODE, 2);
            SetWhenPresent<int32>(rival, PLAYERNUMBER, player);
            // Written directly: an answer kept for the number before is asked again.
            AvatarSet::Changed();
            // The rivals' user ids run one above their player numbers, clear of the users'.
            SetWhenPresent<uint32>(rival, USERID, static_cast<uint32>(player + 1));
            SetWhenPresent<bool>(rival, NPC, true);
            SetWhenPresent<uint16>(rival, DIFFICULTYLEVEL, difficulty);
        }
        else
            ErrorAt(u"UserManager", __LINE__)->ConsoleFormat(u"Rival airline # could not be created", chosen.name);
        // The template is used up even if its rival could not be created, so a failing one is not
        // drawn again; that player number then stays vacant.
        candidates.erase(candidates.begin() + pick);
    }
}

void UserManager::CreateStartAirplane(const GameObjectPtr& avatar)
{
    GameObjectPtr airplane;
    // Made inactive: it waits on the world map, outside every scene.
    AppGameObject::CreateObject(airplane, u"a486dx2", u"airplane\\a486dx2", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false,
                                0, 0, 0);
    if (!airplane)
    {
        ErrorAt(u"UserManager", __LINE__)->Console(u"The start airplane could not be created");
        return;
    }
    AirplaneController::UpdateAirplaneValues(airplane);
    if (!AddUserObject(avatar->GetId(), airplane->GetId(), false))
        return;
    const int32 player = avatar->HasVariable<int32>(PLAYERNUMBER) ? avatar->GetVariable<int32>(PLAYERNUMBER) : 0;
    // AddUserObject links the airplane by list and user id only. Player number, last port and
    // carrier are copied from the avatar here.
    SetWhenPresent<int32>(airplane, PLAYERNUMBER, player);
    if (avatar->HasVariable<String>(HOMEPORTNAME))
        SetWhenPresent<String>(airplane, LASTPORTNAME, avatar->GetVariable<String>(HOMEPORTNAME));
    if (avatar->HasVariable<WString>(CARRIER))
        SetWhenPresent<WString>(airplane, CARRIER, avatar->GetVariable<WString>(CARRIER));
    // Takes the player number worked out above, which is 0 for an avatar without one.
    AirplaneCtrl::AssignAirplaneName(player, airplane);
    AppGameObject::Deactivate(airplane, true);
    AppGameObject::MoveToLocation(airplane, "worldmap", u"worldmap");
    // Its minimum crew; the quality asked is the least, so the skill follows from the pay.
    StaffAIController::HireCrew(StaffAIController::kPilot, airplane, CrewCount(MinimumOf(airplane, MINNUMPILOT)), 0.0f);
    StaffAIController::HireCrew(StaffAIController::kSteward, airplane, CrewCount(MinimumOf(airplane, MINNUMSTEWARD)),
                                0.0f);
}

// Rents every pair that touches the home port, in both directions: for home A, the pair B to A
// rents B to A and A to B. An avatar without a home port variable rents nothing.
void UserManager::RentHomeRoutes(const GameObjectPtr& avatar)
{
    if (!avatar->HasVariable<String>(HOMEPORTNAME))
        return;
    const String home = avatar->GetVariable<String>(HOMEPORTNAME);
    // A copy: renting touches the pairs' cached passenger maxima.
    const STDvector<RouteManager::MainRoute_t> network = ROUTEMANAGER()->GetNetwork();
    for (const RouteManager::MainRoute_t& pair : network)
        if (pair.startport == home || pair.targetport == home)
        {
            ROUTEMANAGER()->RentRoute(avatar, pair.startport, pair.targetport);
            ROUTEMANAGER()->RentRoute(avatar, pair.targetport, pair.startport);
        }
}
