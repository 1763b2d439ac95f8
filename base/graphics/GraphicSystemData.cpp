/*
 * Keeps the extarea element in a saved location file; Save stops at a failed EnterTag without
 * calling LeaveTag.
 */
#include "base/graphics/GraphicSystemData.h"

#include "base/utils/XMLFile.h"

GraphicSystemData* GRAPHICSYSTEMDATA()
{
    return GraphicSystemData::Instance();
}

bool GraphicSystemData::Load(XMLFile& /*file*/)
{
    return true;
}

bool GraphicSystemData::Save(XMLFile& file)
{
    return file.EnterTag("extarea") && file.LeaveTag();
}
