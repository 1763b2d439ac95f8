#pragma once
// Catmull-Rom curve through the control points; the end points serve as their own
// outer neighbours.
#include "base/utils/SplinePath.h"

class CatmullPath : public SplinePath
{
public:
    using SplinePath::SplinePath;

    void GetPoint(float parameter, NiPoint3& point) override;
};
