#pragma once
// Shareable key channels of a texture-coordinate animation: U offset, V offset, U tiling
// and V tiling (float keys), and the values last applied to the coordinates.
#include <cstdint>

#include "engine/animation/NiKeyChannel.h"
#include "engine/main/NiObject.h"

class NiUVData : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    enum Channel : int
    {
        U_OFFSET = 0,
        V_OFFSET = 1,
        U_TILING = 2,
        V_TILING = 3,
        CHANNEL_COUNT = 4,
    };

    NiUVData() = default;

    NiAnimationKey* GetKeys(Channel channel, std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
    {
        return m_akChannels[channel].GetKeys(count, type, keySize);
    }
    void ReplaceKeys(Channel channel, NiAnimationKey* keys, std::uint32_t count, NiKeyType type)
    {
        m_akChannels[channel].Replace(keys, count, type);
    }
    void EnsureKeysAt(float begin, float end);
    NiUVData* CopyForRange(float begin, float end);

    // The offsets and tilings the coordinates hold now (0, 0, 1, 1 at the start).
    float GetAppliedValue(Channel channel) const { return m_afApplied[channel]; }
    void SetAppliedValue(Channel channel, float value) { m_afApplied[channel] = value; }
    void ResetAppliedValues();

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiKeyChannel m_akChannels[CHANNEL_COUNT] = {NiKeyChannel(KEY_FLOAT), NiKeyChannel(KEY_FLOAT),
                                                NiKeyChannel(KEY_FLOAT), NiKeyChannel(KEY_FLOAT)};
    float m_afApplied[CHANNEL_COUNT] = {0.0f, 0.0f, 1.0f, 1.0f};
};
