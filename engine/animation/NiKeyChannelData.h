#pragma once
// What the key data objects with one key channel share (float, point, rotation, colour
// and Boolean data): the channel, its record and its comparison. Each of them is an
// engine class of its own whose record names NiObject as its base.
#include <cstdint>

#include "engine/animation/NiKeyChannel.h"
#include "engine/main/NiObject.h"

class NiKeyChannelData : public NiObject
{
public:
    NiAnimationKey* GetKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
    {
        return m_kKeys.GetKeys(count, type, keySize);
    }
    std::uint32_t GetNumKeys() const { return m_kKeys.GetNumKeys(); }
    NiKeyType GetKeyType() const { return m_kKeys.GetType(); }
    std::uint8_t GetKeySize() const { return m_kKeys.GetKeySize(); }
    NiKeyContent GetContent() const { return m_kKeys.GetContent(); }
    // Takes the array and releases the one held before (see NiKeyChannel).
    void ReplaceKeys(NiAnimationKey* keys, std::uint32_t count, NiKeyType type) { m_kKeys.Replace(keys, count, type); }
    void EnsureKeysAt(float begin, float end) { m_kKeys.EnsureKeysAt(begin, end); }
    // A copy of the same class holding the keys inside [begin, end], shifted to start at 0.
    NiKeyChannelData* CopyKeyRange(float begin, float end);

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    explicit NiKeyChannelData(NiKeyContent content) : m_kKeys(content) {}
    // The member copy of each class's MakeClone.
    void CopyMembers(NiKeyChannelData* clone, NiCloneContext& context);

    NiKeyChannel m_kKeys;
};
