/*
 * Keeps a splitting plane in model space and derives a world-space copy from it whenever the world
 * placement is computed. Culling reads only the world copy, so the placement must be up to date
 * before the node is culled. The model plane is the lasting state: it alone is cloned, loaded,
 * saved and compared.
 */
#include "engine/main/NiBSPNode.h"

#include "engine/main/NiCamera.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSPNode, NiNode)

namespace
{
char* PlaneViewerString(const char* label, const NiPlaneEq& plane)
{
    // The plane's text is a temporary new[] array, freed once it has been formatted into the line
    // that the caller receives.
    char* value = plane.ViewerString(label);
    char* line = NiFormatViewerString("%s = %s", label, value);
    delete[] value;
    return line;
}
} // namespace

NiBSPNode::NiBSPNode() : NiNode(2) {}

NiBSPNode::~NiBSPNode() = default;

void NiBSPNode::ApplyPlacement(const NiRotMatrix& matrix, const NiPoint3& translation, bool parentFrame)
{
    NiRotMatrix m;
    NiPoint3 t;
    ToLocalFrame(matrix, translation, parentFrame, m, t);
    // Points p become m p + t, so the plane's normal turns with m and its constant follows
    // the moved origin.
    NiPoint3 normal = m.Inverse().Transpose() * m_kModelPlane.m_kNormal;
    normal.Normalize();
    m_kModelPlane.m_fConstant = m_kModelPlane.m_fConstant + normal.Dot(t);
    m_kModelPlane.m_kNormal = normal;
    // The children get m and t, which are already in this node's frame, hence the true.
    for (std::uint32_t i = 0; i < GetArrayCount(); ++i)
        if (NiAVObject* child = GetAt(i))
            child->ApplyPlacement(m, t, true);
}

void NiBSPNode::ComputeWorldPlacement()
{
    // The base call comes first because the plane needs the new world rotation, scale and
    // translation. A model point p with n . p = d moves to s R p + T, so the world constant is s d
    // + (R n) . T. With d = 2, s = 3 and a move of 1 along the turned normal it becomes 7.
    NiNode::ComputeWorldPlacement();
    m_kWorldPlane.m_kNormal = GetWorldRotate() * m_kModelPlane.m_kNormal;
    m_kWorldPlane.m_fConstant =
        m_kModelPlane.m_fConstant * GetWorldScale() + m_kWorldPlane.m_kNormal.Dot(GetWorldTranslate());
}

void NiBSPNode::MarkVisible(NiCamera& camera)
{
    const NiPoint3& normal = m_kWorldPlane.m_kNormal;
    float side = normal.Dot(camera.GetWorldLocation()) - m_kWorldPlane.m_fConstant;
    if (side == 0.0f)
        side = normal.Dot(camera.GetWorldDirection()) - m_kWorldPlane.m_fConstant;
    // Slot 0 holds the child on the negative side and slot 1 the one on the positive side. With a
    // constant of 2 along x and the camera at x = 5, side is 3, so child 0 is culled first and
    // child 1 last. Either slot may be empty.
    NiAVObject* first = GetAt(side < 0.0f ? 1 : 0);
    NiAVObject* second = GetAt(side < 0.0f ? 0 : 1);
    if (first)
        first->Cull(camera);
    if (second)
        second->Cull(camera);
}

NiObject* NiBSPNode::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSPNode;
    CopyMembers(clone, context);
    clone->m_kModelPlane = m_kModelPlane;
    return clone;
}

void NiBSPNode::LoadBinary(NiSceneStream& stream)
{
    NiNode::LoadBinary(stream);
    m_kModelPlane.LoadBinary(stream);
}

void NiBSPNode::SaveBinary(NiSceneStream& stream)
{
    NiNode::SaveBinary(stream);
    m_kModelPlane.SaveBinary(stream);
}

bool NiBSPNode::IsEqual(const NiObject* other) const
{
    if (!NiNode::IsEqual(other))
        return false;
    const NiPlaneEq& plane = static_cast<const NiBSPNode*>(other)->m_kModelPlane;
    return m_kModelPlane.m_kNormal == plane.m_kNormal && m_kModelPlane.m_fConstant == plane.m_fConstant;
}

void NiBSPNode::DescribeFields(NiViewerStringArray& strings) const
{
    NiNode::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSPNode"));
    strings.Add(PlaneViewerString("m_kModelPlane", m_kModelPlane));
    strings.Add(PlaneViewerString("m_kWorldPlane", m_kWorldPlane));
}
