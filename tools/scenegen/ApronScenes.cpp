// The obstacles the sample avatar walks its way past on the apron: a blue crate and a red door
// that swings open on its hinge; and the green pad it can be clicked to.
#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiRotKey.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiZBufferProperty.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
namespace
{
NiZBufferProperty* ApronDepth()
{
    auto* zbuffer = new NiZBufferProperty;
    zbuffer->SetZBufferTest(true);
    zbuffer->SetZBufferWrite(true);
    return zbuffer;
}

// A box of edges standing on z = 0 under parent, its foot's centre at (x, y).
NiTriShape* ApronBox(NiNode* parent, const char* name, const float (&edges)[3], float x, float y,
                     const float (&colour)[3])
{
    NiTriShape* box = MakeBox(name, edges[0], edges[1], edges[2], false);
    box->SetTranslate(NiPoint3(x, y, edges[2] * 0.5f));
    box->AddProperty(MatteMaterial(NiColor(colour[0], colour[1], colour[2])));
    box->AddProperty(ApronDepth());
    parent->AttachChild(box);
    return box;
}

// Linear rotation keys about the up axis: closed at 0, open at kDoorOpenTime.
NiTransformData* DoorSwing()
{
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_QUATERNION, LINKEY);
    NiAnimationKey* keys = kind.m_pfnNewKeys(2);
    const float times[2] = {0.0f, kDoorOpenTime};
    const float angles[2] = {0.0f, kDoorOpenAngle};
    for (int i = 0; i < 2; ++i)
    {
        NiRotKey& key = static_cast<NiRotKey*>(keys)[i];
        key.m_fTime = times[i];
        key.m_kValue.FromAngleAxis(angles[i], NiPoint3::UNIT_Z);
    }
    if (kind.m_pfnFillDerived)
        kind.m_pfnFillDerived(keys, 2, kind.m_ucKeySize);
    auto* data = new NiTransformData;
    data->ReplaceRotKeys(keys, 2, LINKEY);
    return data;
}
} // namespace

NiRefPtr<NiNode> BuildCrate()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Crate");
    ApronBox(root, "CrateBox", kCrateEdges, 0.0f, 0.0f, kCrateBlue);
    return root;
}

NiRefPtr<NiNode> BuildPad()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Pad");
    ApronBox(root, "PadSlab", kPadEdges, 0.0f, 0.0f, kPadGreen);
    return root;
}

NiRefPtr<NiNode> BuildDoor()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Gate");
    // The hinge at the panel's -x edge; the panel hangs from it along +x.
    NiRefPtr<NiNode> hinge = new NiNode;
    hinge->SetName("Hinge");
    hinge->SetTranslate(NiPoint3(-kDoorEdges[0] * 0.5f, 0.0f, 0.0f));
    root->AttachChild(hinge);
    ApronBox(hinge, "Panel", kDoorEdges, kDoorEdges[0] * 0.5f, 0.0f, kDoorRed);
    // Driven by the object's animation time: held closed before 0 and open after the swing.
    auto* swing = new NiTransformController;
    swing->SetInterpolatorAt(new NiTransformInterpolator(DoorSwing()), 0);
    swing->SetCycleType(NiTimeController::CLAMP);
    swing->SetLoKeyTime(0.0f);
    swing->SetHiKeyTime(kDoorOpenTime);
    swing->SetTarget(hinge);
    return root;
}
} // namespace scenegen
