#include "game/actors/DecayAnimController.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"

void DecayAnimController::OnUpdate(GameObjectPtr object)
{
    if (!object || !object->HasVariable<float>(DECAY) || !object->HasVariable<float>(TIME))
        return;
    // Damaged data (NaN, below 0, above 1) must not reach the graphic's animation time.
    const float decay = object->GetVariable<float>(DECAY);
    object->GetVariable<float>(TIME) = decay >= 0.0f ? (decay <= 1.0f ? decay : 1.0f) : 0.0f;
}
