#pragma once
// The key container of old files' emitter controllers: birth-rate (float) keys and
// emitter-active (Boolean) keys. Loading hands the keys to new interpolators.
#include <cstdint>

#include "engine/animation/NiKeyChannel.h"
#include "engine/main/NiObject.h"

class NiBoolData;
class NiFloatData;

class NiPSysEmitterCtlrData : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysEmitterCtlrData();
    ~NiPSysEmitterCtlrData() override;

    NiAnimationKey* GetBirthRateKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
    {
        return m_kBirthRateKeys.GetKeys(count, type, keySize);
    }
    NiAnimationKey* GetEmitterActiveKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
    {
        return m_kEmitterActiveKeys.GetKeys(count, type, keySize);
    }
    // Take arrays made by the key registry's kinds.
    void ReplaceBirthRateKeys(NiAnimationKey* keys, std::uint32_t count, NiKeyType type);
    void ReplaceEmitterActiveKeys(NiAnimationKey* keys, std::uint32_t count, NiKeyType type);
    // Hand the keys over to data (which must be empty); this object keeps none.
    void MoveBirthRateKeys(NiFloatData& data);
    void MoveEmitterActiveKeys(NiBoolData& data);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiKeyChannel m_kBirthRateKeys;
    NiKeyChannel m_kEmitterActiveKeys;
};
