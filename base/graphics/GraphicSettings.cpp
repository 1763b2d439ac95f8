#include "base/application/GraphicSettings.h"

GraphicSettings& GetGraphicSettings()
{
    static GraphicSettings s_settings;
    return s_settings;
}
