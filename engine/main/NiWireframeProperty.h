/*
 * Names the single bit of NiOneBitProperty as the wireframe switch, so the accessors just forward
 * to the base.
 */
#pragma once
// Whether the geometry below is drawn as wireframe.
#include "engine/main/NiOneBitProperty.h"

class NiWireframeProperty : public NiOneBitProperty
{
    NI_DECLARE_CLASS_INFO

public:
    // The bit starts at 0, so wireframe is off until it is set.
    NiWireframeProperty() : NiOneBitProperty(0) {}

    int Type() const override { return WIREFRAME; }
    bool GetWireframe() const { return GetBit(); }
    void SetWireframe(bool on) { SetBit(on); }

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
