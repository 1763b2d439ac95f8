/*
 * Counts the airline's pilots and stewards without an airplane and fulfils the objective when
 * there are none. Update does the whole job and also writes the progress text, while Check refuses
 * every event.
 */
#include "game/objectives/PlayerHasNoIdleStaff.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "game/people/StaffAIController.h"

PlayerHasNoIdleStaff::PlayerHasNoIdleStaff()
    : VelmoraObjective(kObjPlayerHasNoIdleStaff, "PlayerHasNoIdleStaff::OnUpdateEvent")
{
}

bool PlayerHasNoIdleStaff::Check(const Objective& /*event*/)
{
    return false;
}

WString PlayerHasNoIdleStaff::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"quest");
    return GetTextWithParameter(language, m_sText, m_uValue);
}

bool PlayerHasNoIdleStaff::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    // Set after the base class has loaded, so that nothing read there can replace it.
    m_bMeetingRoom = false;
    return true;
}

void PlayerHasNoIdleStaff::Update()
{
    uint32 idle = 0;
    for (const GameObjectPtr& member : GetOwnObjects(STAFF))
    {
        const String& kind = member->GetVariable<String>(KIND);
        if (kind != "pilot" && kind != "steward")
            continue;
        // Runs for each pilot and steward, assigned or not, so an update does more than count.
        StaffAIController::UpdateSalary(member);
        idle += !StaffAIController::IsStaffAssignedToAirplane(member);
    }
    m_sProgressText = ToWString(idle);
    // An airline without pilots and stewards counts 0 as well and is fulfilled. The flag is only
    // raised here, never cleared.
    if (idle == 0)
        m_bFullfilled = true;
}
