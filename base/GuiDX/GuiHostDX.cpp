/*
 * Hands out each drawing service while its singleton exists and null otherwise, so a caller has to
 * test the answer before using it.
 */
#include "base/GuiDX/GuiHostDX.h"

#include "base/GuiDX/GuiRendererDX.h"
#include "base/GuiDX/GuiTextureManager.h"
#include "base/GuiDX/GuiTransformPool.h"

gui::IGuiRenderer* GuiHostDX::GetRenderer() const
{
    return GuiRendererDX::Exists() ? GUIRENDERERDX() : nullptr;
}

gui::IGuiTextureManager* GuiHostDX::GetTextureManager() const
{
    return GuiTextureManager::Exists() ? GUITEXTUREMANAGER() : nullptr;
}

gui::IGuiTransformPool* GuiHostDX::GetTransformPool() const
{
    return GuiTransformPool::Exists() ? GUITRANSFORMPOOL() : nullptr;
}
