#pragma once
// Carries the clips of old files by name; it animates nothing itself. Files from this
// system never hold it (it is not written).
#include <cstdint>

#include "engine/main/NiStringMap.h"
#include "engine/main/NiTimeController.h"

class NiSequence;

class NiKeyframeManager : public NiTimeController
{
    NI_DECLARE_CLASS_INFO

public:
    NiKeyframeManager();
    ~NiKeyframeManager() override;

    // Entered under its own name (replacing an entry of that name); false without a name.
    bool AddSequence(NiSequence* sequence);
    NiSequence* GetSequence(const char* name) const;
    std::uint32_t GetSequenceCount() const { return m_kSequencesByName.GetCount(); }

    void Update(float) override {}
    bool AcceptsTarget() const override;
    // Its clips have no form in the files this system writes.
    bool IsStreamable() const override { return false; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    struct PendingEntries;

    void RemoveAllSequences();

    NiTStringMap<NiSequence*> m_kSequencesByName;
    // Descriptions read by LoadBinary until ResolveLinks turns them into sequences.
    PendingEntries* m_pkPending = nullptr;
};
