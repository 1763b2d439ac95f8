#include "base/gui/GuiInterfaces.h"

#include "base/gui/IGuiApplication.h"
#include "base/gui/IGuiHost.h"
#include "base/utils/Callback.h"
#include "base/utils/FileIndex.h"

namespace gui
{
namespace
{
class NoGuiApplication final : public IGuiApplication
{
public:
    int32 GetScreenWidth() const override { return 0; }
    int32 GetScreenHeight() const override { return 0; }
    const FileIndex& GetMenuFolders() const override
    {
        static const FileIndex s_empty;
        return s_empty;
    }
    const WStringList& GetCastFolders() const override
    {
        static const WStringList s_empty;
        return s_empty;
    }
};

class NoGuiHost final : public IGuiHost
{
public:
    bool RegisterCallback(const String&, EventCallback* callback, int32, int32, int32, uint16, uint16) override
    {
        // Ownership passes with the call even though nothing is registered, so the callback must
        // not be used after the false.
        if (callback)
            FreeCallback(callback);
        return false;
    }
    bool UnregisterCallback(int32, const String&) override { return false; }
    float GetTickLength() const override { return 0.02f; }
    void GetMousePosition(int32& x, int32& y) const override { x = y = 0; }
    bool IsKeyHeld(int32) const override { return false; }
    uint16 GetDispatchLevel() const override { return m_uLevel; }
    void SetDispatchLevel(uint16 level) override { m_uLevel = level; }
    bool IsReplaying() const override { return false; }
    void SetCursor(int32) override {}

private:
    uint16 m_uLevel = 0;
};

NoGuiApplication g_noGuiApplication;
NoGuiHost g_noGuiHost;
IGuiApplication* g_pGuiApplication = nullptr;
IGuiHost* g_pGuiHost = nullptr;
IGuiRenderer* g_pGuiRenderer = nullptr;
IGuiTextureManager* g_pGuiTextureManager = nullptr;
IGuiTransformPool* g_pGuiTransformPool = nullptr;
} // namespace

void SetGuiApplication(IGuiApplication* application)
{
    g_pGuiApplication = application;
}

IGuiApplication& GuiApplication()
{
    return g_pGuiApplication ? *g_pGuiApplication : g_noGuiApplication;
}

bool HasGuiApplication()
{
    return g_pGuiApplication != nullptr;
}

void SetGuiHost(IGuiHost* host)
{
    g_pGuiHost = host;
}

IGuiHost& GuiHost()
{
    return g_pGuiHost ? *g_pGuiHost : g_noGuiHost;
}

void SetGuiRenderer(IGuiRenderer* renderer)
{
    g_pGuiRenderer = renderer;
}

IGuiRenderer* GetGuiRenderer()
{
    return g_pGuiRenderer;
}

void SetGuiTextureManager(IGuiTextureManager* manager)
{
    g_pGuiTextureManager = manager;
}

IGuiTextureManager* GetGuiTextureManager()
{
    return g_pGuiTextureManager;
}

void SetGuiTransformPool(IGuiTransformPool* pool)
{
    g_pGuiTransformPool = pool;
}

IGuiTransformPool* GetGuiTransformPool()
{
    return g_pGuiTransformPool;
}
} // namespace gui
