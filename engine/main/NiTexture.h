#pragma once
// Base of the engine's textures. So far only what texture effects need to hold one.
#include "engine/main/NiObjectNET.h"

class NiTexture : public NiObjectNET
{
    NI_DECLARE_CLASS_INFO

public:
    NiTexture();
    ~NiTexture() override;
};
