/*
 * Prepares a room's view on entering and undoes it on leaving, and decides which objects may be
 * picked. The view setup and its undoing are static helpers that must be used as a pair, since
 * control and ground stay off until RestoreRoomView runs.
 */
#include "game/app/StateRoom.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/app/AirplaneLookup.h"
#include "game/app/LocationStyles.h"
#include "game/app/StateServices.h"
#include "game/events/MessageSystem.h"
#include "game/people/StaffAIController.h"

namespace
{
const char* const kPersonnelAdvisor = "advisor_personnel";

// The personnel advisor's one message about the crew the player's airplanes lack.
void ReportMissingCrew()
{
    // Without the advisor there is nobody to report, so the shortage is not even worked out.
    if (!StaffAIController::FindStaff(0, kPersonnelAdvisor))
        return;
    int32 pilots = 0;
    int32 stewards = 0;
    if (!StaffAIController::GetCrewShortage(pilots, stewards))
        return;
    // The advisor's earlier messages go first, so repeated visits leave one message with the
    // latest numbers.
    MESSAGESYSTEM()->RemoveMessagesOfReporter(ToWide(kPersonnelAdvisor));
    MESSAGESYSTEM()->AddMessage(ToWide(kPersonnelAdvisor), u"advisor_personnel_not_enough_employees",
                                {ToWString(pilots), ToWString(stewards)});
}
} // namespace

bool StateRoom::IsObjectSelectable(const GameObjectPtr& object)
{
    return object &&
           (object->GetBoolVariable(QUESTHOLDER) || object->GetBoolVariable(PASSENGER) ||
            object->GetBoolVariable(AIRPLANE));
}

bool StateRoom::IsParentSelectable(const GameObjectPtr& object)
{
    // A portal passes only as a parent; tested directly, the same portal is refused unless it also
    // meets the object rule.
    return IsObjectSelectable(object) || (object && object->GetBoolVariable(PORTAL));
}

void StateRoom::OnEntered(const String& /*previous*/, bool /*locationChanged*/)
{
    SetUpRoomView();
    // Compared exactly, upper and lower case included.
    if (m_sLocationName == u"personneloffice")
        ReportMissingCrew();
}

void StateRoom::OnLeaving(const String& /*next*/)
{
    CloseWindowOfClass("GuiInventory");
    CloseWindowOfClass("GuiFrontMenuInventory");
    RestoreRoomView();
}

GameObjectPtr StateRoom::SetUpRoomView()
{
    CloseAllGameWindows();
    GameObjectPtr avatar = CurrentStateAvatar();
    EnableDirectActorControl(false);
    SetGroundDrawn(false);
    ApplyLocationStyles(avatar);
    return avatar;
}

void StateRoom::RestoreRoomView()
{
    EnableDirectActorControl(true);
    SetGroundDrawn(true);
}

bool StateRoom::IsAgencySelectable(const GameObjectPtr& object)
{
    // Unlike the room's own rule this leaves passengers out and asks the airplane lookup instead
    // of the object's own flag.
    return object && (object->GetBoolVariable(QUESTHOLDER) || IsAirplaneObject(object));
}
