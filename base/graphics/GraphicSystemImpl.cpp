#include "base/graphics/GraphicSystemImpl.h"

GraphicSystemImpl* GRAPHICSYSTEM()
{
    return GraphicSystemImpl::Instance();
}
