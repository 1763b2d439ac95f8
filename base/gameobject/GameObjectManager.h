#pragma once
// The owner and directory of every registered game object: hands out unique ids, finds
// objects by id, by folder and name, and through the index of objects that carry a
// flag, and empties itself at a change of location.
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyMap.h"
#include "base/gameobject/WStringHash.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

// Id to object; each entry holds one count of its object.
using GameObjectTable = std::unordered_map<uint32, GameObjectPtr, std::hash<uint32>, std::equal_to<uint32>,
                                           StrAllocator<std::pair<const uint32, GameObjectPtr>>>;

class GameObjectManager : public Singleton<GameObjectManager>
{
public:
    // The first id NextId hands out follows this one.
    static constexpr uint32 kFirstId = 30001;
    // Ids from here to the top are given explicitly only and never move s_uHighestId.
    static constexpr uint32 kReservedIds = 0xFFFFD8F0u;

    GameObjectManager();
    ~GameObjectManager() override;

    static GameObjectManager* GetInstance() { return Instance(); }

    // Creates the object from its folder's data and registers it; id 0 asks for a new
    // id. An id already in use is taken over: the earlier object leaves the manager.
    GameObjectPtr* CreateObject(GameObjectPtr* out, const WString& name, const WString& folder, uint32 id);
    // Registers an existing object under its own id; false for null.
    bool AddObject(GameObjectPtr object);
    void RemoveObject(uint32 id);
    // keepUserSave keeps the player's own objects (id 30001 or above with USERSAVE set); the
    // ids of the objects that go leave the link and item lists of those that stay.
    void RemoveAllObjects(bool keepUserSave);

    bool GetObject(uint32 id, GameObjectPtr* out);
    // The object of id, or null, without a new handle: for loops that only look at many
    // objects, valid while the manager holds it.
    GameObject* PeekObject(uint32 id) const;
    bool GetObjectByHashKey(HashKey key, GameObjectPtr* out);
    // The objects whose bool key is true, by ascending id: through the index when it keeps
    // the key, else over every object.
    void GetFlaggedObjects(STDvector<GameObjectPtr>& out, HashKey key);
    // The same objects handed to visit (GameObject&) in the index's own order, without
    // handles or a list: for sums and counts that do not depend on the order. visit must
    // not add or remove objects.
    void VisitFlaggedObjects(HashKey key, const std::function<void(GameObject&)>& visit) const;
    // The objects GetFlaggedObjects looks through for the key, by ascending id, whether or
    // not their flag is true now, without handles: for callers that keep the list while
    // GetChangeCount stands (the manager holds them so long) and test the flag as they go.
    void GetFlagCandidates(STDvector<GameObject*>& out, HashKey key) const;
    // Grows with every object added, replaced or removed and every index entry or key added
    // or removed, over all managers: a list of objects made while it stands still holds.
    static uint64 GetChangeCount() { return s_uChanges; }
    bool FindObject(GameObjectPtr* out, const WString& folder, const WString& name);
    void FindObjectIds(STDvector<uint32>& out, const WString& folder, const WString& name);
    // The object of the folder, lowest id first, whose OBJECTMARKER is the marker.
    bool FindObjectByMarker(GameObjectPtr* out, const WString& folder, const WString& marker);
    // Appends the ids of the folder's objects (every object's for an empty folder) whose
    // OBJECTMARKER is the marker, by ascending id.
    void FindObjectsByMarker(const WString& folder, const WString& marker, STDvector<uint32>& out);

    void AddIndexKey(HashKey key);
    uint64 GetMemoryUsage() const;

    // The steps of the operations above, for callers that take objects out themselves.
    void AddToHashKeyIndex(const GameObjectPtr& object);
    void AddToFolderIndex(const GameObjectPtr& object);
    void RemoveFromHashKeyIndex(uint32 id);
    void RemoveFromFolderIndex(uint32 id);
    uint32 NextId();
    // A free id of the reserved range, for an object a client makes for itself: the ids
    // below it are the location service's to give.
    uint32 NextLocalId() const;
    // Takes the removed ids out of every remaining object's link and item lists.
    void UnlinkRemovedIds(const STDvector<uint32>& removed);

    GameObjectTable m_Objects;
    std::unordered_set<HashKey, std::hash<HashKey>, std::equal_to<HashKey>, StrAllocator<HashKey>>
        m_IndexKeys;
    HashKeyMap<GameObjectTable> m_HashKeyIndex;
    std::unordered_map<WString, GameObjectTable, WStringHash, std::equal_to<WString>,
                       StrAllocator<std::pair<const WString, GameObjectTable>>>
        m_FolderIndex;

    static uint32 s_uHighestId;
    static uint64 s_uChanges;
    // The largest id stored with the current location (read and written by the terrain).
    static uint32 s_uMaxLevelId;
};
