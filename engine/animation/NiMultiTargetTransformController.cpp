/*
 * Drives the local poses of many scene objects from one controller, using three parallel arrays in
 * which slot i holds a blend interpolator, an uncounted target pointer and a scale factor.
 * BindTransformRecords finds or creates the controller for a manager's root, gives the node of
 * each usable sequence record a slot and points the record at that slot's blend. Update later
 * evaluates the blends and writes the results into the targets. A free slot has a null target but
 * still owns a blend, so loops over the blends do not test for null. Cloning copies the slots
 * first and redirects the targets in FinishClone.
 */
#include "engine/animation/NiMultiTargetTransformController.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiDefaultAVObjectPalette.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiMultiTargetTransformController, NiInterpController)

namespace
{
constexpr char kTransformControllerName[] = "NiTransformController";
} // namespace

NiMultiTargetTransformController::NiMultiTargetTransformController() = default;

NiMultiTargetTransformController::~NiMultiTargetTransformController()
{
    FreeArrays();
}

// Deleting the blend array drops one reference per blend. The targets are not owned, so only the
// array of pointers goes and the scene objects stay. The members are reset because
// SetTargetCount(0) returns straight after this call and must leave a valid empty controller.
void NiMultiTargetTransformController::FreeArrays()
{
    delete[] m_pspBlendInterps;
    delete[] m_ppkTargets;
    delete[] m_pfScaleFactors;
    m_pspBlendInterps = nullptr;
    m_ppkTargets = nullptr;
    m_pfScaleFactors = nullptr;
    m_usNumInterps = 0;
}

// Discards the old slots instead of keeping them, so it belongs before any record is bound:
// records hold uncounted pointers to the blends released here. GrowByOne is the way to add room
// afterwards.
void NiMultiTargetTransformController::SetTargetCount(std::uint16_t count)
{
    FreeArrays();
    if (count == 0)
        return;
    m_usNumInterps = count;
    m_pspBlendInterps = new NiRefPtr<NiBlendTransformInterpolator>[count];
    m_ppkTargets = new NiAVObject*[count];
    m_pfScaleFactors = new float[count];
    for (std::uint16_t i = 0; i < count; ++i)
    {
        m_pspBlendInterps[i] = new NiBlendTransformInterpolator;
        m_ppkTargets[i] = nullptr;
        m_pfScaleFactors[i] = 1.0f;
    }
}

bool NiMultiTargetTransformController::GrowByOne()
{
    // The count stops at 65534, so the highest slot index is 65533 and can never be mistaken for
    // kNoSlot (65535).
    if (m_usNumInterps >= kNoSlot - 1)
        return false;
    const std::uint16_t count = static_cast<std::uint16_t>(m_usNumInterps + 1);
    auto* blends = new NiRefPtr<NiBlendTransformInterpolator>[count];
    auto* targets = new NiAVObject*[count];
    auto* factors = new float[count];
    // The same blend objects move over: bound records point at them.
    for (std::uint16_t i = 0; i < m_usNumInterps; ++i)
    {
        blends[i] = m_pspBlendInterps[i];
        targets[i] = m_ppkTargets[i];
        factors[i] = m_pfScaleFactors[i];
    }
    blends[m_usNumInterps] = new NiBlendTransformInterpolator;
    targets[m_usNumInterps] = nullptr;
    factors[m_usNumInterps] = 1.0f;
    // The old arrays go only after their contents are copied. The new blend array already holds a
    // reference to each blend, so this release destroys none of them. FreeArrays also zeroes the
    // count, which is why the members are set again below.
    FreeArrays();
    m_pspBlendInterps = blends;
    m_ppkTargets = targets;
    m_pfScaleFactors = factors;
    m_usNumInterps = count;
    return true;
}

// A slot counts as free when its target is null. The object is not checked for being a target
// already, so callers ask TargetIndex first; otherwise one node could occupy two slots.
std::uint16_t NiMultiTargetTransformController::AddTarget(NiAVObject* object)
{
    for (std::uint16_t i = 0; i < m_usNumInterps; ++i)
    {
        if (!m_ppkTargets[i])
        {
            m_ppkTargets[i] = object;
            return i;
        }
    }
    return kNoSlot;
}

NiAVObject* NiMultiTargetTransformController::GetTargetAt(std::uint16_t index) const
{
    return index < m_usNumInterps ? m_ppkTargets[index] : nullptr;
}

std::uint16_t NiMultiTargetTransformController::TargetIndex(const NiAVObject* object) const
{
    // The null test on object matters because free slots hold null too: without it, looking up
    // null would return the first free slot instead of kNoSlot.
    for (std::uint16_t i = 0; object && i < m_usNumInterps; ++i)
        if (m_ppkTargets[i] == object)
            return i;
    return kNoSlot;
}

NiBlendTransformInterpolator* NiMultiTargetTransformController::GetBlendAt(std::uint16_t index) const
{
    return index < m_usNumInterps ? m_pspBlendInterps[index].Get() : nullptr;
}

float NiMultiTargetTransformController::GetScaleFactor(std::uint16_t index) const
{
    return index < m_usNumInterps ? m_pfScaleFactors[index] : 1.0f;
}

void NiMultiTargetTransformController::SetScaleFactor(std::uint16_t index, float factor)
{
    if (index < m_usNumInterps)
        m_pfScaleFactors[index] = factor;
}

// Can be run for one sequence after another under the same manager, since all of them share the
// controller found on the root. Two sequences that animate the same node get the same slot and
// therefore the same blend, which is where their values meet.
bool NiMultiTargetTransformController::BindTransformRecords(NiControllerManager& manager,
                                                            NiControllerSequence& sequence)
{
    NiObjectNET* target = manager.GetTarget();
    NiDefaultAVObjectPalette* palette = manager.GetObjectPalette();
    if (!NiIsOfClass(NiAVObject::ms_kClassInfo, target) || !palette)
        return false;
    auto* root = static_cast<NiAVObject*>(target);
    bool changed = false;
    auto* controller = static_cast<NiMultiTargetTransformController*>(root->FindController(ms_kClassInfo));
    if (!controller)
    {
        std::uint32_t count = 0;
        for (std::uint32_t i = 0; i < sequence.GetRecordCount(); ++i)
        {
            const char* type = sequence.GetTag(i)->GetCtlrType();
            if (type && strcasecmp(type, kTransformControllerName) == 0)
                ++count;
        }
        if (count == 0)
            return false;
        controller = new NiMultiTargetTransformController;
        // One slot per counted record, capped below kNoSlot: 40 records give 40 slots, 70000 give
        // 65534. Several records may name the same node, so some slots can stay free for later
        // sequences.
        controller->SetTargetCount(static_cast<std::uint16_t>(count < kNoSlot ? count : kNoSlot - 1));
        controller->SetTarget(root);
        controller->SetManagerControlled(true);
        // Evaluated after the manager has fed the blends this frame.
        NiRefPtr<NiTimeController> keep(controller);
        // Moves the controller to the place directly behind the manager in the controller list.
        // The counted pointer above holds it while it is unlinked. Its own next link must be set
        // before the manager's, or the rest of the list would be lost.
        root->RemoveController(controller);
        controller->SetNext(manager.GetNext());
        manager.SetNext(controller);
        changed = true;
    }
    // With a cumulative manager the accumulation root is left out of the slots, so this controller
    // does not write its pose. Otherwise accumRoot is null, and the test in the loop excludes
    // nothing.
    NiAVObject* accumRoot = manager.GetCumulative() ? sequence.GetAccumRoot() : nullptr;
    for (std::uint32_t i = 0; i < sequence.GetRecordCount(); ++i)
    {
        const char* type = sequence.GetTag(i)->GetCtlrType();
        // A record that already has a blend is skipped, so binding a sequence a second time leaves
        // its existing bindings alone.
        if (!type || std::strcmp(type, kTransformControllerName) != 0 || !sequence.GetInterpolatorAt(i) ||
            sequence.GetBlendAt(i))
            continue;
        NiAVObject* node = palette->GetAVObject(sequence.GetTag(i)->GetNodeName());
        if (!node || node == accumRoot)
            continue;
        std::uint16_t slot = controller->TargetIndex(node);
        if (slot == kNoSlot)
            slot = controller->AddTarget(node);
        // A clip bound later may key a bone none before it did.
        if (slot == kNoSlot && controller->GrowByOne())
        {
            // AddTarget has just failed, so every older slot is taken and this call lands in the
            // new last slot.
            slot = controller->AddTarget(node);
            changed = true;
        }
        if (slot == kNoSlot)
            continue;
        // The node's own transform controller has to go, or two controllers would write the same
        // pose. The counted pointer keeps it alive between its removal and ClearTarget.
        if (NiRefPtr<NiTimeController> own = node->FindController(NiTransformController::ms_kClassInfo))
        {
            node->RemoveController(own);
            // It may live on in a clip; it must not point at a node it no longer drives.
            own->ClearTarget();
        }
        NiBlendTransformInterpolator* blend = controller->GetBlendAt(slot);
        blend->SetManagerControlled(true);
        sequence.SetRecordBinding(i, controller, blend);
    }
    return changed;
}

// Blends are evaluated at the time passed in. Free slots are skipped, as are targets whose
// selective update is off; the latter keep the pose they had.
void NiMultiTargetTransformController::Update(float time)
{
    NiQuatTransform value;
    for (std::uint16_t i = 0; i < m_usNumInterps; ++i)
    {
        NiAVObject* target = m_ppkTargets[i];
        if (!target || !target->GetSelectiveUpdate())
            continue;
        // Reset for every target: a part one blend leaves unwritten must not carry the
        // previous target's value.
        value.MakeInvalid();
        if (!m_pspBlendInterps[i]->EvaluateTransform(time, target, value))
            continue;
        // The factor applies only to a scale the blend really produced: a blended scale of 2 with
        // a factor of 0.5 is written as 1. An invalid scale is left invalid, not multiplied.
        if (value.IsScaleValid())
            value.SetScale(value.GetScale() * m_pfScaleFactors[i]);
        NiTransformController::WritePose(value, *target);
    }
}

bool NiMultiTargetTransformController::AcceptsTarget() const
{
    return NiIsOfClass(NiAVObject::ms_kClassInfo, m_pTarget);
}

const char* NiMultiTargetTransformController::InterpolatorName(std::uint16_t index) const
{
    const NiAVObject* target = GetTargetAt(index);
    return target ? target->GetName() : nullptr;
}

// Exact, case-sensitive match on the target's name. Free slots and unnamed targets are passed
// over, and with duplicate names the lowest slot wins. A null name gives INVALID_INDEX.
std::uint16_t NiMultiTargetTransformController::InterpolatorIndexByName(const char* name) const
{
    for (std::uint16_t i = 0; name && i < m_usNumInterps; ++i)
        if (m_ppkTargets[i] && m_ppkTargets[i]->GetName() && std::strcmp(m_ppkTargets[i]->GetName(), name) == 0)
            return i;
    return INVALID_INDEX;
}

NiInterpolator* NiMultiTargetTransformController::InterpolatorAt(std::uint16_t index) const
{
    return GetBlendAt(index);
}

// Takes the union of the blends' time spans: spans of 0 to 2 and 1 to 5 give 0 to 5.
void NiMultiTargetTransformController::RefreshKeyTimeSpan()
{
    float lowest = FLT_MAX;
    float highest = -FLT_MAX;
    for (std::uint16_t i = 0; i < m_usNumInterps; ++i)
    {
        // Each blend starts from an inverted span, so one that leaves the values untouched cannot
        // move lowest or highest. If none reports a span, both keep their start values and the
        // result is 0 to 0.
        float begin = FLT_MAX;
        float end = -FLT_MAX;
        m_pspBlendInterps[i]->GetTimeSpan(begin, end);
        lowest = std::fmin(lowest, begin);
        highest = std::fmax(highest, end);
    }
    const bool found = lowest != FLT_MAX && highest != -FLT_MAX;
    m_fLoKeyTime = found ? lowest : 0.0f;
    m_fHiKeyTime = found ? highest : 0.0f;
}

NiInterpolator* NiMultiTargetTransformController::MakePoseInterpolator(std::uint16_t index)
{
    const NiAVObject* target = GetTargetAt(index);
    return target ? new NiTransformInterpolator(NiTransformController::PoseOf(*target)) : nullptr;
}

// Returns the slot's existing blend and ignores the remaining arguments, so the result still
// belongs to this controller.
NiBlendInterpolator* NiMultiTargetTransformController::MakeBlendInterpolator(std::uint16_t index, bool, bool, float,
                                                                             std::uint8_t)
{
    return GetBlendAt(index);
}

void NiMultiTargetTransformController::AddSpanEndKeys(float begin, float end)
{
    for (std::uint16_t i = 0; i < m_usNumInterps; ++i)
        m_pspBlendInterps[i]->AddSpanEndKeys(begin, end);
}

bool NiMultiTargetTransformController::AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t) const
{
    return interpolator && interpolator->YieldsTransform();
}

NiObject* NiMultiTargetTransformController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiMultiTargetTransformController;
    CopyMembers(clone, context);
    // Allocates the arrays; the default blends made here are replaced in the loop below by clones
    // of this controller's blends.
    clone->SetTargetCount(m_usNumInterps);
    for (std::uint16_t i = 0; i < m_usNumInterps; ++i)
    {
        clone->m_pspBlendInterps[i] =
            static_cast<NiBlendTransformInterpolator*>(m_pspBlendInterps[i]->CreateSharedClone(context));
        // Still the original scene object at this point, because its clone may not exist yet.
        // FinishClone exchanges it.
        clone->m_ppkTargets[i] = m_ppkTargets[i];
        clone->m_pfScaleFactors[i] = m_pfScaleFactors[i];
    }
    return clone;
}

// Runs on the original, not the copy, and finds the copy through the clone map; without an entry
// there is nothing to finish.
void NiMultiTargetTransformController::FinishClone(NiCloneContext& context)
{
    NiInterpController::FinishClone(context);
    NiObject* found = nullptr;
    if (!context.m_kCloneMap.GetAt(this, found) || !found)
        return;
    auto* clone = static_cast<NiMultiTargetTransformController*>(found);
    for (std::uint16_t i = 0; i < m_usNumInterps; ++i)
    {
        bool done = false;
        // The processed map shows whether a blend has been finished already, so one reached by
        // more than one route is not finished twice.
        if (!context.m_kProcessedMap.GetAt(m_pspBlendInterps[i], done))
            m_pspBlendInterps[i]->FinishClone(context);
        NiObject* target = nullptr;
        // A target that was cloned too is replaced by its clone. One outside the cloned part of
        // the scene has no map entry, so the copy goes on driving the original object.
        if (m_ppkTargets[i] && context.m_kCloneMap.GetAt(m_ppkTargets[i], target) && target)
            clone->m_ppkTargets[i] = static_cast<NiAVObject*>(target);
    }
}

void NiMultiTargetTransformController::LoadBinary(NiSceneStream& stream)
{
    NiInterpController::LoadBinary(stream);
    std::uint16_t count = 0;
    stream.ReadU16(count);
    // A count that fails the check becomes zero, leaving a controller without targets.
    if (!stream.CheckCount(count, 4))
        count = 0;
    // Must come before the links are read, since they are written directly into the target array.
    // Blends and scale factors are not read here and start as defaults.
    SetTargetCount(count);
    for (std::uint16_t i = 0; i < count; ++i)
        stream.ReadPlainLinkNow(m_ppkTargets[i], "target");
}

void NiMultiTargetTransformController::SaveBinary(NiSceneStream& stream)
{
    NiInterpController::SaveBinary(stream);
    stream.WriteU16(m_usNumInterps);
    for (std::uint16_t i = 0; i < m_usNumInterps; ++i)
        stream.WriteLinkIndex(m_ppkTargets[i]);
}

// Compares the targets slot by slot, so the same targets in another order are unequal. Scale
// factors and blends do not take part.
bool NiMultiTargetTransformController::IsEqual(const NiObject* other) const
{
    if (!NiInterpController::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiMultiTargetTransformController*>(other);
    if (m_usNumInterps != o->m_usNumInterps)
        return false;
    // Targets by name: the root may be a target of its own controller, and comparing
    // it as an object would come back here without end.
    for (std::uint16_t i = 0; i < m_usNumInterps; ++i)
    {
        const NiAVObject* a = m_ppkTargets[i];
        const NiAVObject* b = o->m_ppkTargets[i];
        // Reads as two cases: with a target in a, b must exist and have the same name; with a free
        // slot in a, b must be free as well.
        if (a ? !b || !NiSameText(a->GetName(), b->GetName()) : b != nullptr)
            return false;
    }
    return true;
}

void NiMultiTargetTransformController::DescribeFields(NiViewerStringArray& strings) const
{
    NiInterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiMultiTargetTransformController"));
    strings.Add(NewViewerUShortString("m_usNumInterps", m_usNumInterps));
    for (std::uint16_t i = 0; i < m_usNumInterps; ++i)
    {
        if (!m_ppkTargets[i])
            continue;
        char label[16];
        // The longest label, "Target65533", needs 12 bytes with its terminator and fits the
        // buffer.
        std::snprintf(label, sizeof(label), "Target%d", i);
        strings.Add(NewViewerPointerString(label, m_ppkTargets[i]));
    }
}
