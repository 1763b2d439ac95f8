/*
 * Grades the airlines on three measures and queues one line per grade. For each airline Execute
 * gets a measure, Rate turns it into a word and AddRating builds the labels for the report base's
 * AddLine. BeginLines has to come before the first rating, as it removes the lines of the run
 * before, and EndReport follows the last.
 */
#include "game/dialogs/DialogEntryMissionDetails.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/economy/Balance.h"
#include "game/events/PlayerController.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"

// The limits themselves count as ok: with 0.3 and 0.7, a value of 0.2 is bad, 0.3 and 0.7 are ok
// and 0.8 is good. A NaN fails both comparisons and is ok too.
const char16_t* DialogEntryMissionDetails::Rate(float value, float lower, float upper)
{
    if (value < lower)
        return u"bad";
    return value > upper ? u"good" : u"ok";
}

float DialogEntryMissionDetails::AverageCrewQuality(int32 playerNumber)
{
    STDvector<GameObjectPtr> staff;
    GameObjectManager::GetInstance()->GetFlaggedObjects(staff, STAFF);
    float sum = 0.0f;
    int32 count = 0;
    for (const GameObjectPtr& member : staff)
    {
        // The presence tests stand first, so that GetVariable is called just for variables the
        // member has.
        if (!member->HasVariable<int32>(PLAYERNUMBER) || member->GetVariable<int32>(PLAYERNUMBER) != playerNumber ||
            !member->HasVariable<String>(KIND))
            continue;
        const String& kind = member->GetVariable<String>(KIND);
        if (kind != "pilot" && kind != "steward")
            continue;
        StaffAIController::UpdateSalary(member);
        // A member without a QUALITY adds 0 but is still counted: 0.8 and one without give a mean
        // of 0.4.
        sum += member->HasVariable<float>(QUALITY) ? member->GetVariable<float>(QUALITY) : 0.0f;
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

void DialogEntryMissionDetails::Execute()
{
    RunOpening(false);
    BeginLines();
    UserManager* users = USERMANAGER();
    const Balance::Settings& limits = BALANCE()->m_Settings;
    for (int32 player = 0; player < users->m_iPlayerCount; ++player)
    {
        GameObjectPtr avatar;
        users->GetAvatarByPlayernumber(avatar, player);
        if (!avatar || PlayerController::IsBankrupt(avatar))
            continue;
        const WString& name = avatar->GetName();
        AddRating(u"image",
                  Rate(PlayerController::GetAirlineImage(avatar), limits.lowerlimitimage, limits.upperlimitimage), name);
        AddRating(u"maintenance",
                  Rate(AirplaneCtrl::GetAverageMaintenanceCondition(player), limits.lowerlimitmaintenance, limits.upperlimitmaintenance),
                  name);
        AddRating(u"employee",
                  Rate(AverageCrewQuality(player), limits.lowerlimitemployeequality, limits.upperlimitemployeequality),
                  name);
    }
    // With true, the entry's text is left standing instead of being continued at once.
    EndReport(true);
}

void DialogEntryMissionDetails::AddRating(const char16_t* aspect, const char16_t* rating, const WString& name)
{
    // No separator stands between aspect and rating: "image", "good" and a name X give the text
    // "airportmanager_imagegood_X" and the quest "reactiongood_X". The quest leaves out the
    // aspect, so equal ratings of one airline share it.
    const WString tail = WString(rating) + u"_" + name;
    AddLine(u"airportmanager_" + WString(aspect) + tail, u"reaction" + tail);
}
