#pragma once
// The engine action map: a counted list of actions that the input system, once it has it,
// turns every device update into action records with.
#include <cstdint>
#include <deque>

#include "engine/input/NiInputActionEntry.h"
#include "engine/main/NiRefObject.h"

class NiInputActionTable : public NiRefObject
{
public:
    // Returns the index of the new entry.
    std::uint32_t AddAction(const NiInputActionEntry& entry);
    std::uint32_t GetCount() const { return std::uint32_t(m_kEntries.size()); }
    // Null past the end.
    NiInputActionEntry* GetAt(std::uint32_t index);

private:
    std::deque<NiInputActionEntry> m_kEntries; // entries keep their place: devices point at them
};
