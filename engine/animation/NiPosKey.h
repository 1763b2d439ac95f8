#pragma once
// Point keys: the record of the plain, linear and step kinds (time, point), the Bezier
// and TCB records built on it, and the registration of the point kinds.
#include "engine/animation/NiAnimationKey.h"
#include "engine/main/NiPoint3.h"

class NiPosKey : public NiAnimationKey
{
public:
    NiPoint3 m_kValue;

    class Bez;
    class TCB;

    static bool Register(NiKeyType type);
};

// The quadratic and cubic coefficients are those of the segment starting at the key.
class NiPosKey::Bez : public NiPosKey
{
public:
    NiPoint3 m_kInTan;
    NiPoint3 m_kOutTan;
    NiPoint3 m_kQuadratic;
    NiPoint3 m_kCubic;
};

class NiPosKey::TCB : public NiPosKey
{
public:
    float m_fTension;
    float m_fContinuity;
    float m_fBias;
    // Derived incoming and outgoing tangents and segment coefficients.
    NiPoint3 m_kDS;
    NiPoint3 m_kDD;
    NiPoint3 m_kQuadratic;
    NiPoint3 m_kCubic;
};
