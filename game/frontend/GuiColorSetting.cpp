#include "game/frontend/GuiColorSetting.h"

GuiColorSetting* GUICOLORSETTING()
{
    return GuiColorSetting::Instance();
}

GuiColorSetting::GuiColorSetting() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"colorsetting") {}
