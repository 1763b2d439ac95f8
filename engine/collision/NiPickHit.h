#pragma once
// One result of a pick: the object hit and, for triangle picks, where and on which
// triangle, with the values interpolated there that the picker was asked for.
#include <cstdint>

#include "engine/main/NiAVObject.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"

class NiPickHit
{
public:
    explicit NiPickHit(NiAVObject* object) : m_spObject(object), m_kColor(0.0f, 0.0f, 0.0f, 0.0f) {}

    NiRefPtr<NiAVObject> m_spObject;
    NiPoint3 m_kPoint;
    // Ray parameter: point = origin + distance * direction.
    float m_fDistance = 0.0f;
    std::uint16_t m_usTriangle = 0;
    std::uint16_t m_ausVertex[3] = {};
    NiFloatPair m_kTexCoord;
    NiPoint3 m_kNormal;
    NiColorA m_kColor;
};
