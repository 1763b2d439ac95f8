/*
 * Passes each influence question straight to the wrapped controller and returns its answer
 * unchanged. The adapter holds a plain pointer and does not own the controller, which therefore
 * has to outlive it.
 */
#include "game/app/ActorInfluenceAdapter.h"

#include "game/actors/NavigatorController.h"

bool ActorInfluenceAdapter::HasInfluence(GameObjectPtr object)
{
    // Having influence means here that the controller reports an influence radius for the object.
    return m_pController->HasInfluenceRadius(object);
}

cPosition ActorInfluenceAdapter::GetPosition(GameObjectPtr object)
{
    return m_pController->GetPosition(object);
}

float ActorInfluenceAdapter::GetInfluenceRadius(GameObjectPtr object)
{
    return m_pController->GetInfluenceRadius(object);
}

void ActorInfluenceAdapter::SetInfluenceRadius(GameObjectPtr object, float radius)
{
    m_pController->SetInfluenceRadius(object, radius);
}

float ActorInfluenceAdapter::GetMaxInfluenceRadius(GameObjectPtr object)
{
    return m_pController->GetMaxInfluenceRadius(object);
}

bool ActorInfluenceAdapter::IsInInfluence(GameObjectPtr object, const cPosition& position)
{
    return m_pController->IsPositionInInfluence(object, position);
}
