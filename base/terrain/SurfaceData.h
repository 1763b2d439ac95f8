#pragma once
// The surface record of one terrain vertex. Only its default value matters here: it
// fills new ground grids and is what an access outside the grid hands out.
#include "base/utils/Types.h"

struct SurfaceData
{
    int32 m_iSurface = 3;
    int32 m_iSecondSurface = 3;
    uint32 m_auData[4] = {0, 0, 0, 0};
    int32 m_iFlags = 1;
    float m_fWeight = 0.0f;
    float m_fSecondWeight = 0.0f;

    bool operator==(const SurfaceData&) const = default;
};
