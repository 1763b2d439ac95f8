/*
 * Moves a scene object by evaluating a transform interpolator and writing the result to the
 * object's local placement. Update does this for each time step, with WritePose applying the parts
 * of the value that are valid. PoseOf works in the opposite direction and supplies the current
 * placement to new or existing interpolators. Keys stored in the controller by old files are
 * turned into an interpolator during linking.
 */
#include "engine/animation/NiTransformController.h"

#include <cmath>

#include "engine/animation/NiBlendAccumTransformInterpolator.h"
#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTransformController, NiSingleInterpController)

namespace
{
// Decides both whether LoadBinary reads a key link and whether ResolveLinks takes one; the two
// must agree or later links shift.
constexpr std::uint32_t kTransformInterpolatorVersion = NiSceneStream::MakeVersion(10, 1, 0, 104);

// Gives null for a target of another class, so callers test the result instead of casting
// m_pTarget themselves.
NiAVObject* SceneTarget(NiObjectNET* target)
{
    return NiIsOfClass(NiAVObject::ms_kClassInfo, target) ? static_cast<NiAVObject*>(target) : nullptr;
}
} // namespace

NiQuatTransform NiTransformController::PoseOf(const NiAVObject& target)
{
    NiRotQuat rotate;
    // The object keeps its rotation as a matrix, the interpolator value as a quaternion; WritePose
    // converts back.
    rotate.FromRotation(target.GetRotate());
    return NiQuatTransform(target.GetTranslate(), rotate, target.GetScale());
}

NiTransformController::NiTransformController() = default;

NiTransformController::~NiTransformController() = default;

void NiTransformController::Update(float time)
{
    NiAVObject* target = SceneTarget(m_pTarget);
    NiInterpolator* interpolator = target ? InterpolatorToEvaluate(time) : nullptr;
    NiQuatTransform value;
    // When evaluation fails nothing is written, and the object keeps its last placement.
    if (interpolator && interpolator->EvaluateTransform(m_fScaledTime, target, value))
        WritePose(value, *target);
}

void NiTransformController::WritePose(const NiQuatTransform& value, NiAVObject& target)
{
    // Each part is tested by itself: a value with only a valid rotation turns the object and
    // leaves its translation and scale alone.
    if (value.IsTranslateValid())
        target.SetTranslate(value.GetTranslate());
    if (value.IsRotateValid())
    {
        NiRotMatrix rotate;
        value.GetRotate().ToRotation(rotate);
        target.SetRotate(rotate);
    }
    // Validity is tested on the raw scale before the sign is dropped; a scale of -2 is written as
    // 2.
    if (value.IsScaleValid())
        target.SetScale(std::fabs(value.GetScale()));
}

NiInterpolator* NiTransformController::MakePoseInterpolator(std::uint16_t)
{
    const NiAVObject* target = SceneTarget(m_pTarget);
    // Without a scene target the caller still gets an interpolator, a default-constructed one.
    return target ? new NiTransformInterpolator(PoseOf(*target)) : new NiTransformInterpolator;
}

void NiTransformController::CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t)
{
    const NiAVObject* target = SceneTarget(m_pTarget);
    // The cast needs the exact class test: AcceptsInterpolator admits whatever yields a transform,
    // which need not be a NiTransformInterpolator.
    if (target && NiIsOfClass(NiTransformInterpolator::ms_kClassInfo, interpolator))
        static_cast<NiTransformInterpolator*>(interpolator)->SetConstantValue(PoseOf(*target));
}

NiBlendInterpolator* NiTransformController::MakeBlendInterpolator(std::uint16_t, bool managerControlled,
                                                                  bool accumulate, float weightThreshold,
                                                                  std::uint8_t arraySize)
{
    if (accumulate)
        return new NiBlendAccumTransformInterpolator(managerControlled, weightThreshold, arraySize);
    return new NiBlendTransformInterpolator(managerControlled, weightThreshold, arraySize);
}

bool NiTransformController::AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t) const
{
    // Asks for the ability rather than a class, so different kinds of interpolator can serve; null
    // is refused.
    return interpolator && interpolator->YieldsTransform();
}

bool NiTransformController::AcceptsInterpTarget(NiObjectNET* object) const
{
    return SceneTarget(object) != nullptr;
}

NiObject* NiTransformController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiTransformController;
    CopyMembers(clone, context);
    return clone;
}

void NiTransformController::CopyMembers(NiTransformController* clone, NiCloneContext& context)
{
    NiSingleInterpController::CopyMembers(clone, context);
}

void NiTransformController::LoadBinary(NiSceneStream& stream)
{
    NiSingleInterpController::LoadBinary(stream);
    // The link to the old key data follows the base fields and must be read even though it is
    // resolved only in ResolveLinks.
    if (stream.GetVersion() < kTransformInterpolatorVersion)
        stream.ReadLinkID();
}

void NiTransformController::ResolveLinks(NiSceneStream& stream)
{
    NiSingleInterpController::ResolveLinks(stream);
    if (stream.GetVersion() >= kTransformInterpolatorVersion)
        return;
    // Old files keep the keys in the controller: they become its interpolator.
    if (NiTransformData* data = stream.NextLinkedObject<NiTransformData>())
    {
        // The typed pointer stays usable after the assignment because m_spInterp holds the object;
        // it replaces the interpolator held until then. Without linked data this block is skipped
        // and the interpolator stays.
        auto* interpolator = new NiTransformInterpolator(data);
        m_spInterp = interpolator;
        interpolator->FoldConstantKeys();
    }
}

void NiTransformController::DescribeFields(NiViewerStringArray& strings) const
{
    NiSingleInterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiTransformController"));
}
