#pragma once
// Quaternion keys: the record of the plain, linear and step kinds (time, rotation), the
// Bezier and TCB records built on it, the XYZ key that builds its rotation from three
// float key arrays, and the registration of the quaternion kinds.
#include <cstdint>

#include "engine/animation/NiAnimationKey.h"
#include "engine/main/NiRotQuat.h"

class NiRotKey : public NiAnimationKey
{
public:
    NiRotQuat m_kValue;

    class Bez;
    class TCB;
    class XYZ;

    static bool Register(NiKeyType type);
};

class NiRotKey::Bez : public NiRotKey
{
public:
    // Derived inner control quaternion.
    NiRotQuat m_kIntermediate;
};

class NiRotKey::TCB : public NiRotKey
{
public:
    float m_fTension;
    float m_fContinuity;
    float m_fBias;
    // Derived control quaternions.
    NiRotQuat m_kOutgoing;
    NiRotQuat m_kIncoming;
};

// Angles in radians about X, Y and Z, each a float key array owned by the key; the key's
// own time and value are not used.
class NiRotKey::XYZ : public NiRotKey
{
public:
    std::uint32_t m_auiNumKeys[3];
    NiKeyType m_aeType[3];
    std::uint8_t m_aucKeySize[3];
    NiAnimationKey* m_apkKeys[3];
    std::uint32_t m_auiLastIdx[3];
};
