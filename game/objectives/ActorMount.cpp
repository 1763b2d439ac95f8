/*
 * Matches a mount event, sent as another ActorMount, against the marker or name and the folder
 * that the base class loaded, and latches m_bFullfilled on a match.
 */
#include "game/objectives/ActorMount.h"

#include "base/QuestSystem/QuestCodes.h"

ActorMount::ActorMount() : AppObjectObjective(kObjActorMount, false) {}

ActorMount::~ActorMount() = default;

bool ActorMount::Check(const Objective& event)
{
    const auto* mount = dynamic_cast<const ActorMount*>(&event);
    if (!mount)
        return false;
    // Without marker and name the event's empty marker or name matches.
    const bool byMarker = m_sObjectName.empty() && m_sObjectMarker == mount->m_sObjectMarker;
    const bool byName = m_sObjectMarker.empty() && m_sObjectName == mount->m_sObjectName;
    // An objective without a folder accepts the event's object from any folder.
    const bool inFolder = m_sObjectFolder.empty() || m_sObjectFolder == mount->m_sObjectFolder;
    if (!(byMarker || byName) || !inFolder)
        return false;
    m_bFullfilled = true;
    return true;
}
