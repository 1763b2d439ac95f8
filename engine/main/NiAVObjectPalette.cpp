/*
 * Supplies the abstract palette's class info, destructor and viewer listing; storing and finding
 * names is left to derived classes.
 */
#include "engine/main/NiAVObjectPalette.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiAVObjectPalette, NiObject)

NiAVObjectPalette::~NiAVObjectPalette() = default;

void NiAVObjectPalette::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiAVObjectPalette"));
}
