#pragma once
// A node that shows exactly one child, the active one (index -1 shows none). With
// update-only-active set, the hidden children are not updated; each child keeps a stamp
// of the update it last saw, and a child that missed updates is brought up to date (with
// the last update's time) before it is culled.
#include <cstdint>

#include "engine/main/NiNode.h"

class NiSwitchNode : public NiNode
{
    NI_DECLARE_CLASS_INFO

public:
    enum : std::uint16_t
    {
        UPDATE_ONLY_ACTIVE_MASK = 0x0001,
    };

    NiSwitchNode();
    ~NiSwitchNode() override;

    std::int32_t GetIndex() const { return m_iIndex; }
    void SetIndex(std::int32_t index) { m_iIndex = index; }
    // The child at the active index, or null.
    NiAVObject* GetActiveChild() const;
    bool GetUpdateOnlyActiveChild() const { return (m_usSwitchFlags & UPDATE_ONLY_ACTIVE_MASK) != 0; }
    void SetUpdateOnlyActiveChild(bool on);
    std::uint16_t GetSwitchFlags() const { return m_usSwitchFlags; }
    // Every child that missed updates gets the last update's time now.
    void UpdateStaleChildren();
    std::uint32_t GetUpdateCounter() const { return m_uiUpdateCounter; }

    void AttachChild(NiAVObject* child, bool firstFree = false) override;
    NiRefPtr<NiAVObject> DetachChild(NiAVObject* child) override;
    NiRefPtr<NiAVObject> DetachChildAtIndex(std::uint32_t index) override;
    NiRefPtr<NiAVObject> SetAt(std::uint32_t index, NiAVObject* child) override;

    void RunControllers(float time) override;
    void StoreModelBound() override;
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

protected:
    void CopyMembers(NiSwitchNode* clone, NiCloneContext& context);

private:
    // The stamp of slot index (0 past the array).
    std::uint32_t GetStamp(std::uint32_t index) const;
    void SetStamp(std::uint32_t index, std::uint32_t stamp);
    // After a child left slot index.
    void ChildLeft(std::uint32_t index);
    // The active child is updated alone and lends the node its bound.
    void TakeActiveBound(NiAVObject* child);
    // The selective (or rigid) update of the active child alone.
    void PropagateActiveSelected(float time, bool rigid);

    std::uint16_t m_usSwitchFlags = UPDATE_ONLY_ACTIVE_MASK;
    std::int32_t m_iIndex = -1;
    float m_fSavedTime = 0.0f;
    bool m_bUpdateControllers = true;
    std::uint32_t m_uiUpdateCounter = 1;
    std::uint32_t* m_puiChildStamps = nullptr;
    std::uint32_t m_uiStampCount = 0;
    std::uint32_t m_uiStampCapacity = 0;
};
