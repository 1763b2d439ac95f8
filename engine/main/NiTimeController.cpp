/*
 * Turns application time into key time for animation controllers and handles their chain, target,
 * streaming and cloning. Controllers form a singly linked list through m_spNext, which owns the
 * next one, while m_pTarget is a plain uncounted pointer back to the object whose list holds them.
 * ComputeScaledTime adds up frequency-scaled steps between calls, then loops, mirrors or clamps
 * the sum into the key range; Start and Stop reset that sum by setting m_fLastTime to its unset
 * value. Loading runs in three passes: LoadBinary reads values and queues link ids, ResolveLinks
 * turns them into pointers, and AfterResolveLinks checks the target against its chain.
 */
#include "engine/main/NiTimeController.h"

#include <cfloat>
#include <cmath>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTimeController, NiObject)

namespace
{
// The last scaled-time computation of any controller: many controllers of one model
// share their key range and are evaluated at the same time in a frame.
struct ScaledTimeCache
{
    // The first five fields are the key and result is the value. The initial entry is itself a
    // correct answer: time 0 clamped to the range 0 to 0 gives 0, so no separate "empty" flag is
    // needed.
    float lo = 0.0f;
    float hi = 0.0f;
    float scaled = 0.0f;
    int cycleType = 3;
    bool backwards = false;
    float result = 0.0f;
    NiCriticalSection lock;
};

ScaledTimeCache& Cache()
{
    // Never destroyed: controllers in static objects may still compute at exit.
    static ScaledTimeCache* s_cache = new ScaledTimeCache;
    return *s_cache;
}

// Indexed directly by the cycle type. Entries 2 and 3 read the same because ComputeScaledTime
// clamps for anything other than LOOP and REVERSE.
const char* const kCycleNames[] = {"%s = LOOP", "%s = REVERSE", "%s = CLAMP", "%s = CLAMP"};
} // namespace

// The key range starts inverted, lo above hi, to stand for "no keys yet". For the start and last
// times -FLT_MAX means unset, and ComputeScaledTime tests for exactly that value.
NiTimeController::NiTimeController()
    : m_fLoKeyTime(FLT_MAX), m_fHiKeyTime(-FLT_MAX), m_fStartTime(-FLT_MAX), m_fLastTime(-FLT_MAX),
      m_fScaledTime(-FLT_MAX)
{
}

NiTimeController::~NiTimeController() = default;

void NiTimeController::SetNext(NiTimeController* next)
{
    m_spNext = next;
}

// Counts first itself, so null gives 0. The chain must end in null; a cycle would never finish.
std::uint32_t NiTimeController::ChainLength(const NiTimeController* first)
{
    std::uint32_t length = 0;
    for (; first; first = first->GetNext())
        ++length;
    return length;
}

// Returns first itself when it is streamable, and null when nothing from there on is.
// RegisterForSave and SaveBinary both go through it, so that the link written names the same
// controller that was registered.
NiTimeController* NiTimeController::FirstStreamable(NiTimeController* first)
{
    while (first && !first->IsStreamable())
        first = first->GetNext();
    return first;
}

void NiTimeController::SetAnimType(AnimType type)
{
    m_usFlags = static_cast<std::uint16_t>((m_usFlags & ~ANIMTYPE_MASK) | (static_cast<int>(type) & ANIMTYPE_MASK));
}

void NiTimeController::SetCycleType(int type)
{
    // Masking after the shift keeps an out-of-range type from spilling into neighbouring flags.
    m_usFlags = static_cast<std::uint16_t>((m_usFlags & ~CYCLETYPE_MASK) | ((type << CYCLETYPE_POS) & CYCLETYPE_MASK));
}

void NiTimeController::SetActive(bool active)
{
    m_usFlags = static_cast<std::uint16_t>(active ? (m_usFlags | ACTIVE_MASK) : (m_usFlags & ~ACTIVE_MASK));
}

void NiTimeController::SetPlayBackwards(bool backwards)
{
    m_usFlags = static_cast<std::uint16_t>(backwards ? (m_usFlags | DIRECTION_MASK) : (m_usFlags & ~DIRECTION_MASK));
}

void NiTimeController::Start(float time)
{
    SetActive(true);
    // Makes the next ComputeScaledTime restart the accumulated time instead of adding the gap
    // since the last evaluation.
    m_fLastTime = -FLT_MAX;
    if (GetAnimType() == APP_INIT)
        m_fStartTime = time;
}

void NiTimeController::Stop()
{
    SetActive(false);
    m_fLastTime = -FLT_MAX;
    if (GetAnimType() == APP_INIT)
        m_fStartTime = -FLT_MAX;
}

// Moves the controller from the old target's chain to the front of the new one; null only detaches
// it. A caller without a reference of its own must not use the controller after detaching, since
// the chain may have held the last one.
void NiTimeController::SetTarget(NiObjectNET* target)
{
    if (target == m_pTarget)
        return;
    // Leaving the old target's chain must not delete this controller mid-call.
    NiRefPtr<NiTimeController> keep(this);
    if (m_pTarget && m_pTarget->GetControllers())
        m_pTarget->RemoveController(this);
    m_pTarget = target;
    if (!target)
        return;
    // A controller already in the chain must not be prepended again, as that would link the list
    // into a cycle.
    for (NiTimeController* controller = target->GetControllers(); controller; controller = controller->GetNext())
        if (controller == this)
            return;
    target->PrependController(this);
    if (AnimatesVertices())
        MarkTargetDataMutable();
}

// SetTarget and ResolveLinks call this only with a target set.
void NiTimeController::MarkTargetDataMutable()
{
    // Geometry targets mark their model data as changing every frame.
    if (!NiIsOfClass(NiGeometry::ms_kClassInfo, m_pTarget))
        return;
    if (NiGeometryData* data = static_cast<NiGeometry*>(m_pTarget)->GetModelData())
        data->SetConsistency(NiGeometryData::VOLATILE);
}

float NiTimeController::ComputeScaledTime(float time)
{
    if (m_fStartTime == -FLT_MAX)
        m_fStartTime = time;
    float step;
    if (m_fLastTime == -FLT_MAX)
    {
        m_fAccumulatedTime = 0.0f;
        // With APP_INIT the animation begins at zero on the first evaluation; otherwise the
        // application time itself is the first step.
        step = GetAnimType() == APP_INIT ? 0.0f : time;
    }
    else
    {
        step = time - m_fLastTime;
    }
    // Only the new step is scaled, so changing the frequency during play alters the speed from
    // here on without a jump in time.
    m_fAccumulatedTime = m_fAccumulatedTime + step * m_fFrequency;
    m_fLastTime = time;
    const float scaled = m_fAccumulatedTime + m_fPhase;

    const float lo = m_fLoKeyTime;
    const float hi = m_fHiKeyTime;
    const int cycle = GetCycleType();
    const bool backwards = GetPlayBackwards();

    ScaledTimeCache& cache = Cache();
    // Held until return, because the key is stored before the result: another thread let in
    // between would match the new key and read the old result.
    NiCriticalSection::Scoped lock(cache.lock);
    if (cache.lo == lo && cache.hi == hi && cache.scaled == scaled && cache.cycleType == cycle &&
        cache.backwards == backwards)
        return cache.result;
    cache.lo = lo;
    cache.hi = hi;
    cache.scaled = scaled;
    cache.cycleType = cycle;
    cache.backwards = backwards;

    const float span = hi - lo;
    float r;
    if (cycle == LOOP)
    {
        if (span == 0.0f)
        {
            r = lo;
        }
        else
        {
            // For keys 1 to 3, time 6 gives fmod(5, 2) + 1 = 2. fmod keeps the sign of its first
            // argument, so time 0 gives -1 + 1 = 0, below lo, and adding the span brings it to 2.
            r = static_cast<float>(std::fmod(static_cast<double>(scaled - lo), static_cast<double>(span))) + lo;
            if (r < lo)
                r = r + span;
        }
    }
    else if (cycle == REVERSE)
    {
        if (span == 0.0f)
        {
            r = lo;
        }
        else
        {
            // One period runs forward and back. For keys 0 to 2 it is 4 long: time 3 lies past the
            // span and maps to 4 - 3 = 1 on the way back.
            const float doubled = 2.0f * span;
            float m = static_cast<float>(std::fmod(static_cast<double>(scaled), static_cast<double>(doubled)));
            if (m < 0.0f)
                m = m + doubled;
            r = (m <= span) ? lo + m : lo + (doubled - m);
        }
    }
    else
    {
        r = scaled;
    }
    // Does the whole work of the clamping cycle types and catches rounding at the ends for the
    // other two.
    if (r > hi)
        r = hi;
    else if (r < lo)
        r = lo;
    // Mirrors within the range: for keys 1 to 3, 1.5 becomes 2.5.
    if (backwards)
        r = hi - (r - lo);
    cache.result = r;
    return r;
}

// --- streaming ----------------------------------------------------------------------------------

void NiTimeController::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    // Link ids are queued in read order, next controller first and target last; ResolveLinks must
    // take them in that same order.
    stream.ReadLinkID();
    std::uint16_t stored = 0;
    stream.ReadU16(stored);
    stream.ReadFloat(m_fFrequency);
    stream.ReadFloat(m_fPhase);
    stream.ReadFloat(m_fLoKeyTime);
    stream.ReadFloat(m_fHiKeyTime);
    stream.ReadLinkID();

    const std::uint32_t version = stream.GetVersion();
    // Widened to 32 bits so that the shift below does not lose the top bit before the old flags
    // are handed to the stream.
    std::uint32_t flags = stored;
    if (version == NiSceneStream::MakeVersion(10, 0, 1, 1))
    {
        std::uint8_t backwards = 0;
        stream.ReadU8(backwards);
        flags = backwards ? (flags | DIRECTION_MASK) : (flags & ~std::uint32_t{DIRECTION_MASK});
    }
    else if (version < NiSceneStream::MakeVersion(10, 0, 1, 1))
    {
        // No play-backwards bit yet: the bits above it move up by one.
        flags = ((flags & 0xFFF0u) << 1) | (flags & 0x000Fu);
    }
    if (version < NiSceneStream::MakeVersion(10, 0, 1, 2))
    {
        // The stream gets the full value first; after that only the low five bits stay with the
        // controller.
        stream.SetOldControllerFlags(flags);
        flags &= 0x001Fu;
    }
    if (version < NiSceneStream::MakeVersion(10, 1, 0, 109))
        flags &= ~std::uint32_t{RESERVED_MASK};
    m_usFlags = static_cast<std::uint16_t>(flags);
}

void NiTimeController::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    m_spNext = stream.NextLinkedObject<NiTimeController>();
    // The target's own block links its controller chain; it is not entered here.
    stream.NextPlainLink(m_pTarget, "target");
    if (stream.GetVersion() < NiSceneStream::MakeVersion(10, 0, 1, 16) && AnimatesVertices() && m_pTarget)
        MarkTargetDataMutable();
}

void NiTimeController::AfterResolveLinks(NiSceneStream& stream)
{
    NiObject::AfterResolveLinks(stream);
    if (!m_pTarget)
        return;
    // The target is not counted: it must be the object whose chain holds this
    // controller, or a damaged file could leave a pointer to an object that dies with
    // the load. The walk is bounded, since chains are only cut of cycles later.
    std::uint32_t steps = 0;
    for (NiTimeController* controller = m_pTarget->GetControllers(); controller && steps < 0x10000;
         controller = controller->GetNext(), ++steps)
        if (controller == this)
            return;
    m_pTarget = nullptr;
}

bool NiTimeController::RegisterForSave(NiSceneStream& stream)
{
    if (!NiObject::RegisterForSave(stream))
        return false;
    if (NiTimeController* next = FirstStreamable(m_spNext))
        next->RegisterForSave(stream);
    return true;
}

// Fields must be written in the order LoadBinary reads them.
void NiTimeController::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteLinkIndex(FirstStreamable(m_spNext));
    stream.WriteU16(m_usFlags);
    stream.WriteFloat(m_fFrequency);
    stream.WriteFloat(m_fPhase);
    stream.WriteFloat(m_fLoKeyTime);
    stream.WriteFloat(m_fHiKeyTime);
    stream.WriteLinkIndex(m_pTarget);
}

bool NiTimeController::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiTimeController*>(other);
    // Targets are compared only by presence, and running times and the next controller not at all,
    // so equal controllers may belong to different objects.
    return m_usFlags == o->m_usFlags && m_fFrequency == o->m_fFrequency && m_fPhase == o->m_fPhase &&
           m_fLoKeyTime == o->m_fLoKeyTime && m_fHiKeyTime == o->m_fHiKeyTime &&
           (m_pTarget == nullptr) == (o->m_pTarget == nullptr);
}

void NiTimeController::DescribeFields(NiViewerStringArray& strings) const
{
    strings.Add(NewViewerTitleString("NiTimeController"));
    strings.Add(NewViewerFloatString("m_fFrequency", m_fFrequency));
    strings.Add(NewViewerFloatString("m_fPhase", m_fPhase));
    strings.Add(NewViewerFloatString("m_fLoKeyTime", m_fLoKeyTime));
    strings.Add(NewViewerFloatString("m_fHiKeyTime", m_fHiKeyTime));
    strings.Add(NewViewerFloatString("m_fStartTime", m_fStartTime));
    strings.Add(NewViewerFloatString("m_fLastTime", m_fLastTime));
    strings.Add(NewViewerPointerString("m_pTarget", m_pTarget));
    strings.Add(NiFormatViewerString(GetAnimType() == APP_INIT ? "%s = APP_INIT" : "%s = APP_TIME", "anim type"));
    strings.Add(NiFormatViewerString(kCycleNames[GetCycleType()], "cycle type"));
    strings.Add(NewViewerBoolString("Active", GetActive()));
    strings.Add(NewViewerBoolString("Play Backwards", GetPlayBackwards()));
}

void NiTimeController::FinishClone(NiCloneContext& context)
{
    NiObject::FinishClone(context);
    bool done = false;
    // The map lookup keeps a controller that is already processed from being finished again.
    if (m_spNext && !context.m_kProcessedMap.GetAt(m_spNext, done))
        m_spNext->FinishClone(context);
}

void NiTimeController::CopyMembers(NiTimeController* clone, NiCloneContext& context)
{
    NiObject::CopyMembers(clone, context);
    clone->m_usFlags = m_usFlags;
    clone->m_fFrequency = m_fFrequency;
    clone->m_fPhase = m_fPhase;
    clone->m_fLoKeyTime = m_fLoKeyTime;
    clone->m_fHiKeyTime = m_fHiKeyTime;
    // Copying the running times lets the clone continue from the same point in the animation.
    clone->m_fStartTime = m_fStartTime;
    clone->m_fLastTime = m_fLastTime;
    clone->m_fAccumulatedTime = m_fAccumulatedTime;
    NiObject* targetClone = nullptr;
    clone->m_pTarget = nullptr;
    // The target is looked up, not cloned, so a controller cloned without its target ends up with
    // none. The type records must match before the cast.
    if (m_pTarget && context.m_kCloneMap.GetAt(m_pTarget, targetClone) && targetClone &&
        targetClone->GetTypeRecord() == m_pTarget->GetTypeRecord())
        clone->m_pTarget = static_cast<NiObjectNET*>(targetClone);
    clone->m_spNext = m_spNext ? static_cast<NiTimeController*>(m_spNext->MakeClone(context)) : nullptr;
}
