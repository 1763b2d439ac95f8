#pragma once
// Transform key data for the animation benchmarks: linear translation, rotation and
// scale keys at rising times, shaped by a phase so that channels differ.
#include <cmath>
#include <cstdint>

#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiRotKey.h"
#include "engine/animation/NiTransformData.h"

namespace benchsupport
{
template <class Key> Key* NewLinearKeys(NiKeyContent content, std::uint32_t count)
{
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(content, LINKEY);
    return static_cast<Key*>(kind.m_pfnNewKeys(count));
}

// Key k sits at k x step; its values follow the angle phase + 0.3 k.
inline NiTransformData* MakeTransformKeys(std::uint32_t count, float step, float phase)
{
    auto* pos = NewLinearKeys<NiPosKey>(KEY_POINT3, count);
    auto* rot = NewLinearKeys<NiRotKey>(KEY_QUATERNION, count);
    auto* scale = NewLinearKeys<NiFloatKey>(KEY_FLOAT, count);
    for (std::uint32_t k = 0; k < count; ++k)
    {
        const float time = static_cast<float>(k) * step;
        const float angle = phase + 0.3f * static_cast<float>(k);
        pos[k].m_fTime = rot[k].m_fTime = scale[k].m_fTime = time;
        pos[k].m_kValue = NiPoint3(std::sin(angle), std::cos(angle), 0.01f * static_cast<float>(k));
        rot[k].m_kValue = NiRotQuat(std::cos(angle * 0.5f), 0.0f, 0.0f, std::sin(angle * 0.5f));
        scale[k].m_fValue = 1.0f + 0.1f * std::sin(angle);
    }
    const NiKeyRegistry::Kind& rotKind = NiKeyRegistry::GetKind(KEY_QUATERNION, LINKEY);
    rotKind.m_pfnFillDerived(rot, count, rotKind.m_ucKeySize);
    auto* data = new NiTransformData;
    data->ReplacePosKeys(pos, count, LINKEY);
    data->ReplaceRotKeys(rot, count, LINKEY);
    data->ReplaceScaleKeys(scale, count, LINKEY);
    return data;
}
} // namespace benchsupport
