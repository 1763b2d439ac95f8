#include "game/editor/DSManager.h"

namespace
{
bool g_handheldView = false;
} // namespace

void DSManager::SetHandheldView(bool on)
{
    g_handheldView = on;
}

bool DSManager::IsHandheldView()
{
    return g_handheldView;
}
