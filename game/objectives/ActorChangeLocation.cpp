/*
 * Matches a change of location against a wanted target and source, where an empty place in the
 * objective accepts any. The same class serves as objective and as event: Check compares this
 * object's places with those of the event it receives. OnCreated covers the case in which no
 * change is needed.
 */
#include "game/objectives/ActorChangeLocation.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/LocationPortals.h"

ActorChangeLocation::ActorChangeLocation(const WString& targetLocation, const WString& sourceLocation)
    : Objective(kObjActorChangeLocation), m_sTargetLocation(targetLocation), m_sSourceLocation(sourceLocation)
{
}

ActorChangeLocation::~ActorChangeLocation() = default;

uint32 ActorChangeLocation::GetTargetObject() const
{
    // A player away from the required source gets no portal, because leaving from elsewhere would
    // not count.
    if (!m_sSourceLocation.empty() && GetCurrentLocation() != m_sSourceLocation)
        return 0;
    return FindPortal([this](const String&, const WString& place) { return place == m_sTargetLocation; });
}

bool ActorChangeLocation::Check(const Objective& event)
{
    const auto* change = dynamic_cast<const ActorChangeLocation*>(&event);
    if (!change)
        return false;
    // Only this objective's empty places are wildcards; an empty place in the event fails against
    // a named one.
    if (!m_sTargetLocation.empty() && m_sTargetLocation != change->m_sTargetLocation)
        return false;
    if (!m_sSourceLocation.empty() && m_sSourceLocation != change->m_sSourceLocation)
        return false;
    m_bFullfilled = true;
    return true;
}

void ActorChangeLocation::OnCreated(XMLFile& /*reader*/)
{
    // With a source named, standing in the target is not enough, since the move itself is asked
    // for.
    if (m_sSourceLocation.empty() && GetCurrentLocation() == m_sTargetLocation)
        m_bFullfilled = true;
}

bool ActorChangeLocation::LoadParameters(XMLFile& reader)
{
    reader.Read("targetlocation", &m_sTargetLocation, true);
    reader.Read("sourcelocation", &m_sSourceLocation, true);
    return true;
}

bool ActorChangeLocation::SaveParameters(XMLFile& writer) const
{
    // Empty places are left out of the file; loading treats both as optional, so they come back
    // empty.
    if (!m_sTargetLocation.empty() && !XML::Write<WString>("targetlocation", writer, m_sTargetLocation))
        return false;
    return m_sSourceLocation.empty() || XML::Write<WString>("sourcelocation", writer, m_sSourceLocation);
}
