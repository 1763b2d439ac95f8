#pragma once
// The invisible button over a quest row that takes the row's presses; a plain button in all
// but its name, made in code with the button's type id.
#include "base/gui/Button.h"

class GuiDebugBtn : public gui::Button
{
public:
    explicit GuiDebugBtn(gui::Container* parent) : gui::Button(parent, gui::Button::TYPE) {}
};
