/*
 * Independent helpers for game objects and engine scene objects: an icon name lookup, a rounding
 * rule, a depth range along a ray, a controller search and the stripping of emitters from a
 * particle system. They share no changing state and can be called in any order.
 */
#include "base/graphics/SceneGraphHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTimeController.h"
#include "engine/particles/NiPSysEmitter.h"
#include "engine/particles/NiPSysEmitterCtlr.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
const char16_t* const kObjectIconNames[] = {u"happy",  u"unsatisfied", u"danger",
                                            u"dead",   u"health",      u"closed",
                                            u"research", u"production", u"narcotized"};
} // namespace

WString GetObjectIconName(int32 icon)
{
    if (icon < 1 || icon > static_cast<int32>(std::size(kObjectIconNames)))
        return WString();
    return kObjectIconNames[icon - 1];
}

int32 IndexFromFraction(int32 count, float fraction)
{
    // With count 4, a fraction of 0.6 gives floor(2.9) = 2, while 0.9 gives floor(4.1) = 4, which
    // is pulled back to 3. Only the result equal to count is corrected, so the fraction must lie
    // between 0 and 1.
    const auto index = static_cast<int32>(std::floor(fraction * static_cast<float>(count) + 0.5f));
    return index == count ? index - 1 : index;
}

void GetObjectDepthExtent(GameObjectPtr object, const NiPoint3& direction, const NiPoint3& origin,
                          float& nearDistance, float& farDistance)
{
    if (!object)
    {
        nearDistance = farDistance = 0.0f;
        return;
    }
    if (const GameObject::Bound* bound = object->GetBound())
    {
        // The centre is projected on the direction, and the sphere reaches one radius to either
        // side. A negative distance means that part lies behind the origin.
        const float t = direction.Dot(bound->m_kCenter - origin);
        nearDistance = t - bound->m_fRadius;
        farDistance = t + bound->m_fRadius;
        return;
    }
    bool exists = false;
    NiPoint3 p = object->GetVariable<NiPoint3>(TRANSLATION, &exists) - origin;
    float radius = 0.0f;
    if (object->HasVariable<NiPoint3>(DIMENSION))
    {
        const NiPoint3 half = object->GetVariable<NiPoint3>(DIMENSION);
        // x and y are used as half extents but z as a full height, and the translation is taken as
        // the foot of the object. DIMENSION (1, 2, 6) gives radius 3 and a centre raised by 3.
        radius = std::max({half.x, half.y, 0.5f * half.z});
        p.z += 0.5f * half.z;
    }
    const float t = direction.Dot(p);
    nearDistance = t - radius;
    farDistance = t + radius;
}

NiMultiTargetTransformController* FindMultiTargetController(NiAVObject* object)
{
    if (!object)
        return nullptr;
    if (NiTimeController* own = object->FindController(NiMultiTargetTransformController::ms_kClassInfo))
        return static_cast<NiMultiTargetTransformController*>(own);
    if (auto* node = NiDynamicCast<NiNode>(object))
        for (uint32 i = 0; i < node->GetArrayCount(); ++i)
            if (NiMultiTargetTransformController* found = FindMultiTargetController(node->GetAt(i)))
                return found;
    return nullptr;
}

void RemoveParticleEmitters(NiParticleSystem* system)
{
    if (!system)
        return;
    // Counted handles keep the emitters and their names alive through both removal passes.
    STDvector<NiRefPtr<NiPSysModifier>> emitters;
    for (uint32 i = 0; i < system->GetModifierCount(); ++i)
        if (NiIsOfClass(NiPSysEmitter::ms_kClassInfo, system->GetModifierAt(i)))
            emitters.emplace_back(system->GetModifierAt(i));
    // Controllers first: each is found again by name while its emitter is still there.
    NiTimeController* controller = system->GetControllers();
    while (controller)
    {
        // Read before the removal, which may destroy the controller or unlink it from the list.
        NiTimeController* next = controller->GetNext();
        auto* emitterController = NiDynamicCast<NiPSysEmitterCtlr>(controller);
        const char* driven = emitterController ? emitterController->GetModifierName() : nullptr;
        for (const NiRefPtr<NiPSysModifier>& emitter : emitters)
            if (driven && std::strcmp(driven, emitter->GetName()) == 0)
            {
                system->RemoveController(controller);
                break;
            }
        controller = next;
    }
    for (const NiRefPtr<NiPSysModifier>& emitter : emitters)
        system->RemoveModifier(emitter.Get());
}
