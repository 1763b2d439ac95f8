#include "base/graphics/GraphicObjectKFM.h"

GraphicObjectKFM::GraphicObjectKFM(const WString& folder, const WString& name) : GraphicObject(folder, name) {}

bool GraphicObjectKFM::Build(GraphicDataEntry* /*entry*/, const WString& /*normalMapName*/)
{
    return false;
}
