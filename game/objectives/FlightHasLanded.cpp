/*
 * Looks through the airline's airplanes at each Update and sets the fulfilled flag at the first
 * one found disembarking. Nothing here clears the flag, so it outlasts that short state. A landing
 * is noticed only if an Update falls within it.
 */
#include "game/objectives/FlightHasLanded.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageImpl.h"

namespace
{
// The schedule state of an airplane disembarking its passengers.
constexpr int32 kDisembarking = 7;
} // namespace

FlightHasLanded::FlightHasLanded() : VelmoraObjective(kObjFlightHasLanded, "FlightHasLanded::OnUpdateEvent") {}

bool FlightHasLanded::Check(const Objective& /*event*/)
{
    return false;
}

WString FlightHasLanded::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    return language->GetEntry(m_sText).textual;
}

bool FlightHasLanded::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    m_bMeetingRoom = false;
    return true;
}

void FlightHasLanded::Update()
{
    // The variable is tested before it is read, so airplanes that have no schedule state yet are
    // passed over.
    for (const GameObjectPtr& airplane : GetOwnObjects(AIRPLANE))
        if (airplane->HasVariable<int32>(SCHEDULESTATE) && airplane->GetVariable<int32>(SCHEDULESTATE) == kDisembarking)
        {
            m_bFullfilled = true;
            return;
        }
}
