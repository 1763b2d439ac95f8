/*
 * Plays a character's sequences by code: one current sequence on a main track, moved to the target
 * by the transitions of the KFM document, and layers beside it. Update reports due events,
 * advances the main track, then rebuilds the event list if something marked it dirty. The
 * controller manager runs the fades, while this class keeps the codes and times. Events are
 * predictions: PlanMainTrack and PlanTransition work out ahead what UpdateMainTrack and
 * StartTransition will do, so a change to one side needs the matching change in the other.
 */
#include "engine/animation/NiCharacterAnimator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/animation/NiAnimatorCallback.h"
#include "engine/animation/NiAnimatorListener.h"
#include "engine/animation/NiAnimation.h"
#include "engine/animation/NiBoneLODController.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiInvalidValues.h"
#include "engine/animation/NiKfmDocument.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiNodePool.h"
#include "engine/main/NiSceneStream.h"

namespace
{
// A chain's intermediate leaves this long before its "end" key.
constexpr float kChainEndLead = 0.0333f;

bool IsActive(const NiControllerSequence* sequence)
{
    return sequence && sequence->GetState() != NiControllerSequence::INACTIVE;
}

// Depth-first: the object's own controllers, then its children.
NiTimeController* FindControllerBelow(NiAVObject* object, const NiClassInfo& record)
{
    if (!object)
        return nullptr;
    if (NiTimeController* found = object->FindController(record))
        return found;
    if (!NiIsOfClass(NiNode::ms_kClassInfo, object))
        return nullptr;
    auto* node = static_cast<NiNode*>(object);
    for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i)
        if (NiTimeController* found = FindControllerBelow(node->GetAt(i), record))
            return found;
    return nullptr;
}

NiBoneLODController* FindBoneLOD(NiAVObject* object)
{
    return static_cast<NiBoneLODController*>(FindControllerBelow(object, NiBoneLODController::ms_kClassInfo));
}

// A sequence time brought into the sequence's range as its cycle does.
float WrapSequenceTime(const NiControllerSequence& sequence, float time)
{
    const float begin = sequence.GetBeginKeyTime();
    const float end = sequence.GetEndKeyTime();
    if (sequence.GetCycleType() == NiControllerSequence::LOOP)
    {
        // For a loop from 1 to 3, time 6.5 becomes 2.5; time 0.5 stays below the start after fmod,
        // gets one span added and also becomes 2.5. The end itself is not wrapped to the
        // beginning. An empty range returns early because fmod with a zero span gives NaN.
        const float span = end - begin;
        if (span == 0.0f)
            return begin;
        if (time != end)
        {
            time = std::fmod(time - begin, span) + begin;
            if (time < begin)
                time += span;
        }
    }
    return std::clamp(time, begin, end);
}

// A key without a time counts as 0. The callers pass the result through WrapSequenceTime, which
// brings it into the sequence's range.
float KeyTime(const NiControllerSequence& sequence, const char* key)
{
    const float time = sequence.FindKeyTime(key);
    return IsTimeSet(time) ? time : 0.0f;
}
} // namespace

// Overlays a pool node's three words.
struct NiCharacterAnimator::PendingEvent
{
    PendingEvent* m_pkNext;
    NiAnimatorCallback* m_pkCallback;
    float m_fTime;
    std::int32_t m_iCode;

    static PendingEvent* Take()
    {
        // The event is written over a node of the shared pool and must fit into one; if an added
        // field makes it too large, the build stops here. The fields are not set, so the caller
        // fills them all.
        static_assert(sizeof(PendingEvent) <= sizeof(NiNodePool::Node));
        return reinterpret_cast<PendingEvent*>(NiAnimation::GetEventNodePool().Take());
    }
    // Drops the reference that ScheduleEvent took. The event must already be off the list, since
    // the pool can hand its memory out again.
    static void Give(PendingEvent* event)
    {
        event->m_pkCallback->DropReference();
        NiAnimation::GetEventNodePool().Give(reinterpret_cast<NiNodePool::Node*>(event));
    }
};

NiCharacterAnimator::NiCharacterAnimator(NiKfmDocument* document) : m_spDocument(document)
{
    ResetMainTrack();
    m_fTime = kUnsetTime;
    // FLT_MAX stands for no event ahead.
    m_fNextEventTime = FLT_MAX;
}

NiCharacterAnimator::~NiCharacterAnimator()
{
    // The list consists of plain pointers to pool nodes, so destroying the members would neither
    // return the nodes nor drop their callback references.
    ClearPendingEvents();
}

NiRefPtr<NiCharacterAnimator> NiCharacterAnimator::Create(const char* kfmFile, bool cumulative, bool loadAll,
                                                          NiSceneStream* stream)
{
    NiRefPtr<NiKfmDocument> document = new NiKfmDocument;
    if (document->LoadFile(kfmFile) != NiKfmDocument::SUCCESS)
        return nullptr;
    return CreateFromDocument(document, kfmFile, cumulative, loadAll, stream);
}

NiRefPtr<NiCharacterAnimator> NiCharacterAnimator::CreateFromDocument(NiKfmDocument* document, const char* kfmFile,
                                                                      bool cumulative, bool loadAll,
                                                                      NiSceneStream* stream)
{
    if (!document)
        return nullptr;
    // Set before BuildModel and LoadAllSequences ask the document for file paths.
    document->SetBasePath(NiKfmDocument::FolderOf(kfmFile));
    NiRefPtr<NiCharacterAnimator> animator = new NiCharacterAnimator(document);
    NiSceneStream temporary;
    NiSceneStream& used = stream ? *stream : temporary;
    if (!animator->BuildModel(cumulative, used))
        return nullptr;
    if (loadAll)
        animator->LoadAllSequences(&used);
    return animator;
}

bool NiCharacterAnimator::BuildModel(bool cumulative, NiSceneStream& stream)
{
    // Playback stops even if the build then fails, but the old model and manager stay in place
    // until the new ones are complete.
    Reset();
    const std::string path = m_spDocument->GetModelFilePath();
    const std::string& rootName = m_spDocument->GetModelRoot();
    if (path.empty() || rootName.empty() || !stream.Load(path.c_str()) || stream.GetTopLevelObjectCount() == 0)
        return false;
    NiObject* top = stream.GetTopLevelObject(0);
    if (!NiIsOfClass(NiAVObject::ms_kClassInfo, top))
        return false;
    auto* model = static_cast<NiAVObject*>(top);
    NiAVObject* root = model->FindByName(rootName.c_str());
    if (!root)
        return false;

    NiRefPtr<NiControllerManager> manager = new NiControllerManager(root, cumulative);
    if (m_spManager)
    {
        // The loaded sequences move over; a code whose sequence does not bind is dropped.
        std::vector<std::int32_t> dropped;
        m_kSequencesByID.ForEach([&](std::int32_t code, NiControllerSequence* sequence) {
            NiRefPtr<NiControllerSequence> moved = m_spManager->RemoveSequence(sequence);
            if (!moved || !manager->AddSequence(moved, nullptr, true))
                dropped.push_back(code);
        });
        // The codes are removed after the walk, so that the map does not change while ForEach runs
        // over it.
        for (std::int32_t code : dropped)
            m_kSequencesByID.Remove(code);
    }
    m_spModelRoot = model;
    m_spManager = manager;
    m_spBoneLOD = FindBoneLOD(model);
    return true;
}

bool NiCharacterAnimator::LoadSequence(std::int32_t code, bool loadFile, NiSceneStream* stream)
{
    // Without loadFile the stream must already hold the sequence's file, so the caller has to
    // supply it; a temporary one would be empty.
    if ((!loadFile && !stream) || !m_spManager)
        return false;
    const NiKfmSequenceDesc* desc = m_spDocument->GetSequence(code);
    if (!desc)
        return false;
    NiSceneStream temporary;
    NiSceneStream& used = stream ? *stream : temporary;
    if (loadFile)
    {
        const std::string path = m_spDocument->GetSequenceFilePath(code);
        if (path.empty() || !used.Load(path.c_str()))
            return false;
    }
    // The old sequence goes only after the file has loaded, so a file that cannot be read leaves
    // it in place.
    if (m_kSequencesByID.Contains(code))
        UnloadSequence(code);
    NiControllerSequence* sequence = m_spManager->AddSequenceFromStream(used, desc->m_uiAnimIndex, nullptr);
    if (!sequence)
        return false;
    m_kSequencesByID.Set(code, sequence);
    return true;
}

void NiCharacterAnimator::LoadAllSequences(NiSceneStream* stream)
{
    NiSceneStream temporary;
    NiSceneStream& used = stream ? *stream : temporary;
    // Neighbouring codes with the same file share one load: files a, a, b need two. previousLoaded
    // changes only on a load attempt, so a code that reuses the stream does not alter it.
    const std::string* previous = nullptr;
    bool previousLoaded = false;
    for (std::int32_t code : m_spDocument->GetSequenceCodes())
    {
        const std::string& file = m_spDocument->GetSequence(code)->m_kFile;
        // A file that failed to load is tried again rather than reusing what the stream
        // holds from before.
        const bool loadFile = !previous || !previousLoaded || file != *previous;
        const bool loaded = LoadSequence(code, loadFile, &used);
        if (loadFile)
            previousLoaded = loaded;
        previous = &file;
    }
}

bool NiCharacterAnimator::UnloadSequence(std::int32_t code)
{
    NiControllerSequence** found = m_kSequencesByID.Find(code);
    if (!found)
        return false;
    NiControllerSequence* sequence = *found;
    const bool inChain = std::find(m_kChainCodes.begin(), m_kChainCodes.end(), code) != m_kChainCodes.end();
    // m_pkCurrent and m_pkNext are plain pointers. Everything is stopped and forgotten before the
    // sequence goes, so that the main track, a chain or a layer does not go on using it.
    if (code == m_iCurrentID || code == m_iNextID || code == m_iTargetID || IsLayer(code) || inChain)
        Reset();
    m_kSequencesByID.Remove(code);
    // Codes naming the same sequence of one KF file share it: it stays while one is left.
    bool shared = false;
    m_kSequencesByID.ForEach([&](std::int32_t, NiControllerSequence* other) { shared = shared || other == sequence; });
    if (shared)
        return true;
    // Removing an active sequence would leave it weighted in the blends.
    if (IsActive(sequence))
        sequence->Deactivate(0.0f, false);
    m_spManager->RemoveSequence(sequence);
    return true;
}

NiControllerSequence* NiCharacterAnimator::GetSequence(std::int32_t code) const
{
    NiControllerSequence* const* found = m_kSequencesByID.Find(code);
    return found ? *found : nullptr;
}

bool NiCharacterAnimator::SetTargetSequence(std::int32_t code)
{
    // The request is only noted here; UpdateMainTrack acts on it when no transition or chain is in
    // the way. kNoCode is accepted and asks for the current sequence to stop.
    if (code != kNoCode && !m_kSequencesByID.Contains(code))
        return false;
    if (code != m_iTargetID)
    {
        m_iTargetID = code;
        m_bEventsDirty = true;
    }
    return true;
}

// Only forgets the state, layers included; stopping the sequences is the work of Reset. A start of
// FLT_MAX means that no transition is going to begin.
void NiCharacterAnimator::ResetMainTrack()
{
    m_iTargetID = kNoCode;
    m_eTransition = NO_TRANSITION;
    m_bWaitingForKey = false;
    m_fTransStart = FLT_MAX;
    m_fTransEnd = kUnsetTime;
    m_fSourceSeqTime = kUnsetTime;
    m_pcDestKey = nullptr;
    m_iCurrentID = kNoCode;
    m_pkCurrent = nullptr;
    m_iNextID = kNoCode;
    m_pkNext = nullptr;
    m_bInChain = false;
    m_fChainStepEnd = kUnsetTime;
    m_kChainCodes.clear();
    m_kChainDurations.clear();
    m_kLayerIDs.clear();
}

// Stops every active sequence of the manager, whether or not it was started through this class.
// Pending events are discarded without being reported.
void NiCharacterAnimator::Reset()
{
    if (m_spManager)
    {
        for (std::uint32_t i = 0; i < m_spManager->GetSequenceCount(); ++i)
        {
            NiControllerSequence* sequence = m_spManager->GetSequenceAt(i);
            if (IsActive(sequence))
                sequence->Deactivate(0.0f, false);
        }
    }
    ResetMainTrack();
    ClearPendingEvents();
    m_bEventsDirty = true;
}

void NiCharacterAnimator::Update(float time)
{
    // Stored first, because ProcessEvents and the predictions compare with m_fTime. Due events are
    // then reported before the main track makes new changes at this time.
    m_fTime = time;
    ProcessEvents();
    UpdateMainTrack(time);
    if (m_bEventsDirty)
        RescheduleEvents();
}

void NiCharacterAnimator::UpdateMainTrack(float time)
{
    if (!m_spManager)
        return;
    if (m_eTransition != NO_TRANSITION)
    {
        // A blend that waits for a source key starts on the first frame at or after it. Its times
        // then move to that frame: 2.0 to 2.5, seen at 2.1, becomes 2.1 to 2.6, so the fade keeps
        // its full length.
        if (m_bWaitingForKey && time >= m_fTransStart)
        {
            const float duration = m_fTransEnd - m_fTransStart;
            m_bWaitingForKey = false;
            if (!m_spManager->CrossFadeSequencesAtKey(m_pkCurrent, m_pkNext, duration, m_pcDestKey, 0, 1.0f, 1.0f,
                                                      nullptr))
            {
                SwitchAtOnce(time, m_iNextID, m_pkNext);
                return;
            }
            m_fTransStart = time;
            m_fTransEnd = time + duration;
            StartFadeClocks(time);
            // Its stop was predicted at the key, which this frame has passed.
            m_bStartedAtKey = true;
            m_bEventsDirty = true;
        }
        if (time > m_fTransEnd)
        {
            // The sequences settle first (the fade's end fixes the destination's time), so
            // that the predictions made from here see the new current as it will play.
            m_pkNext->Update(time, false);
            if (m_pkCurrent != m_pkNext)
                m_pkCurrent->Update(time, false);
            m_eTransition = NO_TRANSITION;
            m_iCurrentID = m_iNextID;
            m_pkCurrent = m_pkNext;
            m_iNextID = kNoCode;
            m_pkNext = nullptr;
            m_bEventsDirty = true;
        }
        // A new target is not looked at while a transition runs. Even on the frame that ends one,
        // the next step waits for the following Update.
        return;
    }
    // Once the earliest predicted event has passed, the list is rebuilt to find what comes next,
    // such as the same key in another round of a loop.
    if (time > m_fNextEventTime && m_pkListener)
        m_bEventsDirty = true;

    std::int32_t wanted = m_iTargetID;
    // A chain alternates between two states. While m_fChainStepEnd is set, the current step is
    // staying, and once that time has passed the front code is the next destination. While it is
    // unset, the front code has just been reached and is taken off the queue below.
    if (m_bInChain && IsTimeSet(m_fChainStepEnd))
    {
        if (!(m_fChainStepEnd < time))
            return;
        wanted = m_kChainCodes.front();
        m_fChainStepEnd = kUnsetTime;
    }
    else if (m_bInChain)
    {
        // With B, C and D queued and B reached, B leaves the queue and its stay begins; C is then
        // at the front. Reaching D empties the queue, so its stay has no effect and the chain
        // ends.
        wanted = m_kChainCodes.front();
        float stay = m_kChainDurations.front();
        m_kChainCodes.pop_front();
        m_kChainDurations.pop_front();
        if (!m_kChainCodes.empty())
        {
            // A stay of -1 lasts until the "end" key less the lead: at time 4.0 with the key at
            // 6.0 it is 1.9667. A key that is not found or too near gives 0.
            if (stay == -1.0f)
            {
                NiControllerSequence* sequence = GetSequence(wanted);
                const float end = sequence ? sequence->SceneTimeOfKey("end", time) : kUnsetTime;
                stay = IsTimeSet(end) ? std::max(end - time - kChainEndLead, 0.0f) : 0.0f;
            }
            m_fChainStepEnd = time + stay;
            m_bEventsDirty = true;
            return;
        }
        EndChain();
    }

    if (wanted == m_iCurrentID)
        return;
    if (wanted == kNoCode)
    {
        // Reported while m_iCurrentID still holds the code, since FireNow ignores kNoCode.
        FireNow(NiAnimatorCallback::DEACTIVATED, m_iCurrentID, time);
        NiControllerSequence* current = m_pkCurrent;
        m_iCurrentID = kNoCode;
        m_pkCurrent = nullptr;
        if (IsActive(current))
            current->Deactivate(0.0f, false);
        m_bEventsDirty = true;
        return;
    }
    NiControllerSequence* sequence = GetSequence(wanted);
    if (!sequence)
    {
        // A chain through a sequence that is not loaded ends there.
        EndChain();
        return;
    }
    if (m_iCurrentID == kNoCode)
    {
        // With nothing playing there is no transition to look up, so the sequence starts at full
        // weight without easing.
        if (!sequence->Activate(0, true, 1.0f, 0.0f, nullptr, false))
            return;
        BecomeCurrent(time, wanted, sequence);
        return;
    }
    // If no transition can start, the current sequence goes on. The target stays set, so the
    // attempt is repeated at the next Update.
    if (!StartTransition(time, wanted))
        EndChain();
}

void NiCharacterAnimator::BecomeCurrent(float time, std::int32_t code, NiControllerSequence* sequence)
{
    m_iCurrentID = code;
    m_pkCurrent = sequence;
    FireNow(NiAnimatorCallback::ACTIVATED, code, time);
    // The manager is updated at this time before the events are scheduled, so that the predictions
    // see the sequence as started.
    m_spManager->Update(time);
    RescheduleEvents();
    ProcessEvents();
}

void NiCharacterAnimator::EndChain()
{
    m_bInChain = false;
    m_fChainStepEnd = kUnsetTime;
    m_kChainCodes.clear();
    m_kChainDurations.clear();
}

// False means that the current sequence simply goes on: there is no transition, the first chain
// step cannot be used, or the destination is not loaded or already current. True also covers a
// start that the manager refused, as SwitchAtOnce then makes the change.
bool NiCharacterAnimator::StartTransition(float time, std::int32_t code)
{
    bool has = false;
    if (m_spDocument->HasTransition(m_iCurrentID, code, has) != NiKfmDocument::SUCCESS || !has)
        return false;
    const NiKfmTransition* transition = m_spDocument->FindTransition(m_iCurrentID, code);
    if (transition->m_uiType == NiKfmTransition::CHAIN)
    {
        // A chain is spread over the two queues and its first step started at once. From A through
        // B to C, the queues hold B and C, and the transition used from here on is the one from A
        // to B.
        m_kChainCodes.clear();
        m_kChainDurations.clear();
        for (const NiKfmTransition::ChainEntry& entry : transition->m_kChain)
        {
            m_kChainCodes.push_back(entry.m_iCode);
            m_kChainDurations.push_back(entry.m_fDuration);
        }
        // The final destination is queued like a step. Its -1 only keeps both queues the same
        // length, since the stay of the last code has no effect.
        m_kChainCodes.push_back(code);
        m_kChainDurations.push_back(-1.0f);
        code = m_kChainCodes.front();
        transition = m_spDocument->FindTransition(m_iCurrentID, code);
        m_fChainStepEnd = kUnsetTime;
        m_bInChain = true;
        // A step that is itself a chain, or missing, is not followed.
        if (!transition || transition->m_uiType == NiKfmTransition::CHAIN)
            return false;
    }
    NiControllerSequence* dest = GetSequence(code);
    if (!dest || dest == m_pkCurrent)
        return false;

    float start = time;
    m_pcDestKey = nullptr;
    m_bStartedAtKey = false;
    if (transition->m_uiType == NiKfmTransition::BLEND && !transition->m_kTextKeyPairs.empty())
    {
        // Brought up to the present time before its keys are looked up.
        m_pkCurrent->Update(time, false);
        start = FLT_MAX;
        for (const NiKfmTransition::TextKeyPair& pair : transition->m_kTextKeyPairs)
        {
            const char* destKey = pair.m_kDestKey.empty() ? nullptr : pair.m_kDestKey.c_str();
            // An empty source key allows any moment, so the blend starts now and later pairs are
            // not looked at. Otherwise the earliest source key still ahead wins, and its pair
            // names the destination key: with keys due at 5.2 and 4.8, the pair of 4.8 is taken.
            if (pair.m_kSourceKey.empty())
            {
                start = time;
                m_pcDestKey = destKey;
                break;
            }
            const float keyTime = m_pkCurrent->SceneTimeOfKey(pair.m_kSourceKey.c_str(), time);
            if (IsTimeSet(keyTime) && keyTime >= time && keyTime < start)
            {
                start = keyTime;
                m_pcDestKey = destKey;
            }
        }
    }
    m_fTransStart = start;
    m_fTransEnd = start + transition->m_fDuration;
    dest->Update(time, false);
    m_fSourceSeqTime = m_pkCurrent->GetLastSeqTime();

    bool started = true;
    switch (transition->m_uiType)
    {
    case NiKfmTransition::MORPH:
        started = m_spManager->MorphSequences(m_pkCurrent, dest, transition->m_fDuration, 0, 1.0f, 1.0f);
        m_eTransition = MORPHING;
        break;
    case NiKfmTransition::CROSSFADE:
        started = m_spManager->CrossFadeSequences(m_pkCurrent, dest, transition->m_fDuration, 0, true, 1.0f,
                                                  nullptr);
        m_eTransition = CROSSFADING;
        break;
    default:
        // A key still ahead only sets up the wait, and UpdateMainTrack starts the fade when its
        // time comes. Until then the manager knows nothing of the transition, although
        // m_eTransition and m_pkNext are already set.
        if (start > time)
        {
            m_fSourceSeqTime += m_pkCurrent->ComputeSequenceTime(start - time, false);
            m_bWaitingForKey = true;
        }
        else
        {
            started = m_spManager->CrossFadeSequencesAtKey(m_pkCurrent, dest, transition->m_fDuration, m_pcDestKey,
                                                           0, 1.0f, 1.0f, nullptr);
        }
        m_eTransition = BLENDING;
        break;
    }
    m_iNextID = code;
    m_pkNext = dest;
    m_bEventsDirty = true;
    // Has to follow the assignments above, because SwitchAtOnce clears the transition and the next
    // sequence again. While a key is awaited no fade runs yet, so there are no clocks to start.
    if (!started)
        SwitchAtOnce(time, code, dest);
    else if (!m_bWaitingForKey)
        StartFadeClocks(time);
    return true;
}

void NiCharacterAnimator::StartFadeClocks(float time)
{
    // The fades start with the transition, not at the sequences' next update: a loaded frame
    // can pass the whole transition before the scene updates again, and a fade that began only
    // then would still be running once the transition had ended.
    m_pkCurrent->Update(time, false);
    m_pkNext->Update(time, false);
}

void NiCharacterAnimator::SwitchAtOnce(float time, std::int32_t code, NiControllerSequence* sequence)
{
    // The manager refused the transition (keys that do not match, a destination already
    // playing): the character still reaches its target, without a fade.
    NiControllerSequence* current = m_pkCurrent;
    m_eTransition = NO_TRANSITION;
    m_bWaitingForKey = false;
    m_iNextID = kNoCode;
    m_pkNext = nullptr;
    if (current != sequence && IsActive(current))
        current->Deactivate(0.0f, false);
    // A destination that is already active is stopped, so that it can be activated anew from its
    // start.
    if (IsActive(sequence))
        sequence->Deactivate(0.0f, false);
    m_bEventsDirty = true;
    if (!sequence->Activate(0, true, 1.0f, 0.0f, nullptr, false))
    {
        // Leaves no current sequence rather than naming one that is not playing.
        m_iCurrentID = kNoCode;
        m_pkCurrent = nullptr;
        return;
    }
    m_iCurrentID = code;
    m_pkCurrent = sequence;
    m_spManager->Update(time);
}

// Changes the destination of a running crossfade before it ends. Going back to the source turns
// the fade round. Another code ends the fade on one of its two sequences and becomes the target,
// so that a later Update starts the transition from there. Morphs, key blends and chains are
// refused, as is the code already being faded to.
bool NiCharacterAnimator::RetargetDuringCrossFade(std::int32_t code, bool smooth, bool keepTiming)
{
    if (m_eTransition != CROSSFADING || m_bInChain || code == kNoCode || code == m_iNextID || !m_pkCurrent ||
        !m_pkNext)
        return false;
    const float time = m_fTime;
    const float length = m_fTransEnd - m_fTransStart;
    // The share of the fade already done, at most 1. A fade of no length counts as finished, which
    // avoids dividing by zero.
    const float progress = length > 0.0f ? std::min((time - m_fTransStart) / length, 1.0f) : 1.0f;
    NiControllerSequence* current = m_pkCurrent;
    NiControllerSequence* next = m_pkNext;

    if (code == m_iCurrentID)
    {
        // The way back uses the duration of its own transition in the document, not that of the
        // running fade.
        const NiKfmTransition* back = m_spDocument->FindTransition(m_iNextID, code);
        if (!back)
            return false;
        const float duration = back->m_fDuration;
        current->Deactivate(0.0f, false);
        next->Deactivate(0.0f, false);
        // Restarted without easing, at a weight equal to the progress when smooth, so that the
        // ease-out below begins from there and not from full weight.
        next->Activate(0, false, smooth ? progress : 1.0f, 0.0f, nullptr, false);
        std::swap(m_iCurrentID, m_iNextID);
        std::swap(m_pkCurrent, m_pkNext);
        m_iTargetID = code;
        if (smooth)
        {
            m_pkCurrent->Deactivate(duration * progress, false);
            // With a quarter of the fade done and a way back of 2.0, the return takes 0.5 either
            // way. Kept timing treats it as a full fade that began 1.5 ago, so at time 10 it spans
            // 8.5 to 10.5; otherwise a new fade spans 10 to 10.5.
            if (keepTiming)
            {
                const float elapsed = (1.0f - progress) * duration;
                m_pkNext->Activate(0, false, 1.0f, duration, nullptr, false);
                m_pkNext->BackdateEase(time, elapsed);
                m_fTransStart = time - elapsed;
                m_fTransEnd = m_fTransStart + duration;
            }
            else
            {
                m_pkNext->Activate(0, true, 1.0f, duration * progress, nullptr, false);
                m_fTransStart = time;
                m_fTransEnd = time + duration * progress;
            }
        }
        else
        {
            m_pkCurrent->Deactivate(duration, false);
            m_pkNext->Activate(0, true, 1.0f, duration, nullptr, false);
            m_fTransStart = time;
            m_fTransEnd = time + duration;
        }
        m_bEventsDirty = true;
        return true;
    }

    // From halfway on, the incoming sequence is the stronger one and becomes current at the weight
    // it has reached. Before that the old current stays: at a quarter done it is held at 0.75,
    // while the incoming one eases out from 0.25 over the rest of the fade.
    if (smooth && progress >= 0.5f)
    {
        next->Deactivate(0.0f, false);
        next->Activate(0, false, progress, 0.0f, nullptr, false);
        m_iCurrentID = m_iNextID;
        m_pkCurrent = next;
    }
    else if (smooth)
    {
        next->Deactivate(0.0f, false);
        next->Activate(0, false, progress, 0.0f, nullptr, false);
        next->Deactivate(m_fTransEnd - time, false);
        current->Deactivate(0.0f, false);
        current->Activate(0, false, 1.0f - progress, 0.0f, nullptr, false);
    }
    else
    {
        current->Deactivate(0.0f, false);
        next->Deactivate(0.0f, false);
        next->Activate(0, false, 1.0f, 0.0f, nullptr, false);
        m_iCurrentID = m_iNextID;
        m_pkCurrent = next;
    }
    m_eTransition = NO_TRANSITION;
    m_iNextID = kNoCode;
    m_pkNext = nullptr;
    m_iTargetID = kNoCode;
    // The new target may still be active, for example as a layer; it is stopped so that the coming
    // transition can start it.
    NiControllerSequence* wanted = GetSequence(code);
    if (wanted && wanted != m_pkCurrent && IsActive(wanted))
        wanted->Deactivate(0.0f, false);
    m_bEventsDirty = true;
    return SetTargetSequence(code);
}

// Starts a sequence beside the main track. A partner named by syncCode must be loaded, or nothing
// is started. The code enters the layer list only after the activation has worked, so a refusal
// leaves nothing to undo.
bool NiCharacterAnimator::ActivateLayer(std::int32_t code, std::uint8_t priority, bool startOver, float weight,
                                        float easeIn, std::int32_t syncCode)
{
    NiControllerSequence* sequence = GetSequence(code);
    if (!sequence)
        return false;
    NiControllerSequence* partner = nullptr;
    if (syncCode != kNoCode)
    {
        partner = GetSequence(syncCode);
        if (!partner)
            return false;
    }
    if (!sequence->Activate(priority, startOver, weight, easeIn, partner, false))
        return false;
    m_kLayerIDs.push_back(code);
    m_bEventsDirty = true;
    return true;
}

bool NiCharacterAnimator::DeactivateLayer(std::int32_t code, float easeOut)
{
    NiControllerSequence* sequence = GetSequence(code);
    if (!sequence)
        return false;
    // A sequence in the middle of easing, in or out, is refused; the caller has to ask again when
    // the easing is over.
    const std::uint32_t state = sequence->GetState();
    if (state == NiControllerSequence::EASING_IN || state == NiControllerSequence::EASING_OUT)
        return false;
    if (!sequence->Deactivate(easeOut, false))
        return false;
    const auto found = std::find(m_kLayerIDs.begin(), m_kLayerIDs.end(), code);
    // The last entry takes the freed place, so the order of the layers is not kept. A code missing
    // from the list is no failure, as its sequence has been stopped anyway.
    if (found != m_kLayerIDs.end())
    {
        *found = m_kLayerIDs.back();
        m_kLayerIDs.pop_back();
    }
    m_bEventsDirty = true;
    return true;
}

bool NiCharacterAnimator::IsLayer(std::int32_t code) const
{
    return std::find(m_kLayerIDs.begin(), m_kLayerIDs.end(), code) != m_kLayerIDs.end();
}

// --- callbacks and events ------------------------------------------------------------------

void NiCharacterAnimator::RegisterCallback(std::uint32_t type, std::int32_t code, const char* name)
{
    // Removing a match first keeps a repeated call from registering the same callback twice.
    UnregisterCallback(type, code, name);
    m_kCallbacks.emplace_back(new NiAnimatorCallback(type, code, name));
    m_bEventsDirty = true;
}

void NiCharacterAnimator::UnregisterCallback(std::uint32_t type, std::int32_t code, const char* name)
{
    for (auto it = m_kCallbacks.begin(); it != m_kCallbacks.end(); ++it)
    {
        const NiAnimatorCallback& callback = **it;
        if (callback.m_uiType != type || callback.m_iCode != code)
            continue;
        // A null name matches a callback of any name. Only the first match is removed.
        if (name && (!callback.GetName() || std::strcmp(callback.GetName(), name) != 0))
            continue;
        // The loop must end after this, because erasing makes the iterator invalid.
        m_kCallbacks.erase(it);
        m_bEventsDirty = true;
        return;
    }
}

// Reports a change made on the spot, without a transition from which it could have been predicted.
// The time of the event and the time of the report are therefore the same.
void NiCharacterAnimator::FireNow(std::uint32_t type, std::int32_t code, float time)
{
    if (!m_pkListener || code == kNoCode)
        return;
    // The listener may change the registrations while it is called.
    const std::vector<NiRefPtr<NiAnimatorCallback>> callbacks = m_kCallbacks;
    for (const NiRefPtr<NiAnimatorCallback>& callback : callbacks)
    {
        if (callback->m_uiType != type || (callback->m_iCode != code && callback->m_iCode != kAnyCode))
            continue;
        if (type == NiAnimatorCallback::ACTIVATED)
            m_pkListener->OnActivated(this, code, time, time);
        else
            m_pkListener->OnDeactivated(this, code, time, time);
    }
}

void NiCharacterAnimator::ClearPendingEvents()
{
    while (m_pkPending)
    {
        PendingEvent* event = m_pkPending;
        m_pkPending = event->m_pkNext;
        PendingEvent::Give(event);
    }
}

void NiCharacterAnimator::RescheduleEvents()
{
    m_bEventsDirty = false;
    // Events already due have not been seen by a listener yet: they stay.
    PendingEvent** keep = &m_pkPending;
    // The list is sorted by time and is cut at the first event not yet due. With events at 1.0,
    // 2.0 and 3.0 and the time at 1.5, the first stays and the other two return to the pool to be
    // predicted anew.
    while (*keep && (*keep)->m_fTime < m_fTime)
        keep = &(*keep)->m_pkNext;
    PendingEvent* later = *keep;
    *keep = nullptr;
    while (later)
    {
        PendingEvent* event = later;
        later = event->m_pkNext;
        PendingEvent::Give(event);
    }
    for (const NiRefPtr<NiAnimatorCallback>& callback : m_kCallbacks)
    {
        // kAnyCode is spread into one prediction for each loaded code, so that an event carries a
        // definite code.
        if (callback->m_iCode == kAnyCode)
            m_kSequencesByID.ForEach([&](std::int32_t code, NiControllerSequence*) { ScheduleEvent(callback, code); });
        else
            ScheduleEvent(callback, callback->m_iCode);
    }
    m_fNextEventTime = m_pkPending ? m_pkPending->m_fTime : FLT_MAX;
}

void NiCharacterAnimator::ScheduleEvent(NiAnimatorCallback* callback, std::int32_t code)
{
    const float time = PredictEventTime(callback->m_uiType, code, callback->GetName());
    // A moment that is unknown or never comes makes no event.
    if (!IsTimeSet(time) || time >= FLT_MAX)
        return;
    PendingEvent* event = PendingEvent::Take();
    // The event takes its own reference, so the callback outlives an unregistration for as long as
    // the event waits.
    event->m_pkCallback = callback;
    callback->AddReference();
    event->m_fTime = time;
    event->m_iCode = code;
    PendingEvent** link = &m_pkPending;
    // Equal times are passed over, so a new event goes behind those already there and events of
    // one moment keep the order of scheduling.
    while (*link && (*link)->m_fTime <= time)
        link = &(*link)->m_pkNext;
    event->m_pkNext = *link;
    *link = event;
}

void NiCharacterAnimator::ProcessEvents()
{
    // Without a listener, due events stay on the list and are not dropped here.
    if (!m_pkListener)
        return;
    bool fired = false;
    while (m_pkPending && m_pkPending->m_fTime < m_fTime && m_pkListener)
    {
        // Taken off the list before the call, because the listener may call back into the animator
        // and have the list cleared or rebuilt. It is given back only afterwards, as its callback
        // still supplies the type and the name.
        PendingEvent* event = m_pkPending;
        m_pkPending = event->m_pkNext;
        fired = true;
        switch (event->m_pkCallback->m_uiType)
        {
        case NiAnimatorCallback::ACTIVATED:
            m_pkListener->OnActivated(this, event->m_iCode, m_fTime, event->m_fTime);
            break;
        case NiAnimatorCallback::DEACTIVATED:
            m_pkListener->OnDeactivated(this, event->m_iCode, m_fTime, event->m_fTime);
            break;
        case NiAnimatorCallback::TEXT_KEY:
            m_pkListener->OnTextKey(this, event->m_iCode, event->m_pkCallback->GetName(), m_fTime, event->m_fTime);
            break;
        default:
            m_pkListener->OnEnd(this, event->m_iCode, m_fTime, event->m_fTime);
            break;
        }
        PendingEvent::Give(event);
    }
    // A reported event may occur again, as in a loop, so new predictions are needed.
    if (fired)
        m_bEventsDirty = true;
}

// --- predictions ----------------------------------------------------------------------------

float NiCharacterAnimator::PredictEventTime(std::uint32_t type, std::int32_t code, const char* name) const
{
    // kUnsetTime means that the event cannot be foreseen from the present state; ScheduleEvent
    // then adds nothing.
    switch (type)
    {
    case NiAnimatorCallback::ACTIVATED:
        return TimeBecomesCurrent(code);
    case NiAnimatorCallback::DEACTIVATED:
        return TimeStopsBeingCurrent(code);
    case NiAnimatorCallback::TEXT_KEY:
        return name ? TimeOfKey(code, name) : kUnsetTime;
    case NiAnimatorCallback::END:
        return TimeOfKey(code, "end");
    default:
        return kUnsetTime;
    }
}

float NiCharacterAnimator::KeyTimeAfter(const NiControllerSequence& sequence, const char* key, float sceneTime,
                                        float seqTime)
{
    // Takes the first key of that name at or after seqTime and turns the distance into scene time.
    // In a loop from 0 to 2 with the key at 0.5, sequence time 1.5 and scene time 10, the key is
    // next met at 2.5, hence at scene time 11, or at 10.5 with frequency 2. Other cycle types give
    // no time once the key is behind.
    const NiTextKeyExtraData* textKeys = sequence.GetTextKeys();
    if (!textKeys || sequence.GetFrequency() == 0.0f)
        return kUnsetTime;
    std::uint32_t count = 0;
    const NiTextKey* keys = textKeys->GetKeys(count);
    float found = kUnsetTime;
    float firstOfName = kUnsetTime;
    for (std::uint32_t i = 0; i < count && !IsTimeSet(found); ++i)
    {
        if (!keys[i].GetText() || std::strcmp(keys[i].GetText(), key) != 0)
            continue;
        if (!IsTimeSet(firstOfName))
            firstOfName = keys[i].GetTime();
        if (keys[i].GetTime() >= seqTime)
            found = keys[i].GetTime();
    }
    if (!IsTimeSet(found))
    {
        if (!IsTimeSet(firstOfName) || sequence.GetCycleType() != NiControllerSequence::LOOP)
            return kUnsetTime;
        found = firstOfName + (sequence.GetEndKeyTime() - sequence.GetBeginKeyTime());
    }
    return sceneTime + (found - seqTime) / sequence.GetFrequency();
}

float NiCharacterAnimator::TimeOfKey(std::int32_t code, const char* key) const
{
    NiControllerSequence* sequence = GetSequence(code);
    if (!sequence || !key)
        return kUnsetTime;
    const float now = m_fTime;
    // Layers run beside the main track, so no transition or chain step limits their keys.
    if (IsLayer(code))
    {
        const float keyTime = sequence->SceneTimeOfKey(key, now);
        return keyTime < now ? kUnsetTime : keyTime;
    }
    if (code == m_iCurrentID)
    {
        const float keyTime = sequence->SceneTimeOfKey(key, now);
        if (!IsTimeSet(keyTime) || keyTime < now)
            return kUnsetTime;
        // A key at exactly the present time counts only when it lies at the sequence's beginning.
        if (keyTime == now && sequence->FindKeyTime(key) != sequence->GetBeginKeyTime())
            return kUnsetTime;
        // The current sequence reports keys only until its transition begins and, in a chain, only
        // until its stay ends.
        if (m_pkNext && keyTime > m_fTransStart)
            return kUnsetTime;
        if (!m_pkNext && m_bInChain && IsTimeSet(m_fChainStepEnd) && keyTime > m_fChainStepEnd)
            return kUnsetTime;
        return keyTime;
    }
    // A code that is not current can be foreseen only through the plan. Its first stint decides,
    // even if a later one would reach the key.
    for (const Stint& stint : PlanMainTrack())
    {
        if (stint.m_iCode != code)
            continue;
        const float keyTime = KeyTimeAfter(*stint.m_pkSequence, key, stint.m_fBegin, stint.m_fSeqTimeAtBegin);
        return IsTimeSet(keyTime) && keyTime <= stint.m_fEnd ? keyTime : kUnsetTime;
    }
    return kUnsetTime;
}

float NiCharacterAnimator::TimeBecomesCurrent(std::int32_t code) const
{
    // A code becomes current when the transition to it ends, which is where its stint begins. The
    // code already current and the layers have no such moment ahead.
    if (code == m_iCurrentID || IsLayer(code))
        return kUnsetTime;
    for (const Stint& stint : PlanMainTrack())
        if (stint.m_iCode == code)
            return stint.m_fBegin;
    return kUnsetTime;
}

float NiCharacterAnimator::TimeStopsBeingCurrent(std::int32_t code) const
{
    if (IsLayer(code))
        return kUnsetTime;
    if (code == m_iCurrentID)
    {
        // The current sequence stops at the start of its transition, not at the end.
        // m_bStartedAtKey marks a fade whose start was moved to the present on reaching its key:
        // that stop was already predicted and must not be scheduled again.
        const bool ahead = m_fTransStart > m_fTime || (m_fTransStart == m_fTime && !m_bStartedAtKey);
        return m_pkNext && ahead && m_fTransStart < FLT_MAX ? m_fTransStart : kUnsetTime;
    }
    for (const Stint& stint : PlanMainTrack())
        if (stint.m_iCode == code)
            return stint.m_fEnd < FLT_MAX ? stint.m_fEnd : kUnsetTime;
    return kUnsetTime;
}

std::vector<NiCharacterAnimator::Stint> NiCharacterAnimator::PlanMainTrack() const
{
    // Lists what follows the current sequence: the destination of the running transition, then the
    // queued chain steps. Without a transition, or while its end is unknown, the list is empty. A
    // stint begins where the transition to it ends, and an end of FLT_MAX means that nothing is
    // known to follow.
    std::vector<Stint> stints;
    if (!m_pkNext || !m_pkCurrent || m_fTransEnd >= FLT_MAX)
        return stints;

    // The running transition's destination, at the time its transition leaves it at.
    float seqTime;
    switch (m_eTransition)
    {
    case MORPHING:
    {
        const float aligned = m_pkNext->PartnerAlignedTime(*m_pkCurrent, m_fTransStart + m_pkCurrent->GetTimeOffset());
        seqTime = WrapSequenceTime(*m_pkNext, aligned + (m_fTransEnd - m_fTransStart) * m_pkNext->GetFrequency());
        break;
    }
    case CROSSFADING:
        seqTime = WrapSequenceTime(*m_pkNext, (m_fTransEnd - m_fTransStart) * m_pkNext->GetFrequency() +
                                                  m_pkNext->GetPhase());
        break;
    default:
        seqTime = WrapSequenceTime(*m_pkNext, KeyTime(*m_pkNext, m_pcDestKey));
        break;
    }
    stints.push_back({m_iNextID, m_pkNext, m_fTransEnd, seqTime, FLT_MAX});
    // The chain is followed only while its front code is the sequence being moved to. Index 0 is
    // then the stint just added, so the loop starts at 1.
    if (!m_bInChain || m_kChainCodes.empty() || m_kChainCodes.front() != m_iNextID)
        return stints;

    // The queued chain steps, each intermediate kept for its stay.
    for (std::size_t i = 1; i < m_kChainCodes.size() && stints.size() <= NiKfmDocument::kMaxChainCodes; ++i)
    {
        Stint& from = stints.back();
        // The stay at i - 1 belongs to the step being left. If that step begins at 5.0 and stays
        // 2.0, leave is 7.0; a crossfade of 0.5 then ends its stint at 7.0 and begins the next at
        // 7.5.
        float stay = m_kChainDurations[i - 1];
        float leave;
        if (stay == -1.0f)
        {
            const float end = KeyTimeAfter(*from.m_pkSequence, "end", from.m_fBegin, from.m_fSeqTimeAtBegin);
            leave = IsTimeSet(end) ? std::max(end - kChainEndLead, from.m_fBegin) : from.m_fBegin;
        }
        else
        {
            leave = from.m_fBegin + std::max(stay, 0.0f);
        }
        NiControllerSequence* dest = GetSequence(m_kChainCodes[i]);
        const NiKfmTransition* transition = m_spDocument->FindTransition(from.m_iCode, m_kChainCodes[i]);
        // The plan stops at the first step that could not be started, and the stints found so far
        // are kept.
        if (!dest || !transition || transition->m_uiType == NiKfmTransition::CHAIN)
            break;
        const float leaveSeqTime = WrapSequenceTime(
            *from.m_pkSequence,
            from.m_fSeqTimeAtBegin + (leave - from.m_fBegin) * from.m_pkSequence->GetFrequency());
        float start;
        float end;
        float destSeqTime;
        if (!PlanTransition(from.m_pkSequence, leave, leaveSeqTime, dest, *transition, start, end, destSeqTime))
            break;
        // Written before push_back, which may move the vector's storage and leave the reference
        // from dangling.
        from.m_fEnd = start;
        stints.push_back({m_kChainCodes[i], dest, end, destSeqTime, FLT_MAX});
    }
    return stints;
}

// Foretells a transition for a source that stands at seqTime when the scene is at sceneTime. start
// is when the source is left, end when dest becomes current, and destSeqTime where dest then
// stands. False means that no source key is coming, and the outputs are not to be used.
bool NiCharacterAnimator::PlanTransition(NiControllerSequence* source, float sceneTime, float seqTime,
                                         NiControllerSequence* dest, const NiKfmTransition& transition,
                                         float& start, float& end, float& destSeqTime) const
{
    start = sceneTime;
    switch (transition.m_uiType)
    {
    case NiKfmTransition::MORPH:
    {
        // The destination follows the source's "morph:" keys from the start.
        const float sourceInput =
            (seqTime - source->GetPhase()) / (source->GetFrequency() != 0.0f ? source->GetFrequency() : 1.0f);
        // sourceInput takes phase and frequency back out of the sequence time: 3 with phase 1 and
        // frequency 2 gives 1. A frequency of 0 divides by 1 instead.
        const float aligned = dest->PartnerAlignedTime(*source, sourceInput);
        destSeqTime = WrapSequenceTime(*dest, aligned + transition.m_fDuration * dest->GetFrequency() +
                                                  dest->GetPhase());
        break;
    }
    case NiKfmTransition::CROSSFADE:
        destSeqTime = WrapSequenceTime(*dest, transition.m_fDuration * dest->GetFrequency() + dest->GetPhase());
        break;
    default:
    {
        const char* destKey = nullptr;
        if (!transition.m_kTextKeyPairs.empty())
        {
            // Chooses as StartTransition does: an empty source key starts at once, otherwise the
            // earliest coming key wins and brings its destination key with it.
            start = FLT_MAX;
            for (const NiKfmTransition::TextKeyPair& pair : transition.m_kTextKeyPairs)
            {
                const char* pairDest = pair.m_kDestKey.empty() ? nullptr : pair.m_kDestKey.c_str();
                if (pair.m_kSourceKey.empty())
                {
                    start = sceneTime;
                    destKey = pairDest;
                    break;
                }
                const float keyTime = KeyTimeAfter(*source, pair.m_kSourceKey.c_str(), sceneTime, seqTime);
                if (IsTimeSet(keyTime) && keyTime < start)
                {
                    start = keyTime;
                    destKey = pairDest;
                }
            }
            if (start >= FLT_MAX)
                return false;
        }
        destSeqTime = WrapSequenceTime(*dest, KeyTime(*dest, destKey));
        break;
    }
    }
    end = start + transition.m_fDuration;
    return true;
}

// --- cloning ----------------------------------------------------------------------------------

NiRefPtr<NiCharacterAnimator> NiCharacterAnimator::Clone() const
{
    // The copy uses the same document, listener and callback objects but its own model, in which
    // its manager and bone controller are searched for. The main track is not copied, so the new
    // animator begins without a current sequence, target or layers.
    NiRefPtr<NiCharacterAnimator> copy = new NiCharacterAnimator(m_spDocument);
    if (m_spModelRoot)
    {
        NiRefPtr<NiObject> model = m_spModelRoot->Clone();
        copy->m_spModelRoot = static_cast<NiAVObject*>(model.Get());
        copy->m_spManager = static_cast<NiControllerManager*>(
            FindControllerBelow(copy->m_spModelRoot, NiControllerManager::ms_kClassInfo));
        copy->m_spBoneLOD = FindBoneLOD(copy->m_spModelRoot);
    }
    copy->m_pkListener = m_pkListener;
    if (copy->m_spManager)
    {
        m_kSequencesByID.ForEach([&](std::int32_t code, NiControllerSequence* sequence) {
            // The codes have to name the sequences of the copied manager and not the original's,
            // so they are matched by sequence name. A code whose name is not found there is left
            // out.
            if (NiControllerSequence* same = copy->m_spManager->GetSequenceByName(sequence->GetName()))
                copy->m_kSequencesByID.Set(code, same);
        });
    }
    copy->m_kCallbacks = m_kCallbacks;
    copy->m_bEventsDirty = true;
    return copy;
}
