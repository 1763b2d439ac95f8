/*
 * Keeps a node whose child slots run parallel to the particle slots. UpdateMeshes copies particle
 * positions, rotations and scales onto the children, while the two overrides that shrink the
 * active set change the children first and then let the base class change the arrays and the
 * count. In a stream the root is a link, read as an ID and turned into a pointer later.
 */
#include "engine/main/NiParticleMeshesData.h"

#include <cmath>

#include "engine/main/NiNode.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiParticleMeshesData, NiParticlesData)

NiParticleMeshesData::NiParticleMeshesData() : m_spMeshRoot(new NiNode) {}

NiParticleMeshesData::~NiParticleMeshesData()
{
    m_spMeshRoot = nullptr;
}

NiNode* NiParticleMeshesData::GetMeshRoot() const
{
    return m_spMeshRoot;
}

void NiParticleMeshesData::SetMeshRoot(NiNode* root)
{
    m_spMeshRoot = root;
}

void NiParticleMeshesData::UpdateMeshes()
{
    if (!m_spMeshRoot)
        return;
    const NiPoint3* positions = GetVertices();
    const float* radii = GetRadii();
    const float* sizes = GetSizes();
    const NiRotQuat* rotations = GetRotations();
    // Covers every vertex slot that has a child slot, not just the active ones; empty child slots
    // are skipped. Without positions or rotations a mesh keeps its own.
    for (std::uint32_t i = 0; i < m_usVertices && i < m_spMeshRoot->GetArrayCount(); ++i)
    {
        NiAVObject* mesh = m_spMeshRoot->GetAt(i);
        if (!mesh)
            continue;
        if (positions)
            mesh->SetTranslate(positions[i]);
        if (rotations)
        {
            NiRotMatrix rotate;
            rotations[i].ToRotation(rotate);
            mesh->SetRotate(rotate);
        }
        // The scale is always overwritten, with 1 standing in for a missing array: size -0.5 and
        // radius 4 give 2.
        mesh->SetScale(std::fabs((sizes ? sizes[i] : 1.0f) * (radii ? radii[i] : 1.0f)));
    }
}

void NiParticleMeshesData::SetActiveVertexCount(std::uint16_t count)
{
    // Must run before the base call, because the loop needs the old active count as its end. Going
    // from 5 to 3 detaches children 3 and 4; raising the count detaches none.
    if (m_spMeshRoot)
        for (std::uint32_t i = count; i < GetActiveVertexCount(); ++i)
            m_spMeshRoot->DetachChildAtIndex(i);
    NiParticlesData::SetActiveVertexCount(count);
}

void NiParticleMeshesData::RemoveParticle(std::uint16_t index)
{
    const std::uint16_t active = GetActiveVertexCount();
    if (index >= active)
        return;
    const std::uint16_t last = active - 1;
    if (m_spMeshRoot && last != index)
    {
        // Mirrors the base class's move of the last particle: with 5 active and index 1, child 4
        // goes to slot 1. The reference in moved keeps the mesh alive between the two calls.
        const NiRefPtr<NiAVObject> moved = m_spMeshRoot->DetachChildAtIndex(last);
        m_spMeshRoot->SetAt(index, moved);
    }
    NiParticlesData::RemoveParticle(index);
}

void NiParticleMeshesData::LoadBinary(NiSceneStream& stream)
{
    NiParticlesData::LoadBinary(stream);
    stream.ReadLinkID();
}

void NiParticleMeshesData::ResolveLinks(NiSceneStream& stream)
{
    NiParticlesData::ResolveLinks(stream);
    // Links come back in the order their IDs were read, so this call follows the base class's, as
    // in LoadBinary.
    m_spMeshRoot = stream.NextLinkedObject<NiNode>();
}

bool NiParticleMeshesData::RegisterForSave(NiSceneStream& stream)
{
    if (!NiParticlesData::RegisterForSave(stream))
        return false;
    if (m_spMeshRoot)
        m_spMeshRoot->RegisterForSave(stream);
    return true;
}

void NiParticleMeshesData::SaveBinary(NiSceneStream& stream)
{
    NiParticlesData::SaveBinary(stream);
    stream.WriteLinkIndex(m_spMeshRoot);
}

bool NiParticleMeshesData::IsEqual(const NiObject* other) const
{
    if (!NiParticlesData::IsEqual(other))
        return false;
    const NiNode* a = m_spMeshRoot;
    const NiNode* b = static_cast<const NiParticleMeshesData*>(other)->m_spMeshRoot;
    // Two missing roots are equal, one missing root is a difference, and otherwise the nodes
    // compare themselves.
    return (!a || !b) ? (!a && !b) : a->IsEqual(b);
}

void NiParticleMeshesData::DescribeFields(NiViewerStringArray& strings) const
{
    NiParticlesData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiParticleMeshesData"));
}
