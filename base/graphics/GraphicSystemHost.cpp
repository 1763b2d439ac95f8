/*
 * Passes each question on to one installed host, or gives a fixed answer while the pointer is
 * null. The pointer is borrowed and nothing here deletes it, so a host has to be uninstalled
 * before it is destroyed.
 */
#include "base/graphics/GraphicSystemHost.h"

namespace
{
GraphicSystemHost* g_graphicHost = nullptr;
} // namespace

void SetGraphicSystemHost(GraphicSystemHost* host)
{
    g_graphicHost = host;
}

GraphicSystemHost* GetGraphicSystemHost()
{
    return g_graphicHost;
}

float GraphicSecondsPerTick()
{
    return g_graphicHost ? g_graphicHost->GetSecondsPerTick() : 0.02f;
}

bool GraphicRegisterTimerCallback(const String& name, EventCallback* callback, int32 interval)
{
    if (g_graphicHost)
        return g_graphicHost->RegisterTimerCallback(name, callback, interval);
    // The caller gave the callback away with this call, so with no host to take it, it would leak.
    FreeCallback(callback);
    return false;
}

void GraphicUnregisterTimerCallback(const String& name)
{
    if (g_graphicHost)
        g_graphicHost->UnregisterTimerCallback(name);
}

bool GraphicHasNetworkMode(uint32 mask)
{
    return g_graphicHost && g_graphicHost->HasNetworkMode(mask);
}

bool GraphicMousePosition(int32& x, int32& y)
{
    if (g_graphicHost)
        return g_graphicHost->GetMousePosition(x, y);
    x = y = 0;
    return false;
}

uint32 GraphicGuiTextureBytes()
{
    return g_graphicHost ? g_graphicHost->GetGuiTextureBytes() : 0;
}
