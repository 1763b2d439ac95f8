/*
 * Registers the animation classes by name for scene loading and rewrites the controllers of older
 * scenes after a load. RegisterLibrary hands Init and Shutdown to the library registry; Init adds
 * the create functions and the post-load callback, and Shutdown takes both away again. The
 * callback walks a loaded object and its children and turns look-at, roll and path controllers
 * into interpolators held by transform controllers. The converters work on the live controller
 * list of the target, so the order in which they link, read and remove controllers matters.
 */
#include "engine/animation/NiAnimation.h"

#include "engine/animation/NiAlphaController.h"
#include "engine/animation/NiBSplineBasisData.h"
#include "engine/animation/NiBSplineColorInterpolator.h"
#include "engine/animation/NiBSplineCompColorInterpolator.h"
#include "engine/animation/NiBSplineCompFloatInterpolator.h"
#include "engine/animation/NiBSplineCompPoint3Interpolator.h"
#include "engine/animation/NiBSplineCompTransformInterpolator.h"
#include "engine/animation/NiBSplineData.h"
#include "engine/animation/NiBSplineFloatInterpolator.h"
#include "engine/animation/NiBSplinePoint3Interpolator.h"
#include "engine/animation/NiBSplineTransformInterpolator.h"
#include "engine/animation/NiBlendAccumTransformInterpolator.h"
#include "engine/animation/NiBlendBoolInterpolator.h"
#include "engine/animation/NiBlendColorInterpolator.h"
#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiBlendPoint3Interpolator.h"
#include "engine/animation/NiBlendQuaternionInterpolator.h"
#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/animation/NiBoneLODController.h"
#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiBoolInterpolator.h"
#include "engine/animation/NiBoolTimelineInterpolator.h"
#include "engine/animation/NiColorData.h"
#include "engine/animation/NiColorExtraDataController.h"
#include "engine/animation/NiColorInterpolator.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiFlipController.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatExtraDataController.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiFloatsExtraDataController.h"
#include "engine/animation/NiGeomMorpherController.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiKeyframeManager.h"
#include "engine/animation/NiLightColorController.h"
#include "engine/animation/NiLookAtController.h"
#include "engine/animation/NiLookAtInterpolator.h"
#include "engine/animation/NiMaterialColorController.h"
#include "engine/animation/NiMorphData.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/animation/NiPathController.h"
#include "engine/animation/NiPathInterpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiPosData.h"
#include "engine/animation/NiQuaternionInterpolator.h"
#include "engine/animation/NiRollController.h"
#include "engine/animation/NiRotData.h"
#include "engine/animation/NiSequence.h"
#include "engine/animation/NiSequenceStreamHelper.h"
#include "engine/animation/NiStringPalette.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/animation/NiTextureTransformController.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/animation/NiUVController.h"
#include "engine/animation/NiUVData.h"
#include "engine/animation/NiVisController.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiCreateTable.h"
#include "engine/main/NiLibraryRegistry.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiNodePool.h"
#include "engine/main/NiSceneStream.h"

namespace
{

// In the library's fixed order. "NiKeyframeController", "NiKeyframeData" and "NiVisData"
// are the names of older files for the classes that took their records over.
constexpr NiCreateTable::Entry kCreateFunctions[] = {
    {"NiAlphaController", &NiCreateTable::Create<NiAlphaController>},
    {"NiBlendAccumTransformInterpolator", &NiCreateTable::Create<NiBlendAccumTransformInterpolator>},
    {"NiBlendBoolInterpolator", &NiCreateTable::Create<NiBlendBoolInterpolator>},
    {"NiBlendColorInterpolator", &NiCreateTable::Create<NiBlendColorInterpolator>},
    {"NiBlendFloatInterpolator", &NiCreateTable::Create<NiBlendFloatInterpolator>},
    {"NiBlendPoint3Interpolator", &NiCreateTable::Create<NiBlendPoint3Interpolator>},
    {"NiBlendQuaternionInterpolator", &NiCreateTable::Create<NiBlendQuaternionInterpolator>},
    {"NiBlendTransformInterpolator", &NiCreateTable::Create<NiBlendTransformInterpolator>},
    {"NiBoneLODController", &NiCreateTable::Create<NiBoneLODController>},
    {"NiBoolData", &NiCreateTable::Create<NiBoolData>},
    {"NiBoolInterpolator", &NiCreateTable::Create<NiBoolInterpolator>},
    {"NiBoolTimelineInterpolator", &NiCreateTable::Create<NiBoolTimelineInterpolator>},
    {"NiBSplineBasisData", &NiCreateTable::Create<NiBSplineBasisData>},
    {"NiBSplineData", &NiCreateTable::Create<NiBSplineData>},
    {"NiBSplineColorInterpolator", &NiCreateTable::Create<NiBSplineColorInterpolator>},
    {"NiBSplineCompColorInterpolator", &NiCreateTable::Create<NiBSplineCompColorInterpolator>},
    {"NiBSplineCompFloatInterpolator", &NiCreateTable::Create<NiBSplineCompFloatInterpolator>},
    {"NiBSplineCompPoint3Interpolator", &NiCreateTable::Create<NiBSplineCompPoint3Interpolator>},
    {"NiBSplineCompTransformInterpolator", &NiCreateTable::Create<NiBSplineCompTransformInterpolator>},
    {"NiBSplineFloatInterpolator", &NiCreateTable::Create<NiBSplineFloatInterpolator>},
    {"NiBSplinePoint3Interpolator", &NiCreateTable::Create<NiBSplinePoint3Interpolator>},
    {"NiBSplineTransformInterpolator", &NiCreateTable::Create<NiBSplineTransformInterpolator>},
    {"NiColorData", &NiCreateTable::Create<NiColorData>},
    {"NiColorExtraDataController", &NiCreateTable::Create<NiColorExtraDataController>},
    {"NiColorInterpolator", &NiCreateTable::Create<NiColorInterpolator>},
    {"NiControllerManager", &NiCreateTable::Create<NiControllerManager>},
    {"NiControllerSequence", &NiCreateTable::Create<NiControllerSequence>},
    {"NiFlipController", &NiCreateTable::Create<NiFlipController>},
    {"NiFloatData", &NiCreateTable::Create<NiFloatData>},
    {"NiFloatExtraDataController", &NiCreateTable::Create<NiFloatExtraDataController>},
    {"NiFloatInterpolator", &NiCreateTable::Create<NiFloatInterpolator>},
    {"NiFloatsExtraDataController", &NiCreateTable::Create<NiFloatsExtraDataController>},
    {"NiGeomMorpherController", &NiCreateTable::Create<NiGeomMorpherController>},
    {"NiKeyframeController", &NiCreateTable::Create<NiTransformController>},
    {"NiKeyframeData", &NiCreateTable::Create<NiTransformData>},
    {"NiKeyframeManager", &NiCreateTable::Create<NiKeyframeManager>},
    {"NiLightColorController", &NiCreateTable::Create<NiLightColorController>},
    {"NiLookAtController", &NiCreateTable::Create<NiLookAtController>},
    {"NiLookAtInterpolator", &NiCreateTable::Create<NiLookAtInterpolator>},
    {"NiMaterialColorController", &NiCreateTable::Create<NiMaterialColorController>},
    {"NiMorphData", &NiCreateTable::Create<NiMorphData>},
    {"NiMultiTargetTransformController", &NiCreateTable::Create<NiMultiTargetTransformController>},
    {"NiPathController", &NiCreateTable::Create<NiPathController>},
    {"NiPathInterpolator", &NiCreateTable::Create<NiPathInterpolator>},
    {"NiPoint3Interpolator", &NiCreateTable::Create<NiPoint3Interpolator>},
    {"NiPosData", &NiCreateTable::Create<NiPosData>},
    {"NiQuaternionInterpolator", &NiCreateTable::Create<NiQuaternionInterpolator>},
    {"NiRollController", &NiCreateTable::Create<NiRollController>},
    {"NiRotData", &NiCreateTable::Create<NiRotData>},
    {"NiSequence", &NiCreateTable::Create<NiSequence>},
    {"NiSequenceStreamHelper", &NiCreateTable::Create<NiSequenceStreamHelper>},
    {"NiStringPalette", &NiCreateTable::Create<NiStringPalette>},
    {"NiTextKeyExtraData", &NiCreateTable::Create<NiTextKeyExtraData>},
    {"NiTextureTransformController", &NiCreateTable::Create<NiTextureTransformController>},
    {"NiTransformController", &NiCreateTable::Create<NiTransformController>},
    {"NiTransformData", &NiCreateTable::Create<NiTransformData>},
    {"NiTransformInterpolator", &NiCreateTable::Create<NiTransformInterpolator>},
    {"NiUVController", &NiCreateTable::Create<NiUVController>},
    {"NiUVData", &NiCreateTable::Create<NiUVData>},
    {"NiVisController", &NiCreateTable::Create<NiVisController>},
    {"NiVisData", &NiCreateTable::Create<NiBoolData>},
};

// Init sets this and Shutdown clears it, so a repeated call of either does nothing.
bool g_initialized = false;
std::uint32_t g_registrations = 0;

// The converted controller takes over the old one's animation type, cycle type, active
// and direction bits, frequency, phase and key times.
void CopyTiming(const NiTimeController& from, NiTimeController& to)
{
    constexpr std::uint16_t kTimingBits = 0x001F;
    // Only the low five bits come from the old controller; the rest stay as the new one had them.
    // With 0x0049 in to and 0x002C in from, the result is 0x0040 | 0x000C = 0x004C.
    to.SetFlags(static_cast<std::uint16_t>((to.GetFlags() & ~kTimingBits) | (from.GetFlags() & kTimingBits)));
    to.SetFrequency(from.GetFrequency());
    to.SetPhase(from.GetPhase());
    to.SetLoKeyTime(from.GetLoKeyTime());
    to.SetHiKeyTime(from.GetHiKeyTime());
}

// Null when the target has none, which the callers test for. Old "NiKeyframeController" records
// are found here too, since the create table makes them NiTransformController objects.
NiTransformController* FirstTransformController(const NiAVObject& target)
{
    return static_cast<NiTransformController*>(target.FindController(NiTransformController::ms_kClassInfo));
}

// The look-at becomes the interpolator of the target's transform controller and takes the
// translation and scale keys of the transform interpolator it replaces.
void ConvertLookAt(NiLookAtController& controller, NiAVObject& target)
{
    NiRefPtr<NiTransformController> transform = FirstTransformController(target);
    // Held by a reference, so the old interpolator and its data outlive their replacement in the
    // controller further down.
    NiRefPtr<NiInterpolator> replaced = transform ? transform->InterpolatorAt(0) : nullptr;
    // An existing transform controller is reused only when its first interpolator is a
    // NiTransformInterpolator; it then keeps its own timing. Otherwise a new controller is made,
    // which takes its timing from the look-at.
    const bool created = !NiIsOfClass(NiTransformInterpolator::ms_kClassInfo, replaced);
    if (created)
    {
        transform = new NiTransformController;
        CopyTiming(controller, *transform);
    }

    auto* lookAt = new NiLookAtInterpolator(controller.GetLookAt(), NiLookAtInterpolator::X, false);
    // Only the flip and axis bits pass over; other bits of the old flags are dropped.
    lookAt->SetFlags(controller.GetLookAtFlags() &
                     (NiLookAtInterpolator::FLIP_MASK | NiLookAtInterpolator::AXIS_MASK));
    // A new controller replaces no keys, so there is nothing to take over and data stays null.
    NiTransformData* data =
        created ? nullptr : static_cast<NiTransformInterpolator*>(replaced.Get())->GetTransformData();
    if (data)
    {
        std::uint32_t count = 0;
        NiKeyType type = PLAINKEY;
        std::uint8_t size = 0;
        // Rotation keys are not carried over, since the look-at now gives the rotation. With no
        // position keys the translation sub-interpolator is left unset.
        if (NiAnimationKey* keys = data->GetPosKeys(count, type, size); keys && count)
        {
            auto* translations = new NiPosData;
            translations->ReplaceKeys(keys, count, type);
            // The same array was just handed to translations, without a copy. The old data has to
            // let go of it, or two objects would hold one array.
            data->AdoptPosKeys(nullptr, 0, PLAINKEY);
            lookAt->SetSubInterpolator(NiLookAtInterpolator::TRANSLATE,
                                       new NiPoint3Interpolator(translations));
        }
        // The out parameters are used again here, so count and type now describe the scale keys.
        // The array changes hands in the same way as above.
        if (NiAnimationKey* keys = data->GetScaleKeys(count, type, size); keys && count)
        {
            auto* scales = new NiFloatData;
            scales->ReplaceKeys(keys, count, type);
            data->AdoptScaleKeys(nullptr, 0, PLAINKEY);
            lookAt->SetSubInterpolator(NiLookAtInterpolator::SCALE, new NiFloatInterpolator(scales));
        }
    }
    transform->SetInterpolatorAt(lookAt, 0);
    // Folding waits until the translation and scale parts are in place, so that it sees them as
    // well.
    lookAt->FoldConstantKeys();
    // A new controller gets its target only once its timing and interpolator are set. A reused one
    // was found on this target and already has it.
    if (created)
        transform->SetTarget(&target);
    // Comes last because the look-at, its flags and its timing are read from the controller above.
    // The caller's reference keeps the object alive past the removal.
    target.RemoveController(&controller);
}

// The roll joins the look-at of the target's transform controller, if it has one.
void ConvertRoll(NiRollController& controller, NiAVObject& target)
{
    // Every transform controller is looked at, not just the first, as a target may have several.
    // Only a look-at that already is an interpolator counts; a NiLookAtController still waiting in
    // the list does not.
    for (NiTimeController* candidate = target.GetControllers(); candidate; candidate = candidate->GetNext())
    {
        if (!NiIsOfClass(NiTransformController::ms_kClassInfo, candidate))
            continue;
        auto* transform = static_cast<NiTransformController*>(candidate);
        NiInterpolator* interpolator = transform->InterpolatorAt(0);
        if (!NiIsOfClass(NiLookAtInterpolator::ms_kClassInfo, interpolator))
            continue;
        auto* lookAt = static_cast<NiLookAtInterpolator*>(interpolator);
        // A roll without keys rolled nothing; as an interpolator without a value it
        // would leave the look-at without one.
        NiFloatData* angles = controller.GetFloatData();
        if (angles && angles->GetNumKeys() > 0)
            lookAt->SetSubInterpolator(NiLookAtInterpolator::ROLL, new NiFloatInterpolator(angles));
        // The roll's timing replaces the timing the transform controller had, even when the roll
        // has no keys.
        CopyTiming(controller, *transform);
        float begin = 0.0f;
        float end = 0.0f;
        // Measured after the roll has joined, so that its keys count towards the span. The span's
        // ends then get keys, and the controller's key times are refreshed after CopyTiming has
        // written the roll's own.
        lookAt->GetTimeSpan(begin, end);
        lookAt->AddSpanEndKeys(begin, end);
        transform->RefreshKeyTimeSpan();
        lookAt->FoldConstantKeys();
        // The roll joins the first look-at found and no other.
        break;
    }
    // Reached with or without a match, so a roll on a target without a look-at is dropped.
    target.RemoveController(&controller);
}

// The path becomes the interpolator of a transform controller: the target's first one
// when it has none yet, else a new one in the path controller's place.
void ConvertPath(NiPathController& controller, NiAVObject& target)
{
    const NiPathEvaluator& from = controller.GetPath();
    // The reference keeps the interpolator alive until a controller holds it, and path below
    // points into it for the whole function.
    NiRefPtr<NiPathInterpolator> interpolator = new NiPathInterpolator;
    NiPathEvaluator& path = interpolator->GetPath();
    constexpr std::uint16_t kCopied = NiPathEvaluator::OPEN_CURVE_MASK | NiPathEvaluator::CURVE_NORMAL_MASK |
                                      NiPathEvaluator::BANK_MASK | NiPathEvaluator::CONSTANT_VELOCITY_MASK |
                                      NiPathEvaluator::FOLLOW_MASK | NiPathEvaluator::FLIP_MASK;
    // The listed bits come from the old path; all others keep the values a new interpolator starts
    // with.
    path.SetFlags(static_cast<std::uint16_t>((path.GetFlags() & ~kCopied) | (from.GetFlags() & kCopied)));
    path.SetBankDir(from.GetBankDir());
    path.SetMaxBankAngle(from.GetMaxBankAngle());
    path.SetSmoothing(from.GetSmoothing());
    path.SetFollowAxis(from.GetFollowAxis());
    // As a load links it: the arc lengths at once for constant velocity, and the largest
    // curvature that banking is measured against.
    path.Link(from.GetPathData(), from.GetPercentData());

    NiTransformController* transform = FirstTransformController(target);
    // An empty first slot is filled in place. If the target has two path controllers, the first
    // conversion takes the slot and the second finds it in use, so it gets a transform controller
    // of its own.
    if (!transform || transform->InterpolatorAt(0))
    {
        NiRefPtr<NiTransformController> created = new NiTransformController;
        created->SetInterpolatorAt(interpolator, 0);
        CopyTiming(controller, *created);
        // Links the new controller in right behind the old one. From A, path, B the list becomes
        // A, path, created, B, and the removal below leaves A, created, B. The old next has to be
        // read before it is overwritten, or B and all after it would be lost.
        created->SetNext(controller.GetNext());
        controller.SetNext(created);
        // Set after the splice, when the new controller already has its place in the target's
        // list.
        created->SetTarget(&target);
    }
    else
    {
        transform->SetInterpolatorAt(interpolator, 0);
        CopyTiming(controller, *transform);
    }
    // Both branches have handed the interpolator over by now, and the local reference still
    // reaches it.
    interpolator->FoldConstantKeys();
    // Must follow the splice above, which uses the old controller's place in the list.
    target.RemoveController(&controller);
}

// Converts the controllers of one scene object and then those of its children, depth first.
// Objects that are not a NiAVObject are passed over.
void ConvertObject(NiObject* object)
{
    if (!NiIsOfClass(NiAVObject::ms_kClassInfo, object))
        return;
    auto* sceneObject = static_cast<NiAVObject*>(object);
    NiRefPtr<NiTimeController> next;
    for (NiRefPtr<NiTimeController> controller = sceneObject->GetControllers(); controller; controller = next)
    {
        // Taken before any conversion, since a converter removes the current controller from the
        // list. Being a counted reference, it also keeps the following controller alive. A
        // transform controller spliced in behind the current one is not visited.
        next = controller->GetNext();
        NiObjectNET* target = controller->GetTarget();
        // The converters change the controller's own target, so it must be a scene object too.
        // Skipping is fine for the loop, as next is already set.
        if (!NiIsOfClass(NiAVObject::ms_kClassInfo, target))
            continue;
        auto* targetObject = static_cast<NiAVObject*>(target);
        // Controllers of other classes stay as they are.
        if (NiIsOfClass(NiRollController::ms_kClassInfo, controller))
            ConvertRoll(static_cast<NiRollController&>(*controller), *targetObject);
        else if (NiIsOfClass(NiLookAtController::ms_kClassInfo, controller))
            ConvertLookAt(static_cast<NiLookAtController&>(*controller), *targetObject);
        else if (NiIsOfClass(NiPathController::ms_kClassInfo, controller))
            ConvertPath(static_cast<NiPathController&>(*controller), *targetObject);
    }
    if (!NiIsOfClass(NiNode::ms_kClassInfo, object))
        return;
    const auto* node = static_cast<NiNode*>(object);
    // The array may have empty slots, so each child is tested before the descent.
    for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i)
        if (NiAVObject* child = node->GetAt(i))
            ConvertObject(child);
}
} // namespace

void NiAnimation::RegisterLibrary()
{
    // Runs on every call, while the hooks below are added on the first call only, when the counter
    // is still 0. The counter goes up each time.
    NiKeyRegistry::RegisterAllKinds();
    if (g_registrations++ == 0)
        NiLibraryRegistry::AddLibraryHooks([] { Init(); }, [] { Shutdown(); });
}

// Counts the calls of RegisterLibrary; Shutdown does not lower it.
std::uint32_t NiAnimation::GetRegistrationCount()
{
    return g_registrations;
}

// Returns true when the library was already up and false when this call did the work. The hook in
// RegisterLibrary ignores the result.
bool NiAnimation::Init()
{
    if (g_initialized)
        return true;
    g_initialized = true;
    // The table must be the same one that Shutdown passes to UnregisterAll, so an entry added to
    // it is covered on both sides.
    NiCreateTable::RegisterAll(kCreateFunctions, std::size(kCreateFunctions));
    NiSceneStream::RegisterPostLoadCallback(&ConvertLegacyControllers);
    return false;
}

// Here the result has the opposite sense to Init: true means that this call did the work, false
// that nothing was up.
bool NiAnimation::Shutdown()
{
    if (!g_initialized)
        return false;
    g_initialized = false;
    NiCreateTable::UnregisterAll(kCreateFunctions, std::size(kCreateFunctions));
    NiSceneStream::UnregisterPostLoadCallback(&ConvertLegacyControllers);
    // Empties the pool but keeps the pool object, so Init can be called again afterwards.
    GetEventNodePool().FreeAll();
    return true;
}

bool NiAnimation::IsInitialized()
{
    return g_initialized;
}

// The pool is made on the first call, and every later call returns the same one.
NiNodePool& NiAnimation::GetEventNodePool()
{
    // Never destroyed: an animator in a static object may give its nodes back late.
    static NiNodePool* s_pool = new NiNodePool(kEventBlockNodes);
    return *s_pool;
}

// Called through the post-load callback that Init registers. Children are reached through
// ConvertObject.
void NiAnimation::ConvertLegacyControllers(NiSceneStream& stream, NiObject* object)
{
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 104) ||
        !NiIsOfClass(NiObjectNET::ms_kClassInfo, object))
        return;
    ConvertObject(object);
}
