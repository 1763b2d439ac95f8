/*
 * Compares a started animation, and if asked the object it is played with, to what the quest file
 * names. Animations are names in the file and codes in memory, converted by AnimCodes on load and
 * save. Check sets the fulfilled flag on the objective itself; the event is just read.
 */
#include "game/objectives/ActorStartAction.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/XMLFile.h"

ActorStartAction::ActorStartAction() : AppObjectObjective(kObjActorStartAction, false) {}

ActorStartAction::~ActorStartAction() = default;

bool ActorStartAction::Check(const Objective& event)
{
    const auto* action = dynamic_cast<const ActorStartAction*>(&event);
    if (!action)
        return false;
    // The event's code is reduced to its base, not the objective's: a base code accepts its
    // variants, while a variant in the quest file does not accept its siblings.
    if (m_AnimCode != action->m_AnimCode && m_AnimCode != AnimCodes::GetBase(action->m_AnimCode))
        return false;
    // Leaves before the lookup, so an interactor id of 0 is fine when no object is asked for.
    if (m_sObjectName.empty() && m_sObjectMarker.empty())
    {
        m_bFullfilled = true;
        return true;
    }
    GameObjectPtr interactor;
    if (!GameObjectManager::GetInstance()->GetObject(action->m_ulInteractorId, &interactor))
        return false;
    const bool inFolder = m_sObjectFolder.empty() || m_sObjectFolder == interactor->GetFolder();
    const bool byName = m_sObjectName == interactor->GetName();
    // A marker is found in any folder; an interactor without one has the empty marker.
    const bool byMarker =
        !m_sObjectMarker.empty() && m_sObjectMarker == interactor->GetVariable<WString>(OBJECTMARKER, nullptr);
    if (!byMarker && !(inFolder && byName))
        return false;
    m_bFullfilled = true;
    return true;
}

bool ActorStartAction::LoadParameters(XMLFile& reader)
{
    String name;
    if (!reader.Read("objectanim", &name))
        return Fail(u"ActorStartAction", __LINE__, u"Could not load object anim");
    m_AnimCode = AnimCodes::GetCode(name);
    return true;
}

bool ActorStartAction::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("objectanim", writer, AnimCodes::GetName(m_AnimCode)))
        return Fail(u"ActorStartAction", __LINE__, u"Could not save Object anim");
    return true;
}
