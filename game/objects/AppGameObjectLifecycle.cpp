/*
 * Switches objects on and off: it keeps ACTIVE in step with the object's place in the collision,
 * AI, light, camera, graphics and audio systems, and starts or stops particles and sounds. Calls
 * that take an id look the object up and pass it to the call that takes the object, which begins a
 * walk with a fresh ActivationSeen. For an object met the first time, the walk runs the hooks,
 * then writes and replicates ACTIVE, then follows the attachment lists if asked to. Effects have a
 * walk of their own, which the activation hooks begin for a STARTED object.
 */
#include <algorithm>
#include <array>
#include <set>

#include "base/ai/AISystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/FileFunctions.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"

namespace
{
// Ids from here up name objects of this machine only; a client never replicates them.
constexpr uint32 kActivationLocalIdStart = 4294957296u;

// The lists a recursive activation follows, in this order.
constexpr HashKey kActivationLists[] = {CHILDIDLIST, LIMBIDLIST, LAYERIDLIST};

// The ids one walk has met. Most walks meet one object or a few (an object made, its
// attachments): those are kept in place, where a tree would take a node from the heap for
// each; a walk past them goes on in a tree.
class ActivationSeen
{
public:
    // False when id was met before.
    bool Insert(uint32 id)
    {
        // An empty tree means the ids still fit in the array; once it is filled, the array is no
        // longer looked at.
        if (m_tree.empty())
        {
            // The search stops at m_count: the unused slots hold 0 and would make a first id 0
            // look already met.
            const auto end = m_few.begin() + static_cast<std::ptrdiff_t>(m_count);
            if (std::find(m_few.begin(), end, id) != end)
                return false;
            if (m_count < m_few.size())
            {
                m_few[m_count++] = id;
                return true;
            }
            // The ninth different id gets here. With 1 to 8 in the array, Insert(9) copies those
            // eight and the insert below adds 9, so the tree holds all nine.
            m_tree.insert(m_few.begin(), m_few.end());
        }
        return m_tree.insert(id).second;
    }

private:
    std::array<uint32, 8> m_few{};
    std::size_t m_count = 0;
    std::set<uint32> m_tree;
};

// The callers hand the result on to functions that begin with a null test, so a null object ends
// there.
GameObjectPtr ActivationFind(uint32 id)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// Expects a non-null object whose ACTIVE already has its new value. The location service tells the
// clients; a client tells the service, unless the id is 4294957296 or above; in other modes
// nothing is sent.
void ReplicateActive(const GameObjectPtr& object)
{
    ObjectsHost* host = ObjectsHost::Get();
    const uint32 id = object->GetId();
    if (HasNetworkMode(BaseApplication::kLocationService))
        host->SendActiveToClients(host->GetCurrentLocationId(), id);
    else if (HasNetworkMode(BaseApplication::kClient) && id < kActivationLocalIdStart)
        host->SendActiveToLocationService(id);
}

// Activate and Deactivate with the ids already met on this walk: a damaged list that
// leads back to an object ends there instead of running forever.
void SwitchActive(const GameObjectPtr& object, bool on, bool recursive, ActivationSeen& seen)
{
    if (!object || !seen.Insert(object->GetId()))
        return;
    // The hooks run before ACTIVE is written, so they still read the old value. They also run when
    // ACTIVE already equals on; the comparison below holds back just the write and the message.
    if (on)
        AppGameObject::RunActivationHooks(object);
    else
        AppGameObject::RunDeactivationHooks(object);
    bool exists = false;
    // An object without ACTIVE still gets its hooks and has its attachments followed; there is
    // merely no flag to write or replicate.
    bool& active = object->GetVariable<bool>(ACTIVE, &exists);
    if (exists && active != on)
    {
        active = on;
        ReplicateActive(object);
    }
    if (!recursive)
        return;
    for (const HashKey list : kActivationLists)
    {
        if (!object->HasVariable<STDvector<uint32>>(list))
            continue;
        // Copied, because the hooks of an attachment may change the list while the loop runs. The
        // walk goes depth first: with children 6 and 7, everything attached to 6 is switched
        // before 7.
        const STDvector<uint32> ids = object->GetVariable<STDvector<uint32>>(list);
        for (const uint32 id : ids)
            SwitchActive(ActivationFind(id), on, true, seen);
    }
}

// Follows CHILDIDLIST alone, not limbs or layers, and does so without being asked. ACTIVE is
// neither read nor written here.
void SwitchEffects(const GameObjectPtr& object, bool on, ActivationSeen& seen)
{
    if (!object || !seen.Insert(object->GetId()))
        return;
    const uint32 id = object->GetId();
    if (object->GetBoolVariable(PARTICLE))
        GRAPHICSYSTEM()->SetParticlesActive(object, on);
    AudioSystem* audio = AUDIOSYSTEM();
    const uint32 sound = audio->GetObjectSound(id, SOUND);
    if (on)
    {
        // A sound that is already playing is left to run on, so a repeated start does not restart
        // it.
        if (sound != 0 && !audio->IsSoundPlaying(sound))
            audio->PlayObjectSound(object, sound, object->GetBoolVariable(LOOP));
        // With PLAY unset, a TIME outside its range is rewound: 12 with a MAXTIME of 10 becomes 0,
        // while 4 stays and resumes from there. Without MAXTIME just a negative TIME is rewound.
        if (!object->GetBoolVariable(PLAY) && object->HasVariable<float>(TIME))
        {
            float& time = object->GetVariable<float>(TIME);
            if (time < 0.0f ||
                (object->HasVariable<float>(MAXTIME) && time >= object->GetVariable<float>(MAXTIME)))
                time = 0.0f;
        }
    }
    else if (sound != 0)
    {
        audio->ReleaseSound(sound);
    }
    if (!object->HasVariable<STDvector<uint32>>(CHILDIDLIST))
        return;
    const STDvector<uint32> children = object->GetVariable<STDvector<uint32>>(CHILDIDLIST);
    for (const uint32 child : children)
        SwitchEffects(ActivationFind(child), on, seen);
}
} // namespace

bool AppGameObject::IsActive(GameObjectPtr object)
{
    return object && object->GetBoolVariable(ACTIVE);
}

bool AppGameObject::IsActive(uint32 id)
{
    return IsActive(ActivationFind(id));
}

void AppGameObject::Activate(GameObjectPtr object, bool recursive)
{
    ActivationSeen seen;
    SwitchActive(object, true, recursive, seen);
}

void AppGameObject::Activate(uint32 id, bool recursive)
{
    Activate(ActivationFind(id), recursive);
}

void AppGameObject::Deactivate(GameObjectPtr object, bool recursive)
{
    ActivationSeen seen;
    SwitchActive(object, false, recursive, seen);
}

void AppGameObject::Deactivate(uint32 id, bool recursive)
{
    Deactivate(ActivationFind(id), recursive);
}

// Registers this one object; ACTIVE and the attachment lists are left to SwitchActive. A new
// registration made here needs its counterpart in RunDeactivationHooks.
void AppGameObject::RunActivationHooks(GameObjectPtr object)
{
    if (!object)
        return;
    ObjectsHost* host = ObjectsHost::Get();
    object->InitGraphic();
    if (object->GetBoolVariable(FENCE))
        host->UpdateFenceConnectionPoints(object);
    COLLISIONSYSTEM()->AddObject(object);
    AISYSTEM()->AttachControllers(object);
    LIGHTSYSTEM()->AddLight(object);
    CAMERASYSTEM()->AddCamera(object);
    GRAPHICSYSTEM()->AddObject(object);
    AUDIOSYSTEM()->RegisterObjectSounds(object);
    // Has to follow RegisterObjectSounds, since the effects ask the audio system for the object's
    // sound by id.
    if (object->GetBoolVariable(STARTED))
        StartEffects(object);
    const bool shaper = object->GetBoolVariable(TERRAFORMER);
    const bool locker = object->GetBoolVariable(GROUNDLOCKER);
    if (shaper || locker)
        host->AddToTerraform(object, shaper, locker);
    // Applies to an obstacle that has GROUNDFIXED and has it false; one without the variable is
    // left alone.
    if (object->GetBoolVariable(OBSTACLE) && object->HasVariable<bool>(GROUNDFIXED) &&
        !object->GetVariable<bool>(GROUNDFIXED))
        COLLISIONSYSTEM()->SetGroundFixed(object);
    if (object->GetBoolVariable(HEATRADIATOR) || object->GetBoolVariable(COOLINGUNIT))
        host->UpdateClimateInfluence(object, false);
    AISYSTEM()->AddGameObject(object);
    host->AddRadarIcon(object);
    host->SendObjectiveEvent(ObjectsHost::kDayChange, object);
}

void AppGameObject::RunDeactivationHooks(GameObjectPtr object)
{
    if (!object)
        return;
    ObjectsHost* host = ObjectsHost::Get();
    const uint32 id = object->GetId();
    AISYSTEM()->RemoveGameObject(object);
    GRAPHICSYSTEM()->RemoveObject(id);
    if (object->GetBoolVariable(GROUNDFIXED))
    {
        COLLISIONSYSTEM()->ClearGroundFixed(object);
        host->RemoveGroundLocker(object);
    }
    AUDIOSYSTEM()->UnregisterObjectSounds(id);
    CAMERASYSTEM()->RemoveCamera(id);
    host->DropCameraTarget(id);
    LIGHTSYSTEM()->RemoveLight(id);
    AISYSTEM()->DetachControllers(id);
    COLLISIONSYSTEM()->RemoveObject(id);
    host->RemoveRadarIcon(id);
    if (object->GetBoolVariable(SERVICE) || object->GetBoolVariable(STAFF))
        host->RefreshObjectWindows(object);
}

// Runs the hooks alone: ACTIVE is not written, nothing is replicated and attachments are not
// followed.
void AppGameObject::OnObjectActivated(GameObjectPtr object)
{
    RunActivationHooks(object);
}

// Must be called while the manager can still find the id, because the hooks need the object itself
// and do nothing for null.
void AppGameObject::OnObjectRemoved(uint32 id)
{
    RunDeactivationHooks(ActivationFind(id));
}

void AppGameObject::StartEffects(GameObjectPtr object)
{
    ActivationSeen seen;
    SwitchEffects(object, true, seen);
}

void AppGameObject::StopEffects(GameObjectPtr object)
{
    ActivationSeen seen;
    SwitchEffects(object, false, seen);
}
