#pragma once
// The minimised shop: a container of its own holding only the shop layout's "openshopping"
// button, which slides in from the right and lights up while the shop is away, and slides out
// dimmed when it opens again.
#include "base/gui/Container.h"
#include "base/utils/Singleton.h"

class GuiShopOpen : public gui::Container, public Singleton<GuiShopOpen>
{
public:
    GuiShopOpen();

    // Once, when the shop builds its controls.
    void AddSlideControllers();
};

GuiShopOpen* GUISHOPOPEN();
