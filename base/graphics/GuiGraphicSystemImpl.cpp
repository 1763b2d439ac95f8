#include "base/graphics/GuiGraphicSystem.h"

GuiGraphicSystem* GUIGRAPHICSYSTEM()
{
    return GuiGraphicSystem::Instance();
}
