#pragma once
// State of one cloning operation: which source object became which copy, which
// sources have been finished, and how copies are named.
#include "engine/main/NiPointerMap.h"

class NiObject;

class NiCloneContext
{
public:
    enum NameMode : int
    {
        // Copies get no name.
        NAME_NONE = 0,
        // Copies get the source's name.
        NAME_COPY = 1,
        // Copies get the source's name followed by the append character.
        NAME_APPEND = 2,
    };

    // Name mode and append character from NiObject's process-wide defaults.
    NiCloneContext();

    NiTPointerMap<NiObject, NiObject*> m_kCloneMap;
    NiTPointerMap<NiObject, bool> m_kProcessedMap;
    int m_iNameMode;
    char m_cAppendChar;
};
