#pragma once
// The screen camera through which two-dimensional engine elements are drawn over the
// finished 3D picture: screen polygons, screen textures and nodes hung under its screen root.
// Who adds them (the graphics system, the screenshot handler) and removes them is theirs.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiScreenSpaceCamera.h"

class NiAVObject;
class NiCamera;
class NiScreenPolygon;

class GuiGraphicSystemImpl : public Singleton<GuiGraphicSystemImpl>
{
public:
    // The screen camera for the current renderer, fitted to its back buffer.
    bool Initialize();
    // Screen polygons, then the screen root's objects, then screen textures. Nothing before
    // Initialize; without a renderer the lists are only compacted.
    void Draw();
    // Into the first empty slot of camera's polygon list, or at its end; marked changed.
    void AddScreenPolygon(NiScreenPolygon* polygon, NiCamera* camera);
    // Hangs node under the screen root; always true.
    bool AttachToScreen(NiAVObject* node);
    // Drops its engine reference at shutdown.
    void ReleaseReference();
    bool IsInitialized() const { return m_bInitialized; }

    NiRefPtr<NiScreenSpaceCamera> m_spScreenCamera;

private:
    bool m_bInitialized = false;
};

GuiGraphicSystemImpl* GUIGRAPHICSYSTEM();
