#pragma once
// The colour-picking target's colour book: each pickable part drawn in a picking pass gets
// a colour of its own, and the colour read back names the part. The render target, its
// camera and the read-back come with the picking pass itself.
#include <map>

#include "base/utils/Types.h"
#include "engine/main/NiColorA.h"

class NiAVObject;

class PickingTarget
{
public:
    static constexpr uint32 kFirstColor = 4;
    static constexpr uint32 kColorStep = 4;

    // A fresh colour for node (not owned), remembered under the counter value it shows.
    NiColorA NextColor(NiAVObject* node);

    uint32 m_uiNextColor = kFirstColor;
    std::map<uint32, NiAVObject*> m_kNodes;
};
