/*
 * Copies and describes a dithering property; the bit itself is held by the base, so cloning relies
 * on CopyMembers.
 */
#include "engine/main/NiDitherProperty.h"

NI_IMPLEMENT_CLASS_INFO(NiDitherProperty, NiProperty)

NiObject* NiDitherProperty::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiDitherProperty;
    CopyMembers(clone, context);
    return clone;
}

void NiDitherProperty::DescribeFields(NiViewerStringArray& strings) const
{
    DescribeBit(strings, "NiDitherProperty", "m_bDither");
}
