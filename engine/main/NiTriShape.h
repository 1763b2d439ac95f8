#pragma once
// Geometry drawn as a list of triangles.
#include "engine/main/NiTriBasedGeom.h"

class NiTriShape : public NiTriBasedGeom
{
    NI_DECLARE_CLASS_INFO

public:
    NiTriShape();
    ~NiTriShape() override;

    // The renderer's DrawShape.
    void DrawNow(NiRenderer& renderer) override;
    NiObject* MakeClone(NiCloneContext& context) override;
};
