/*
 * Creates objects from templates on behalf of emitters and keeps their number within the limits in
 * each emitter's variables. Joining makes a burst of chance draws for up to EMITTERCOUNT objects;
 * later, Update adds at most one per call, for permanent emitters or, when forced, for those whose
 * kind is short of its global minimum. Both ways end in Emit, which checks the maximums, picks the
 * template by the current state and links the new object to its emitter. Those links are the
 * record of what an emitter already holds.
 */
#include "game/actors/EmitterController.h"

#include <algorithm>
#include <limits>

#include "base/ai/AISystemImpl.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MTRand.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/objects/ObjectsHost.h"

namespace
{
constexpr const char16_t* kEmitterLogSource = u"EmitterController";

// A negative count in the data arrives wrapped; taken as it stands, the join burst would
// make billions of attempts. Such a count is 0.
uint32 EmitterCount(const GameObject& emitter)
{
    const uint32 count = actormotion::ValueOr<uint32>(emitter, EMITTERCOUNT, 1u);
    // A stored -1 reads as 4294967295, which is above 2147483647, and gives 0. An emitter without
    // EMITTERCOUNT counts as 1.
    return count > static_cast<uint32>(std::numeric_limits<int32>::max()) ? 0u : count;
}
} // namespace

bool EmitterController::Initialize()
{
    m_fDefaultChance = kDefaultChance;
    // Replaces the built-in default for the whole controller; a CHANCEEMISSION on the emitter
    // itself still wins in Attempt.
    if (m_Parameters.HasValue<float>("chanceemission"))
        m_fDefaultChance = m_Parameters.GetValue<float>("chanceemission", nullptr, kDefaultChance);
    return true;
}

// Update does not ask this itself, so its callers, OnUpdate and FillGlobalMinimums, must do so
// first.
bool EmitterController::IsHeldBack()
{
    return ActorHost::Get()->FollowsOthers();
}

bool EmitterController::OnAddObject(GameObjectPtr emitter)
{
    if (!emitter || IsHeldBack())
        return false;
    const uint32* minimum = FindVariable<uint32>(*emitter, EMITTERGLOBALMIN);
    const uint32* maximum = FindVariable<uint32>(*emitter, EMITTERGLOBALMAX);
    // Only reported. With such data the maximum wins, because Emit refuses at the maximum even
    // when the minimum asks for more.
    if (minimum && maximum && *minimum > *maximum)
        ErrorAt(kEmitterLogSource, __LINE__)
            ->DebugFormat(u"Inconsistency: Min (#) > Max (#) @ #\\#", *minimum, *maximum, emitter->GetFolder(),
                          emitter->GetName());
    const uint32 count = EmitterCount(*emitter);
    // Tells a negative count, turned into 0, from a 0 that was really stored, which is valid and
    // stays silent.
    if (count == 0 && actormotion::ValueOr<uint32>(*emitter, EMITTERCOUNT, 1u) != 0)
        ErrorAt(kEmitterLogSource, __LINE__)
            ->DebugFormat(u"EMITTERCOUNT of # is negative, 0 used", emitter->GetName());
    // An emitter that joins again (a location's load brings it with what it made, which is
    // saved with it and may load after it) holds its links already: only the rest is made.
    const uint32 held = ObjectLinkManager::GetInstance()->CountLinks(emitter);
    // A count of 5 with 2 links leaves 3 attempts. With 7 links the test gives 0, where the
    // unsigned subtraction would wrap to a huge number.
    const uint32 attempts = count > held ? count - held : 0u;
    for (uint32 n = 0; n < attempts; ++n)
        if (Attempt(*emitter))
            Emit(emitter);
    return true;
}

void EmitterController::OnUpdate(GameObjectPtr emitter)
{
    if (emitter && !IsHeldBack())
        Update(emitter, false);
}

// An emitter that is not permanent gets through only when forced and only below its global
// minimum. A permanent one goes on up to EMITTERCOUNT living objects, by chance once the minimum
// is met.
void EmitterController::Update(GameObjectPtr emitter, bool force)
{
    if (!emitter)
        return;
    const bool permanent = emitter->GetBoolVariable(EMITTERPERMANENT);
    if (!force && !permanent)
        return;
    const bool needMore = !IsGlobalMinimumReached(emitter);
    if (!permanent && !needMore)
        return;
    if (CountLivingEmitted(emitter) >= EmitterCount(*emitter))
        return;
    // The draw is made whether or not the minimum forces the emission, so that a seed gives
    // the same sequence either way.
    if (Attempt(*emitter) || needMore)
        Emit(emitter);
}

void EmitterController::Emit(GameObjectPtr emitter)
{
    if (!emitter || ActorHost::Get()->IsClient())
        return;
    if (!emitter->HasVariable<STDvector<String>>(EMITTERTARGET))
    {
        ErrorAt(kEmitterLogSource, __LINE__)->ConsoleFormat(u"Emitter # has no target defined", emitter->GetName());
        return;
    }
    // Both limits are tested on each call, so the burst in OnAddObject also stops adding objects
    // as soon as one is reached.
    if (IsGlobalMaximumReached(emitter) || IsLocalMaximumReached(emitter))
        return;
    Selection selection;
    if (!SelectTemplate(*emitter, selection) || !Config::Exists(selection.name, selection.folder))
        return;
    const Config entry(selection.name, selection.folder);
    // The limit holds until the user's animals go: every emit until then comes here, a trace.
    if (entry.HasValue<bool>("animal") && ActorHost::Get()->IsUserAnimalLimitReached())
    {
        ErrorAt(kEmitterLogSource, __LINE__)
            ->TraceFormat(u"Emitter # can't emit any more objects, maximum of user animals is reached",
                          emitter->GetName());
        return;
    }

    const NiPoint3 origin = actormotion::ValueOr<NiPoint3>(*emitter, TRANSLATION, NiPoint3::ZERO);
    const float heading = actormotion::ValueOr<NiPoint3>(*emitter, ROTATION, NiPoint3::ZERO).z;
    const NiPoint3* offset = FindVariable<NiPoint3>(*emitter, EMITTEROFFSET);
    const NiPoint3 position = offset ? AddRotatedOffset(origin, heading, *offset) : origin;
    GameObjectPtr created;
    AppGameObject::CreateObject(created, selection.name, selection.folder, position, heading, true, 0, 0, 0);
    if (!created)
        return;
    ObjectLinkManager::GetInstance()->Link(emitter, created);
    ActorController::SetGravityMode(created, true);
}

// EMITTERSTATE, EMITTERTARGET and EMITTERFOLDER are parallel lists. If the current state is the
// second entry of EMITTERSTATE, index 1 picks the second target and folder. Without states the
// first target serves, and without folders the emitter's own folder. An unlisted state means
// nothing is emitted.
bool EmitterController::SelectTemplate(const GameObject& emitter, Selection& out)
{
    const STDvector<String>* targets = FindVariable<STDvector<String>>(emitter, EMITTERTARGET);
    if (!targets)
        return false;
    std::size_t index = 0;
    if (const STDvector<String>* states = FindVariable<STDvector<String>>(emitter, EMITTERSTATE))
    {
        const auto found = std::find(states->begin(), states->end(), ObjectsHost::Get()->GetCurrentStateName());
        if (found == states->end())
            return false;
        index = static_cast<std::size_t>(found - states->begin());
    }
    if (index >= targets->size())
        return false;
    out.name = ToWide((*targets)[index]);
    out.folder = emitter.GetFolder();
    if (const STDvector<String>* folders = FindVariable<STDvector<String>>(emitter, EMITTERFOLDER))
    {
        // The name is already written by now, so out may be used only after a true result.
        if (index >= folders->size())
            return false;
        out.folder = ToWide((*folders)[index]);
    }
    return true;
}

bool EmitterController::Attempt(const GameObject& emitter) const
{
    const float chance = std::min(actormotion::ValueOr<float>(emitter, CHANCEEMISSION, m_fDefaultChance), 1.0f);
    // A chance of 0.25 passes draws up to 0.25 of the 32-bit range, and 1 passes even the highest
    // draw. The division is in double because float cannot hold 4294967295 exactly.
    return static_cast<double>(chance) >= MTRAND()->RandInt() / 4294967295.0;
}

// Counts only objects of the template selected for the current state. After a state change those
// of the former template no longer count, so a permanent emitter can start filling up with the new
// one.
uint32 EmitterController::CountLivingEmitted(const GameObjectPtr& emitter) const
{
    Selection selection;
    if (!emitter || !SelectTemplate(*emitter, selection))
        return 0;
    const STDvector<uint32>* links = FindVariable<STDvector<uint32>>(*emitter, LINKEDOBJECTS);
    if (!links)
        return 0;
    uint32 living = 0;
    for (const uint32 id : *links)
    {
        const GameObjectPtr object = actormotion::ObjectOfId(id);
        if (object && object->GetName() == selection.name && object->GetFolder() == selection.folder)
            ++living;
    }
    return living;
}

// Emitters with the same name and folder form one kind: three of them with 2, 0 and 1 living
// objects give 3.
uint32 EmitterController::CountKindEmitted(const WString& name, const WString& folder) const
{
    uint32 total = 0;
    for (const uint32 id : GetObjectIds())
    {
        const GameObjectPtr emitter = actormotion::ObjectOfId(id);
        if (emitter && emitter->GetName() == name && emitter->GetFolder() == folder)
            total += CountLivingEmitted(emitter);
    }
    return total;
}

bool EmitterController::IsGlobalMinimumReached(const GameObjectPtr& emitter) const
{
    const uint32* minimum = emitter ? FindVariable<uint32>(*emitter, EMITTERGLOBALMIN) : nullptr;
    // No minimum counts as reached, whereas a missing maximum below counts as not reached; either
    // way the absent variable sets no limit.
    return !minimum || CountKindEmitted(emitter->GetName(), emitter->GetFolder()) >= *minimum;
}

bool EmitterController::IsGlobalMaximumReached(const GameObjectPtr& emitter) const
{
    const uint32* maximum = emitter ? FindVariable<uint32>(*emitter, EMITTERGLOBALMAX) : nullptr;
    return maximum && CountKindEmitted(emitter->GetName(), emitter->GetFolder()) >= *maximum;
}

bool EmitterController::IsLocalMaximumReached(const GameObjectPtr& emitter) const
{
    const uint32* maximum = emitter ? FindVariable<uint32>(*emitter, EMITTERMAX) : nullptr;
    // Unlike the global limits this counts links whatever their template, so objects from an
    // earlier state use up EMITTERMAX too.
    return maximum && ObjectLinkManager::GetInstance()->CountLinks(emitter) >= *maximum;
}

void EmitterController::FillGlobalMinimums()
{
    auto* controller = dynamic_cast<EmitterController*>(AISYSTEM()->FindController("emitter"));
    // A record file's location already holds what the recorded game emitted; adding more
    // would make the replay diverge.
    if (!controller || IsHeldBack())
        return;
    // A copy, so that drawing ids without repetition leaves the controller's own list alone. The
    // random order spreads a kind's minimum over its emitters instead of favouring the first in
    // the list.
    STDvector<uint32> remaining = controller->GetObjectIds();
    while (!remaining.empty())
    {
        const uint32 pick = MTRAND()->RandIntMax(static_cast<uint32>(remaining.size() - 1));
        const uint32 id = remaining[pick];
        remaining.erase(remaining.begin() + pick);
        const GameObjectPtr emitter = actormotion::ObjectOfId(id);
        // Keeps permanent emitters without a minimum out of this pass, since Update would give
        // them an extra draw.
        if (emitter && emitter->HasVariable<uint32>(EMITTERGLOBALMIN))
            controller->Update(emitter, true);
    }
}
