#pragma once
// The running numbers behind display names: one process-wide count per kind of object,
// saved with the location so that numbering goes on where it stopped.
#include <unordered_map>

#include "base/gameobject/WStringHash.h"
#include "base/utils/Types.h"

class XMLFile;

class ObjectCounters
{
public:
    using Table = std::unordered_map<WString, uint32, WStringHash, std::equal_to<WString>,
                                     StrAllocator<std::pair<const WString, uint32>>>;

    // Counts one more for key (a new key starts at 0) and returns the new count.
    static uint32 Next(const WString& key);
    // The count of key; 0 for a key not counted yet.
    static uint32 Get(const WString& key);
    static void Reset();
    static const Table& GetTable() { return Counters(); }

    // The tag "objectcounter" at the file's current tag: "numobjectcounters", then one
    // tag per entry named 0, 1, ... holding the key "n" and the count "c".
    static bool Save(XMLFile& xml);
    // Overwrites the counts the file names; other keys keep theirs.
    static bool Load(XMLFile& xml);

private:
    static Table& Counters();
};
