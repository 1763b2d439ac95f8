#pragma once
// The icon rule both part list rows keep: the part's icon name, else the icon of its chosen
// texture, else the icon named like the part (all in the part's folder of "menu\icon"), else
// the row's own layout icon.
#include "base/utils/Types.h"

namespace gui
{
class IGuiTexture;
class Picture;
} // namespace gui

// Sets icon from the part of name and folder; a part without data or without any icon is
// recorded under source and leaves icon as it was.
void UpdatePartEntryIcon(gui::Picture* icon, gui::IGuiTexture* layoutIcon, const WString& name, const WString& folder,
                         const char16_t* source);
