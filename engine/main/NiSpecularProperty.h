/*
 * Gives the single bit of NiOneBitProperty a meaning as the switch for specular highlights, which
 * is off until SetSpecular turns it on.
 */
#pragma once
// Specular highlights of the geometry below.
#include "engine/main/NiOneBitProperty.h"

class NiSpecularProperty : public NiOneBitProperty
{
    NI_DECLARE_CLASS_INFO

public:
    NiSpecularProperty() : NiOneBitProperty(0) {}

    int Type() const override { return SPECULAR; }
    bool GetSpecular() const { return GetBit(); }
    void SetSpecular(bool on) { SetBit(on); }

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
