#pragma once
// Colour keys (time, colour) of the plain, linear and step kinds and their registration.
#include "engine/animation/NiAnimationKey.h"
#include "engine/main/NiColorA.h"

class NiColorKey : public NiAnimationKey
{
public:
    NiColorA m_kValue;

    static bool Register(NiKeyType type);
};
