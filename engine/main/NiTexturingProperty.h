#pragma once
// The textures the geometry below is drawn with. So far only its place in the property
// state: a default texturing property lists no textures.
#include "engine/main/NiProperty.h"

class NiTexturingProperty : public NiProperty
{
    NI_DECLARE_CLASS_INFO

public:
    NiTexturingProperty() = default;

    int Type() const override { return TEXTURING; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
