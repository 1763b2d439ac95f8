#pragma once
// A data entry's parameter read only when the entry has it as that type, so that a missing
// one is neither created on the entry nor changes the caller's default.
#include "base/gameobject/Config.h"

template <class T> bool ReadConfigValue(Config& config, const char* name, T& value)
{
    if (!config.HasValue<T>(name))
        return false;
    value = config.GetValue<T>(name, nullptr, value);
    return true;
}

// A bool parameter that the entry has and that is true.
inline bool IsConfigFlagSet(Config& config, const char* name)
{
    bool value = false;
    return ReadConfigValue(config, name, value) && value;
}
