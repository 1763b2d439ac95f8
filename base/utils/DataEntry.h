#pragma once
// One entry of a data folder and its shared prototype object. The prototype is a game
// object, which lives a layer above this one: the object layer's host (UtilsHost) makes
// and drops it, and the entry holds it through the object layer's counted handle.
#include "base/utils/Types.h"

class GameObject;
struct DataPrototype; // defined by the object layer: a counted handle on the object

class DataEntry
{
public:
    DataEntry(WString name, WString folder);
    ~DataEntry();
    DataEntry(DataEntry&& other) noexcept;
    DataEntry& operator=(DataEntry&& other) noexcept;
    DataEntry(const DataEntry&) = delete;
    DataEntry& operator=(const DataEntry&) = delete;

    // Replaces the prototype by a new one made from the entry's current data; true when
    // the entry now holds an object. Holders of the old prototype keep it.
    bool BuildPrototype();
    void ReleasePrototype();

    const WString& GetName() const { return m_sName; }
    const WString& GetFolder() const { return m_sFolder; }
    // Borrowed: the entry keeps its own count. Null until built.
    GameObject* GetPrototype() const;

private:
    WString m_sName;
    WString m_sFolder;
    DataPrototype* m_pPrototype = nullptr;
    bool m_bBuilding = false;
};
