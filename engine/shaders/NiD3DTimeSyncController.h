#pragma once
// Keeps a geometry's time record ("ZQN_UpdateTime") at the update time, as given, for
// the time-dependent shader constants. Never written to a scene file.
#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NiD3DController.h"

class NiAVObject;
class NiFloatExtraData;

class NiD3DTimeSyncController : public NiD3DController
{
    NI_DECLARE_CLASS_INFO

public:
    NiD3DTimeSyncController();
    // Gives the object a controller and marks it and its ancestors for selective update,
    // so the update from its root reaches it.
    static void AttachTo(NiAVObject* object);
    ~NiD3DTimeSyncController() override;

    void Update(float time) override;
    // Finds the target's float record of that name or makes one; a target that already
    // holds a record of another class refuses the new one.
    void SetTarget(NiObjectNET* target) override;
    bool AcceptsTarget() const override;
    bool IsStreamable() const override { return false; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream&) override {}
    void ResolveLinks(NiSceneStream&) override {}
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream&) override {}
    void DescribeFields(NiViewerStringArray& strings) const override;

    NiFloatExtraData* GetTimeRecord() const { return m_spTime; }

private:
    NiRefPtr<NiFloatExtraData> m_spTime;
};
