#include "base/graphics/GroundViewer.h"

GroundViewer* GROUNDVIEWER()
{
    return GroundViewer::Instance();
}
