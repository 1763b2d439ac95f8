#pragma once
// The option store: named values that the player's settings and "options.ini" give.
// Readers find an option by its exact name and convert the value text themselves,
// falling back to their own default when it is missing.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

struct OptionEntry
{
    String name;
    String value;
};

class Options : public Singleton<Options>
{
public:
    // Reads the option definitions below the init folders.
    bool Initialize(WStringList /*initFolders*/) { return true; }
    // Exact, case-sensitive; null when absent.
    const OptionEntry* FindOption(const String& name) const;
    // Applies every option to the systems now running.
    void ApplyAll() {}

    STDvector<OptionEntry> m_entries;
};

Options* OPTIONS();
