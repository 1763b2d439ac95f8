/*
 * Supplies the class record, cloning and viewer strings of the screen geometry; MakeClone starts
 * from an object without data and leaves the filling to CopyMembers, and DescribeFields adds just
 * a title after the base's strings.
 */
#include "engine/main/NiScreenGeometry.h"

#include "engine/main/NiScreenGeometryData.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiScreenGeometry, NiTriShape)

NiScreenGeometry::NiScreenGeometry() = default;

NiScreenGeometry::NiScreenGeometry(NiScreenGeometryData* data) : NiTriShape(data) {}

NiScreenGeometry::~NiScreenGeometry() = default;

NiObject* NiScreenGeometry::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiScreenGeometry;
    CopyMembers(clone, context);
    return clone;
}

void NiScreenGeometry::DescribeFields(NiViewerStringArray& strings) const
{
    NiTriShape::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiScreenGeometry"));
}
