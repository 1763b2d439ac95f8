#pragma once
// Shareable holder of one channel of Boolean keys.
#include <cstdint>

#include "engine/animation/NiKeyChannel.h"
#include "engine/main/NiObject.h"

class NiBoolData : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiBoolData() = default;

    NiAnimationKey* GetKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
    {
        return m_kKeys.GetKeys(count, type, keySize);
    }
    std::uint32_t GetNumKeys() const { return m_kKeys.GetNumKeys(); }
    NiKeyType GetKeyType() const { return m_kKeys.GetType(); }
    std::uint8_t GetKeySize() const { return m_kKeys.GetKeySize(); }
    // Takes the array and releases the one held before (see NiKeyChannel).
    void ReplaceKeys(NiAnimationKey* keys, std::uint32_t count, NiKeyType type) { m_kKeys.Replace(keys, count, type); }
    void EnsureKeysAt(float begin, float end) { m_kKeys.EnsureKeysAt(begin, end); }
    // A copy holding the keys inside [begin, end], shifted to start at 0.
    NiBoolData* CopyForRange(float begin, float end);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiKeyChannel m_kKeys{KEY_BOOL};
};
