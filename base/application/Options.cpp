#include "base/application/Options.h"

Options* OPTIONS()
{
    return Options::Instance();
}

const OptionEntry* Options::FindOption(const String& name) const
{
    for (const OptionEntry& entry : m_entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}
