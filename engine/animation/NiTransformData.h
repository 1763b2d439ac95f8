#pragma once
// Shareable key channels of a transform animation: translation and rotation keys,
// linear, sorted by time.
#include <cstdint>
#include <vector>

#include "engine/main/NiObject.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotQuat.h"

class NiTransformData : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    struct PosKey
    {
        float m_fTime;
        NiPoint3 m_kValue;
    };
    struct RotKey
    {
        float m_fTime;
        NiRotQuat m_kValue;
    };

    // Copies the keys; a null array or a count of 0 empties the channel.
    void ReplacePosKeys(const PosKey* keys, std::uint32_t count);
    // Also turns each quaternion onto its predecessor's side and clamps w to [-1, 1],
    // so that interpolation takes the short way.
    void ReplaceRotKeys(const RotKey* keys, std::uint32_t count);

    const PosKey* GetPosKeys(std::uint32_t& count) const;
    const RotKey* GetRotKeys(std::uint32_t& count) const;

    NiObject* MakeClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiTransformData* clone, NiCloneContext& context);

private:
    std::vector<PosKey> m_kPosKeys;
    std::vector<RotKey> m_kRotKeys;
};
