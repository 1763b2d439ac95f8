#pragma once
// The graphic side of the GUI renderer.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiGraphicSystem : public Singleton<GuiGraphicSystem>
{
public:
    bool Initialize() { return true; }
    // Drops its engine reference at shutdown.
    void ReleaseReference() {}
};

GuiGraphicSystem* GUIGRAPHICSYSTEM();
