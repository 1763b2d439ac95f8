#pragma once
// Geometry drawn as triangles (shapes and strips).
#include "engine/main/NiGeometry.h"

class NiTriBasedGeom : public NiGeometry
{
    NI_DECLARE_CLASS_INFO

public:
    NiTriBasedGeom();
    ~NiTriBasedGeom() override;
};
