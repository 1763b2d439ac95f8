#include "game/actors/DecayDestroyController.h"

#include <algorithm>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/objects/AppGameObject.h"

namespace
{
// Droppings rot this much faster while it rains.
constexpr float kRainDecayFactor = 100.0f;

bool IsRaining()
{
    return CAIWeatherSystemImpl::Exists() && AIWEATHERSYSTEM()->m_fRain > 0.0f;
}

// A soluble object dissolves in water deeper than its MAXWATERDEPTH (0 without one). A
// negative or NaN limit counts as 0, so that dry ground (depth 0) never dissolves it.
bool LiesTooDeep(GameObject& object)
{
    if (!object.GetBoolVariable(SOLUBLE) || !object.HasVariable<NiPoint3>(TRANSLATION))
        return false;
    float limit = object.HasVariable<float>(MAXWATERDEPTH) ? object.GetVariable<float>(MAXWATERDEPTH) : 0.0f;
    if (!(limit >= 0.0f))
        limit = 0.0f;
    const NiPoint3& at = object.GetVariable<NiPoint3>(TRANSLATION);
    TerrainImpl* terrain = TerrainImpl::Exists() ? TERRAINIMPL() : nullptr;
    const float depth = ActorHost::Get()->GetWaterDepthAt(terrain, at.x, at.y, object.GetBoolVariable(OBSTACLE));
    return depth > limit;
}
} // namespace

float DecayDestroyController::GrowthPerUpdate(const GameObjectPtr& object) const
{
    float speed = object->GetVariable<float>(DECAYSPEED);
    // Wear only grows: a NaN or negative speed wears nothing.
    if (!(speed >= 0.0f) || !CDateImpl::Exists())
        return 0.0f;
    if (object->GetBoolVariable(SHIT) && IsRaining())
        speed *= kRainDecayFactor;
    const float ticksPerDay = static_cast<float>(GLOBALDATE()->GetTicksPerDay());
    return static_cast<float>(m_iInterval) / ticksPerDay * speed;
}

void DecayDestroyController::OnUpdate(GameObjectPtr object)
{
    ActorHost* host = ActorHost::Get();
    if (!object || host->FollowsOthers())
        return;
    // The variable access records a missing one; such an object does not decay.
    bool hasDecay = false;
    bool hasSpeed = false;
    float& decay = object->GetVariable<float>(DECAY, &hasDecay);
    object->GetVariable<float>(DECAYSPEED, &hasSpeed);
    if (!hasDecay || !hasSpeed)
        return;
    // Damaged data starts from new rather than carrying NaN or a negative wear along.
    if (!(decay >= 0.0f))
        decay = 0.0f;
    if (LiesTooDeep(*object))
        decay = 1.0f;
    decay = std::min(decay + GrowthPerUpdate(object), 1.0f);

    if (host->IsAirplaneObject(object))
    {
        if (decay >= 1.0f)
            decay = 0.0f;
        ShowWear(object, decay);
        return;
    }
    if (decay >= 1.0f)
        AppGameObject::DestroyObject(object->GetId(), false, 0);
}

void DecayDestroyController::ShowWear(const GameObjectPtr& airplane, float decay)
{
    if (!airplane->HasVariable<STDvector<String>>(GRAPHICARRAY))
        return;
    const String wanted = decay >= 0.5f ? "damaged" : "undamaged";
    const STDvector<String>& variants = airplane->GetVariable<STDvector<String>>(GRAPHICARRAY);
    if (std::find(variants.begin(), variants.end(), wanted) == variants.end())
        return;
    bool exists = false;
    String& shown = airplane->GetVariable<String>(MORPHSTATE, &exists);
    if (!exists || shown == wanted)
        return;
    shown = wanted;
    if (!airplane->InitGraphic())
        return;
    // A part hanging on a parent's node is shown through the parent: hang it again there.
    ObjectSubordinator* subordinator = ObjectSubordinator::GetInstance();
    const uint32 parentId = subordinator->GetParentId(airplane->GetId());
    if (subordinator->IsNodeAttachment(airplane) && parentId != 0)
    {
        subordinator->Detach(airplane->GetId());
        subordinator->Attach(parentId, airplane->GetId());
    }
    else if (GraphicSystemImpl::Exists() && GRAPHICSYSTEM()->IsObjectAdded(airplane))
    {
        GRAPHICSYSTEM()->RemoveObject(airplane->GetId());
        GRAPHICSYSTEM()->AddObject(airplane);
    }
}
