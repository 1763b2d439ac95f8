#include "engine/main/NiTexturingProperty.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTexturingProperty, NiProperty)

NiObject* NiTexturingProperty::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiTexturingProperty;
    CopyMembers(clone, context);
    return clone;
}

void NiTexturingProperty::DescribeFields(NiViewerStringArray& strings) const
{
    NiProperty::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiTexturingProperty"));
}
