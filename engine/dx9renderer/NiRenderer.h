#pragma once
// Base of the engine's renderers. One renderer is current at a time: the newest one
// made, until it is destroyed.
#include "engine/main/NiRefObject.h"

class NiRenderer : public NiRefObject
{
public:
    NiRenderer();
    ~NiRenderer() override;

    // The current renderer, or null.
    static NiRenderer* GetRenderer();
};
