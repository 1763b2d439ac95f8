#pragma once
// The front menu's inventory: a button per entry, each usable only in the states its entry
// lists. Until the window's layout comes, the entries and their buttons' states are kept.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiFrontMenuInventory : public Singleton<GuiFrontMenuInventory>
{
public:
    struct Entry
    {
        STDvector<String> states;
        bool enabled = false;
    };

    // Enables exactly the buttons whose entry lists the state.
    void RefreshForState(const String& state);

    STDvector<Entry> m_entries;
};

GuiFrontMenuInventory* GUIFRONTMENUINVENTORY();
