/*
 * On each update of an object in its dung animation, works out a spot on the ground and searches
 * around it. An empty surrounding leads to DropAt, which creates the first EMITTERTARGET there;
 * otherwise the dung already found loses some DECAY. The controller keeps no state of its own:
 * everything is read from the object's variables, so whether something was dropped before shows
 * only in what the search finds.
 */
#include "game/people/ShitEmitterController.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleServices.h"

namespace
{
constexpr AnimCode kAnimShit = AnimCode(205);

bool IsSimulating()
{
    return !PeopleFrame::IsBehaviourOff();
}
} // namespace

std::set<uint32> ShitEmitterController::FindObjectsAround(const NiPoint3& spot, float radius) const
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::FindObjectsAround(spot, radius);
}

bool ShitEmitterController::OnAddObject(GameObjectPtr)
{
    return IsSimulating();
}

void ShitEmitterController::OnUpdate(GameObjectPtr object)
{
    if (!object || !IsSimulating())
        return;
    const STDvector<String>* targets = FindVariable<STDvector<String>>(*object, EMITTERTARGET);
    const AnimCode* animation = FindVariable<AnimCode>(*object, ANIMATION);
    const float* blend = FindVariable<float>(*object, BLENDTIME);
    const float* moved = FindVariable<float>(*object, MOVETIME);
    // Blending must be over: with BLENDTIME 0.3 and MOVETIME 0.2 nothing happens yet, while equal
    // values pass. A missing variable also ends the update. DropAt relies on the test for an empty
    // list, since it takes the front of the targets unchecked.
    if (!targets || targets->empty() || !animation || *animation != kAnimShit || !blend || !moved || *blend > *moved)
        return;

    const NiPoint3* translation = FindVariable<NiPoint3>(*object, TRANSLATION);
    const NiPoint3 origin = translation ? *translation : NiPoint3::ZERO;
    const NiPoint3* rotation = FindVariable<NiPoint3>(*object, ROTATION);
    const NiPoint3* offset = FindVariable<NiPoint3>(*object, EMITTEROFFSET);
    NiPoint3 spot = offset ? AddRotatedOffset(origin, rotation ? rotation->z : 0.0f, *offset) : origin;
    // The terrain height replaces z, so the height part of EMITTEROFFSET counts only without a
    // terrain. This must come before the search, which measures from the final spot.
    if (TerrainImpl::Exists())
        spot.z = TERRAINIMPL()->GetHeight(spot.x, spot.y, object->GetBoolVariable(OBSTACLE));

    const std::set<uint32> around = FindObjectsAround(spot, kSearchRadius);
    // Whatever the search returns prevents a drop, not just dung; objects without SHIT are merely
    // skipped in the loop below.
    if (around.empty())
    {
        DropAt(object, spot);
        return;
    }
    GameObjectPtr found;
    for (const uint32 id : around)
    {
        if (!GameObjectManager::GetInstance()->GetObject(id, &found) || !found || !found->GetBoolVariable(SHIT))
            continue;
        // A DECAY of 0.98 becomes 0.96, and 0.01 stops at 0 instead of going negative.
        if (float* decay = FindVariable<float>(*found, DECAY))
            *decay = std::max(0.0f, *decay - kDecayStep);
    }
}

void ShitEmitterController::DropAt(const GameObjectPtr& object, const NiPoint3& spot)
{
    const STDvector<String>& targets = object->GetVariable<STDvector<String>>(EMITTERTARGET);
    const STDvector<String>* folders = FindVariable<STDvector<String>>(*object, EMITTERFOLDER);
    // Without an EMITTERFOLDER the target is looked for in the emitting object's own folder.
    const WString folder = folders && !folders->empty() ? ToWide(folders->front()) : object->GetFolder();
    const NiPoint3* rotation = FindVariable<NiPoint3>(*object, ROTATION);
    GameObjectPtr created;
    AppGameObject::CreateObject(created, ToWide(targets.front()), folder, spot, rotation ? rotation->z : 0.0f, true, 0,
                                0, 0);
    if (!created)
        return;
    if (created->GetBoolVariable(ACTOR))
        ActorController::SetGravityMode(created, true);
    // Written after creation, so it replaces whatever DECAY the new object came with; an object
    // without the variable gets none.
    if (float* decay = FindVariable<float>(*created, DECAY))
        *decay = kFreshDecay;
}
