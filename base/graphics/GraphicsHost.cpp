/*
 * Gives the host's fallback behaviour for timers and the device dialog, and free functions that
 * pass each question to the installed host, so callers need not know the host class.
 */
#include "base/graphics/GraphicsHost.h"

#include "base/graphics/DisplayDeviceDialog.h"

// Ownership passes in even when the answer is false: the callback is already freed on return, and
// the caller must not touch it again.
bool GraphicsHost::RegisterTimerCallback(const String& /*name*/, EventCallback* callback, int32 /*interval*/)
{
    FreeCallback(callback);
    return false;
}

// Without a window to show: the initial choices, and no second try.
void GraphicsHost::RunDisplayDeviceDialog(DisplayDeviceDialog& dialog, uint32 showing)
{
    if (showing == 0)
        dialog.Ok();
    else
        dialog.Cancel();
}

float GraphicSecondsPerTick()
{
    return GraphicsHost::Get()->GetSecondsPerTick();
}

bool GraphicRegisterTimerCallback(const String& name, EventCallback* callback, int32 interval)
{
    return GraphicsHost::Get()->RegisterTimerCallback(name, callback, interval);
}

void GraphicUnregisterTimerCallback(const String& name)
{
    GraphicsHost::Get()->UnregisterTimerCallback(name);
}

bool GraphicHasNetworkMode(uint32 mask)
{
    return GraphicsHost::Get()->HasNetworkMode(mask);
}

bool GraphicMousePosition(int32& x, int32& y)
{
    return GraphicsHost::Get()->GetMousePosition(x, y);
}

uint32 GraphicGuiTextureBytes()
{
    return GraphicsHost::Get()->GetGuiTextureBytes();
}
