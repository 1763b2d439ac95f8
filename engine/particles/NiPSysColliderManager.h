#pragma once
// Runs a system's collider chain: moves every particle to its earliest impact of the
// frame and leaves it the rest of the frame to travel, so it must come before the
// position modifier in Order.
#include "engine/main/NiRefPtr.h"
#include "engine/particles/NiPSysModifier.h"

class NiPSysCollider;

class NiPSysColliderManager : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysColliderManager();
    NiPSysColliderManager(const char* name, std::uint32_t order);
    ~NiPSysColliderManager() override;

    void Update(float time, NiPSysData* data) override;

    // The head of the chain; every collider of it should name this manager.
    NiPSysCollider* GetColliders() const { return m_spColliders; }
    void SetColliders(NiPSysCollider* colliders);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    NiRefPtr<NiPSysCollider> m_spColliders;
};
