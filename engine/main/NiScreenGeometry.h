#pragma once
// Screen-space polygons drawn as a triangle list; its data is NiScreenGeometryData.
#include "engine/main/NiTriShape.h"

class NiScreenGeometryData;

class NiScreenGeometry : public NiTriShape
{
    NI_DECLARE_CLASS_INFO

public:
    NiScreenGeometry();
    explicit NiScreenGeometry(NiScreenGeometryData* data);
    ~NiScreenGeometry() override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
