/*
 * Clones the property through the inherited member copy and shows its single bit in the viewer
 * under the name m_bSpec.
 */
#include "engine/main/NiSpecularProperty.h"

NI_IMPLEMENT_CLASS_INFO(NiSpecularProperty, NiProperty)

NiObject* NiSpecularProperty::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiSpecularProperty;
    CopyMembers(clone, context);
    return clone;
}

void NiSpecularProperty::DescribeFields(NiViewerStringArray& strings) const
{
    DescribeBit(strings, "NiSpecularProperty", "m_bSpec");
}
