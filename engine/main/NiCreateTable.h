#pragma once
// A library's fixed list of loader create functions, registered and removed as one.
#include <cstddef>

#include "engine/main/NiSceneStream.h"

class NiCreateTable
{
public:
    struct Entry
    {
        const char* m_pcName;
        NiSceneStream::CreateFunction m_pfnCreate;
    };

    template <class T> static NiObject* Create() { return new T; }

    // In table order.
    static void RegisterAll(const Entry* entries, std::size_t count);
    static void UnregisterAll(const Entry* entries, std::size_t count);
};
