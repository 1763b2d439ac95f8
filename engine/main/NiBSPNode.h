#pragma once
// A node with two children split by one plane: while culled, the child on the camera's
// side of the plane is culled (and so drawn or sorted) after the other, nearer last.
#include "engine/main/NiNode.h"
#include "engine/main/NiPlaneEq.h"

class NiBSPNode : public NiNode
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSPNode();
    ~NiBSPNode() override;

    const NiPlaneEq& GetModelPlane() const { return m_kModelPlane; }
    void SetModelPlane(const NiPlaneEq& plane) { m_kModelPlane = plane; }
    const NiPlaneEq& GetWorldPlane() const { return m_kWorldPlane; }

    void ApplyPlacement(const NiRotMatrix& matrix, const NiPoint3& translation, bool parentFrame) override;
    void ComputeWorldPlacement() override;
    void MarkVisible(NiCamera& camera) override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiPlaneEq m_kModelPlane;
    NiPlaneEq m_kWorldPlane;
};
