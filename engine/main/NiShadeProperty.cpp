/*
 * Clones the shading property and describes its one bit to viewers under the name m_bSmooth; the
 * bit itself belongs to NiOneBitProperty.
 */
#include "engine/main/NiShadeProperty.h"

NI_IMPLEMENT_CLASS_INFO(NiShadeProperty, NiProperty)

NiObject* NiShadeProperty::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiShadeProperty;
    CopyMembers(clone, context);
    return clone;
}

void NiShadeProperty::DescribeFields(NiViewerStringArray& strings) const
{
    DescribeBit(strings, "NiShadeProperty", "m_bSmooth");
}
