/*
 * Gives the wireframe property its class information, its cloning and its debug text, leaving the
 * bit itself to the base class.
 */
#include "engine/main/NiWireframeProperty.h"

NI_IMPLEMENT_CLASS_INFO(NiWireframeProperty, NiProperty)

NiObject* NiWireframeProperty::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiWireframeProperty;
    CopyMembers(clone, context);
    return clone;
}

void NiWireframeProperty::DescribeFields(NiViewerStringArray& strings) const
{
    DescribeBit(strings, "NiWireframeProperty", "m_bWireframe");
}
