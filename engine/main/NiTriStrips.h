#pragma once
// Geometry drawn as triangle strips.
#include "engine/main/NiTriBasedGeom.h"

class NiTriStrips : public NiTriBasedGeom
{
    NI_DECLARE_CLASS_INFO

public:
    NiTriStrips();
    ~NiTriStrips() override;

    // The renderer's DrawStrips.
    void DrawNow(NiRenderer& renderer) override;
    NiObject* MakeClone(NiCloneContext& context) override;
};
