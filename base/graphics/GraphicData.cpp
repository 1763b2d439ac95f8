#include "base/graphics/GraphicData.h"

GraphicData* GRAPHICDATA()
{
    return GraphicData::Instance();
}
