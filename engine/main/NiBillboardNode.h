#pragma once
// A node that turns its subtree towards the camera each time it is culled, in one of five
// modes; mode values 5-7 leave it unturned. Its world bound covers any turn of the
// subtree.
#include <cstdint>

#include "engine/main/NiNode.h"

class NiBillboardNode : public NiNode
{
    NI_DECLARE_CLASS_INFO

public:
    enum FaceMode : std::uint16_t
    {
        ALWAYS_FACE_CAMERA = 0,
        ROTATE_ABOUT_UP = 1,
        RIGID_FACE_CAMERA = 2,
        ALWAYS_FACE_CENTER = 3,
        RIGID_FACE_CENTER = 4,
    };
    enum : std::uint16_t
    {
        FACE_MODE_MASK = 0x0007,
    };

    NiBillboardNode();
    ~NiBillboardNode() override;

    std::uint16_t GetMode() const { return static_cast<std::uint16_t>(m_usBillboardFlags & FACE_MODE_MASK); }
    void SetMode(std::uint16_t mode);
    std::uint16_t GetBillboardFlags() const { return m_usBillboardFlags; }

    // Turns the world placement towards camera and re-propagates the children.
    void RotateToCamera(const NiCamera& camera);

    void PropagateDown(float time, bool runControllers) override;
    void PropagateDownSelected(float time) override;
    void PropagateDownRigid(float time) override;
    void ComputeWorldBound() override;
    void MarkVisible(NiCamera& camera) override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint16_t m_usBillboardFlags = ROTATE_ABOUT_UP;
    float m_fSavedTime = 0.0f;
    bool m_bUpdateControllers = true;
};
