#pragma once
// Float keys: the record of the plain, linear and step kinds (time, value), the Bezier
// and TCB records built on it, and the registration of the float kinds.
#include "engine/animation/NiAnimationKey.h"

class NiFloatKey : public NiAnimationKey
{
public:
    float m_fValue;

    class Bez;
    class TCB;

    // Registers the float kind of that type; false when it already was or there is none.
    static bool Register(NiKeyType type);
};

class NiFloatKey::Bez : public NiFloatKey
{
public:
    float m_fInTan;
    float m_fOutTan;
};

class NiFloatKey::TCB : public NiFloatKey
{
public:
    float m_fTension;
    float m_fContinuity;
    float m_fBias;
    // Derived incoming and outgoing tangents.
    float m_fDS;
    float m_fDD;
};
