#pragma once
// The older form of the look-at interpolator: turns its target so that one of its local
// axes points at another scene object, writing the rotation straight into the target's
// local rotation. Files before 10.1.0.104 that hold one are converted after loading.
#include <cstdint>

#include "engine/main/NiTimeController.h"

class NiAVObject;

class NiLookAtController : public NiTimeController
{
    NI_DECLARE_CLASS_INFO

public:
    // Bit 0 flip; bits 1-2 the look axis (0 X, 1 Y, 2 Z), as the look-at interpolator's.
    enum LookAtFlags : std::uint16_t
    {
        FLIP_MASK = 0x0001,
        AXIS_MASK = 0x0006,
        AXIS_POS = 1,
    };

    NiLookAtController();
    ~NiLookAtController() override;

    std::uint16_t GetLookAtFlags() const { return m_usLookAtFlags; }
    void SetLookAtFlags(std::uint16_t flags) { m_usLookAtFlags = flags; }
    bool GetFlip() const { return (m_usLookAtFlags & FLIP_MASK) != 0; }
    int GetAxis() const { return (m_usLookAtFlags & AXIS_MASK) >> AXIS_POS; }
    // Not counted: the object must outlive the controller's use of it.
    NiAVObject* GetLookAt() const { return m_pkLookAt; }
    void SetLookAt(NiAVObject* lookAt) { m_pkLookAt = lookAt; }

    // Active with an object to look at: the time does not matter.
    void Update(float time) override;
    bool AnimatesTransform() const override { return true; }
    // A scene object.
    bool AcceptsTarget() const override;

    // The copy looks at the copy of the object when the same cloning made one.
    NiObject* MakeClone(NiCloneContext& context) override;
    // Files before 10.0.1.2 keep the flags in the controller flags, from bit 5.
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiLookAtController* clone, NiCloneContext& context);

private:
    std::uint16_t m_usLookAtFlags = 0;
    NiAVObject* m_pkLookAt = nullptr;
};
