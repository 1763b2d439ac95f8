#include "game/hud/GuiFrontMenuInventory.h"

#include <algorithm>

GuiFrontMenuInventory* GUIFRONTMENUINVENTORY()
{
    return GuiFrontMenuInventory::Instance();
}

void GuiFrontMenuInventory::RefreshForState(const String& state)
{
    for (Entry& entry : m_entries)
        entry.enabled = std::find(entry.states.begin(), entry.states.end(), state) != entry.states.end();
}
