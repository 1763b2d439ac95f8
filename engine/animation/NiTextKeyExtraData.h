#pragma once
// The named time marks of an animation clip ("start", "end", "morph:" keys, event
// names), in file order; lookups take the first match.
#include <cstdint>

#include "engine/animation/NiTextKey.h"
#include "engine/main/NiExtraData.h"

class NiTextKeyExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiTextKeyExtraData() = default;
    ~NiTextKeyExtraData() override;

    const NiTextKey* GetKeys(std::uint32_t& count) const
    {
        count = m_uiNumKeys;
        return m_pkKeys;
    }
    // Copies count keys (none for a null array).
    void SetKeys(const NiTextKey* keys, std::uint32_t count);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint32_t m_uiNumKeys = 0;
    NiTextKey* m_pkKeys = nullptr;
};
