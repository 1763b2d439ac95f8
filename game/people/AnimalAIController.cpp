#include "game/people/AnimalAIController.h"

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiColorA.h"
#include "game/objects/FindVariable.h"
#include "game/people/PeopleHost.h"

namespace
{
constexpr NeedCode kCleanFurNeed = NeedCode(201);
}

bool AnimalAIController::OnAddObject(GameObjectPtr animal)
{
    if (!ActorController::OnAddObject(animal))
        return false;
    UpdateAppearance(animal);
    return true;
}

void AnimalAIController::UpdateAppearance(const GameObjectPtr& animal)
{
    if (!animal)
        return;
    const float* cleanliness = FindVariable<float>(*animal, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kCleanFurNeed));
    if (!cleanliness)
        return;
    if (NiColorA* dirt = FindVariable<NiColorA>(*animal, COLORFORTEXSET2))
    {
        const bool stabled = PeopleHost::Get()->GetCurrentStateName() == "stabling";
        dirt->a = *cleanliness < 0.9f && !stabled ? 1.0f - *cleanliness : 0.0f;
    }
    if (float* gloss = FindVariable<float>(*animal, GLOSSINESS))
        *gloss = 1.0f;
}
