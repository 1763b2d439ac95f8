/*
 * Presents the base's single bit as the dithering switch: getter and setter forward to it, and no
 * state is added here.
 */
#pragma once
// Dithering of the geometry below.
#include "engine/main/NiOneBitProperty.h"

class NiDitherProperty : public NiOneBitProperty
{
    NI_DECLARE_CLASS_INFO

public:
    NiDitherProperty() : NiOneBitProperty(0) {}

    int Type() const override { return DITHER; }
    bool GetDithering() const { return GetBit(); }
    void SetDithering(bool on) { SetBit(on); }

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
