/*
 * Gives the single bit held by NiOneBitProperty a meaning and a type: GetSmooth and SetSmooth read
 * and write it, and Type reports SHADE.
 */
#pragma once
// Smooth (per-vertex) or flat shading of the geometry below.
#include "engine/main/NiOneBitProperty.h"

class NiShadeProperty : public NiOneBitProperty
{
    NI_DECLARE_CLASS_INFO

public:
    NiShadeProperty() : NiOneBitProperty(1) {}

    int Type() const override { return SHADE; }
    bool GetSmooth() const { return GetBit(); }
    void SetSmooth(bool on) { SetBit(on); }

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
