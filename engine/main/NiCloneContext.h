#pragma once
// State of one cloning operation: which source object became which copy, and which
// sources have been finished.
#include <unordered_map>

class NiObject;

class NiCloneContext
{
public:
    std::unordered_map<const NiObject*, NiObject*> m_kCloneMap;
    std::unordered_map<const NiObject*, bool> m_kProcessedMap;
};
