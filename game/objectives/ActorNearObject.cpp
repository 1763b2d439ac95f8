/*
 * Measures the flat distance between the avatar and the watched objects on a timer and turns a
 * passing measurement into an event. LoadParameters fills the distance, the interval and the
 * direction, OnCreated registers the timer handler, and OnUpdate sends the objective itself as the
 * event. Check then takes that event through AcceptOwnEvent, so OnUpdate does not set the
 * fulfilled flag directly.
 */
#include "game/objectives/ActorNearObject.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/ObjectivesHost.h"
#include "game/objects/AppGameObject.h"

ActorNearObject::ActorNearObject() : AppObjectObjective(kObjActorNearObject, true) {}

ActorNearObject::~ActorNearObject() = default;

bool ActorNearObject::Check(const Objective& event)
{
    return AcceptOwnEvent(*this, event);
}

void ActorNearObject::OnCreated(XMLFile& /*reader*/)
{
    // The interval is the default of 1 unless LoadParameters has replaced it by now.
    m_Timer.Register(this, "ActorNearObject::Update", m_uNumUpdateTicks);
}

bool ActorNearObject::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("distance", &m_fDistance))
        return Fail(u"ActorNearObject", __LINE__, u"Could not load object m_fDistance");
    reader.Read("updateticks", &m_uNumUpdateTicks, true);
    reader.Read("negation", &m_bNegation, true);
    return true;
}

bool ActorNearObject::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<float>("distance", writer, m_fDistance))
        return false;
    // A count of 1 is left out because the optional read keeps that default.
    return m_uNumUpdateTicks <= 1 || XML::Write<uint16>("updateticks", writer, m_uNumUpdateTicks);
}

bool ActorNearObject::OnUpdate(const EventData& /*data*/)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (const uint32 id : GetWatchedObjects())
    {
        GameObjectPtr object;
        // Inactive objects are skipped with negation too, so switching one off does not count as
        // being far away.
        if (!manager->GetObject(id, &object) || !object->GetBoolVariable(ACTIVE))
            continue;
        GameObjectPtr avatar;
        if (!manager->GetObject(ObjectivesHost::Get()->GetCurrentUserAvatarId(), &avatar))
            return false;
        const float distance = AppGameObject::GetDistance2D(object, avatar);
        // Each object that passes reports once more; equality reports neither way.
        if (m_bNegation ? distance > m_fDistance : distance < m_fDistance)
            SendOwnEvent(*this);
    }
    return false;
}
