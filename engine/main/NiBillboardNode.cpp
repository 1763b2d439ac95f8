/*
 * Rebuilds the node's world rotation for the current camera during culling, then sends the new
 * placement down to the children. The propagation methods save the time they were given, because
 * the later turn must propagate the children again with it. They also widen the world bound, so
 * that it holds whichever way the subtree is turned. Two pairs of modes share their rotation code
 * and differ only in whether the camera's direction or its position supplies the axes.
 */
#include "engine/main/NiBillboardNode.h"

#include <cmath>

#include "engine/main/NiCamera.h"
#include "engine/main/NiMath.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBillboardNode, NiNode)

namespace
{
const char* const kModeNames[] = {"ALWAYS_FACE_CAMERA", "ROTATE_ABOUT_UP", "RIGID_FACE_CAMERA",
                                  "ALWAYS_FACE_CENTER", "RIGID_FACE_CENTER"};

// The camera's axes: a against the view direction, b up, c right.
struct Axes
{
    NiPoint3 a;
    NiPoint3 b;
    NiPoint3 c;
};

// The camera's axes turned so that a points from the node at the camera; false when the
// camera is at the node.
bool CenterAxes(const NiCamera& camera, const NiPoint3& nodeTranslate, Axes& axes)
{
    NiPoint3 v = camera.GetWorldLocation() - nodeTranslate;
    // The limit is on the squared distance, so a camera within about 0.03 units counts as being at
    // the node.
    if (v.SqrLength() < 0.001f)
        return false;
    v.Normalize();
    axes.a = -camera.GetWorldDirection();
    axes.b = camera.GetWorldUpVector();
    axes.c = camera.GetWorldRightVector();
    const float f = v.Dot(axes.a);
    // Already aligned: the cross product would be too near zero to give a usable axis, and the
    // camera's own axes serve as they are.
    if (f >= 0.999999f)
        return true;
    const NiPoint3 axis = v.UnitCross(axes.a);
    NiRotMatrix turn;
    turn.SetAxisAngle(NiClampedAcos(f), axis.x, axis.y, axis.z);
    axes.a = v;
    // Up and right get the same turn as a, so the three axes keep their angles to each other.
    axes.b = turn * axes.b;
    axes.c = turn * axes.c;
    return true;
}

// Facing: the node's z axis against the view, its x axis without a y part.
NiRotMatrix FaceRotation(const Axes& m)
{
    NiRotMatrix r;
    // Mixes c and b so that the y parts cancel in the first column, which removes the camera's
    // roll. With c = (0.8, 0.6, 0) and b = (-0.6, 0.8, 0), s is 0.8 and n is -0.6, giving columns
    // (1, 0, 0) and (0, 1, 0). When neither axis has a y part the view runs along y, f is near
    // zero and cannot be divided by, so fixed columns are used.
    const float f = std::sqrt(m.c.y * m.c.y + m.b.y * m.b.y);
    if (f <= 0.000001f)
    {
        r.SetColumns(-m.c, -m.b, m.a);
        return r;
    }
    const float k = 1.0f / f;
    const float s = m.b.y * k;
    const float n = -m.c.y * k;
    r.SetColumns(m.c * s + m.b * n, m.b * s - m.c * n, m.a);
    return r;
}

NiRotMatrix RigidRotation(const Axes& m)
{
    NiRotMatrix r;
    // Takes the camera's axes unchanged, so the subtree rolls with the camera.
    r.SetColumns(m.c, m.b, m.a);
    return r;
}

Axes ToModel(const NiRotMatrix& world, const Axes& axes)
{
    return Axes{world.MulTransposed(axes.a), world.MulTransposed(axes.b), world.MulTransposed(axes.c)};
}
} // namespace

NiBillboardNode::NiBillboardNode() = default;

NiBillboardNode::~NiBillboardNode() = default;

void NiBillboardNode::SetMode(std::uint16_t mode)
{
    // Keeps the other flag bits and cuts the mode to three bits: 9 is stored as 1.
    m_usBillboardFlags =
        static_cast<std::uint16_t>((m_usBillboardFlags & ~FACE_MODE_MASK) | (mode & FACE_MODE_MASK));
}

void NiBillboardNode::RotateToCamera(const NiCamera& camera)
{
    // Built afresh from the parent and local placements, not from the current world placement, so
    // that earlier turns do not add up.
    NiPlacement world =
        GetParent() ? GetParent()->GetWorldPlacement() * GetLocalPlacement() : GetLocalPlacement();
    const NiRotMatrix& w = world.m_kRotate;
    NiRotMatrix r = NiRotMatrix::IDENTITY;
    const Axes cameraAxes{-camera.GetWorldDirection(), camera.GetWorldUpVector(),
                          camera.GetWorldRightVector()};
    Axes centerAxes;
    switch (GetMode())
    {
    case ALWAYS_FACE_CAMERA:
        r = FaceRotation(ToModel(w, cameraAxes));
        break;
    case ROTATE_ABOUT_UP:
    {
        // Camera position in the node's own frame. At (3, 7, 4) the length is 5, the cosine 0.8
        // and the sine 0.6; the height 7 plays no part. A camera on the y axis gives no direction,
        // and r stays the identity.
        const NiPoint3 v = w.MulTransposed(camera.GetWorldLocation() - world.m_kTranslate) / world.m_fScale;
        const float length = std::sqrt(v.x * v.x + v.z * v.z);
        if (length >= 1e-12f)
            r = NiRotMatrix(v.z / length, 0.0f, v.x / length, 0.0f, 1.0f, 0.0f, -v.x / length, 0.0f,
                            v.z / length);
        break;
    }
    case RIGID_FACE_CAMERA:
        r = RigidRotation(ToModel(w, cameraAxes));
        break;
    case ALWAYS_FACE_CENTER:
        if (CenterAxes(camera, world.m_kTranslate, centerAxes))
            r = FaceRotation(ToModel(w, centerAxes));
        break;
    case RIGID_FACE_CENTER:
        if (CenterAxes(camera, world.m_kTranslate, centerAxes))
            r = RigidRotation(ToModel(w, centerAxes));
        break;
    default:
        break;
    }
    // r is expressed in the node's frame, so it multiplies from the right. The result must be
    // stored before the children are propagated, as they build on their parent's world placement.
    world.m_kRotate = w * r;
    SetWorldPlacement(world);
    for (std::uint32_t i = 0; i < GetArrayCount(); ++i)
        if (NiAVObject* child = GetAt(i))
            child->PropagateDown(m_fSavedTime, m_bUpdateControllers);
}

void NiBillboardNode::PropagateDown(float time, bool runControllers)
{
    m_fSavedTime = time;
    m_bUpdateControllers = runControllers;
    NiNode::PropagateDown(time, runControllers);
    ComputeWorldBound();
}

// Saves only the time; m_bUpdateControllers keeps the value of the last PropagateDown, or true
// before the first.
void NiBillboardNode::PropagateDownSelected(float time)
{
    m_fSavedTime = time;
    NiNode::PropagateDownSelected(time);
    ComputeWorldBound();
}

void NiBillboardNode::PropagateDownRigid(float time)
{
    m_fSavedTime = time;
    NiNode::PropagateDownRigid(time);
    ComputeWorldBound();
}

void NiBillboardNode::ComputeWorldBound()
{
    NiNode::ComputeWorldBound();
    if (GetChildCount() == 0)
        return;
    NiBoundSphere bound = GetWorldBound();
    const NiPoint3& center = GetWorldTranslate();
    // Centring the sphere on the pivot and adding the offset covers every rotation: a radius of 2
    // with its centre 3 away becomes 5. The base call must rebuild the bound first, or the radius
    // would grow with each call.
    bound.m_fRadius += (bound.m_kCenter - center).Length();
    bound.m_kCenter = center;
    SetWorldBound(bound);
}

void NiBillboardNode::MarkVisible(NiCamera& camera)
{
    // The turn comes before the base culling so that the children are culled where they will be
    // drawn.
    RotateToCamera(camera);
    NiNode::MarkVisible(camera);
}

NiObject* NiBillboardNode::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBillboardNode;
    CopyMembers(clone, context);
    clone->m_usBillboardFlags = m_usBillboardFlags;
    return clone;
}

void NiBillboardNode::LoadBinary(NiSceneStream& stream)
{
    NiNode::LoadBinary(stream);
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 0, 1, 2))
    {
        stream.ReadU16(m_usBillboardFlags);
        return;
    }
    std::uint32_t saved = stream.GetSavedObjectFlags() & 0xFFFF;
    if (stream.GetVersion() < NiSceneStream::MakeVersion(4, 2, 0, 3))
        saved = (saved & 0x1FFF) | ((saved << 1) & 0xC000);
    m_usBillboardFlags = static_cast<std::uint16_t>(saved >> 8);
}

void NiBillboardNode::SaveBinary(NiSceneStream& stream)
{
    NiNode::SaveBinary(stream);
    stream.WriteU16(m_usBillboardFlags);
}

bool NiBillboardNode::IsEqual(const NiObject* other) const
{
    // Only the mode is compared; a difference in the other flag bits does not count.
    return NiNode::IsEqual(other) && GetMode() == static_cast<const NiBillboardNode*>(other)->GetMode();
}

void NiBillboardNode::DescribeFields(NiViewerStringArray& strings) const
{
    NiNode::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBillboardNode"));
    const std::uint16_t mode = GetMode();
    strings.Add(NiFormatViewerString("%s = %s", "m_eMode", mode < 5 ? kModeNames[mode] : "UNKNOWN"));
}
