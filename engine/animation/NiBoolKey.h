#pragma once
// Boolean keys (time, value) of the plain and step kinds and their registration.
#include "engine/animation/NiAnimationKey.h"

class NiBoolKey : public NiAnimationKey
{
public:
    bool m_bValue;

    static bool Register(NiKeyType type);
};
