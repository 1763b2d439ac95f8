#pragma once
// The GUI host's answers from this library: its renderer, texture manager and transform
// pool while each exists. The application's host derives from it, and so do test doubles
// that draw through this library.
#include "base/gui/GuiHost.h"

class GuiHostDX : public gui::GuiHost
{
public:
    gui::IGuiRenderer* GetRenderer() const override;
    gui::IGuiTextureManager* GetTextureManager() const override;
    gui::IGuiTransformPool* GetTransformPool() const override;
};
