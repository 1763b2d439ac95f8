#pragma once
// Object sets: groups of game objects stored in a file of their own and placed into a
// location as a whole. A container object names the set; creating it creates the members
// (listed in its OBJECTSETIDLIST), destroying it destroys them. The level editor writes set
// files from a selection; a file numbers its members from 1, and the ids they hold of one
// another with those numbers.
#include <memory>
#include <set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/users/InstanceRemap.h"

class XMLFile;

class ObjectSetManager : public Singleton<ObjectSetManager>
{
public:
    ObjectSetManager();
    ~ObjectSetManager() override;

    // Makes the document anew; true once it exists.
    bool Initialize();
    void ReplaceXmlFile(bool compressed);
    void DeleteXmlFile();

    // Writes the objects of ids (ascending) as set name into path; containers, missing
    // objects and objects whose data has no entry are skipped. The written objects are put at rest (deactivated). False, and
    // the previous file kept, at any failure.
    bool SaveObjectSet(const WString& path, const String& name, const std::set<uint32>& ids);
    // Creates the members of the set file at path with fresh ids and appends them to out.
    // False for a damaged file or a set of another name; true for a set without members.
    bool LoadObjectSet(STDvector<uint32>& out, const String& expectedName, const WString& path);
    // Destroys the members listed in the container's OBJECTSETIDLIST.
    void DestroyObjectSet(uint32 containerId);
    // Destroys the members of a set whose container is going.
    static void DestroyMembers(const STDvector<uint32>& members);

    std::unique_ptr<XMLFile> m_pXmlFile;
    bool m_bCompressed = false;

private:
    // The object of id when a set may hold it (it exists and is no container); else empty.
    static GameObjectPtr StorableMember(uint32 id);
    bool SaveMember(uint32 id, const InstanceIdMap& numbers, int32& index);
    bool LoadMember(STDvector<GameObjectPtr>& members, InstanceIdMap& ids, int32 version, bool& result);
    static void PlaceMember(const GameObjectPtr& object, const InstanceIdMap& ids);
};

ObjectSetManager* OBJECTSETMANAGER();
