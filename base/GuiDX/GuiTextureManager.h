#pragma once
// The process-wide GUI texture manager: named textures (files and plain colours) in one
// list, empty textures for attaching in another. The GUI host answers it as base/gui's
// texture manager while it exists; the singleton registry tears it down, releasing every
// texture once.
#include <list>

#include "base/gui/IGuiTextureManager.h"
#include "base/utils/Singleton.h"

class GuiTexture;

class GuiTextureManager : public Singleton<GuiTextureManager>, public gui::IGuiTextureManager
{
public:
    GuiTextureManager();
    ~GuiTextureManager() override;

    void ClearAll() override;
    gui::IGuiTexture* CreateColourTexture(int32 width, int32 height, const gui::GuiColor& colour) override;
    gui::IGuiTexture* CreateFromFile(const WString& fileName) override;
    gui::IGuiTexture* CreateEmpty() override;

    gui::IGuiTexture* AddColourTexture(int32 width, int32 height, const gui::GuiColor& colour) override;
    gui::IGuiTexture* AddEmptyTexture() override;
    gui::IGuiTexture* AddAttachedTexture(IDirect3DTexture9* texture) override;
    void AddNamedTexture(gui::IGuiTexture* texture) override;
    gui::IGuiTexture* FindTexture(const WString& name) const override;
    void ReleaseTexture(gui::IGuiTexture* texture) override;
    void NotifyDevice(bool lost) override;
    uint32 GetByteSize() const override;

private:
    std::list<GuiTexture*> m_named;
    std::list<GuiTexture*> m_empty;
};

GuiTextureManager* GUITEXTUREMANAGER();
