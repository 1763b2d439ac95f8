#pragma once
// Reads location files: the document of one 3D scene with its game objects and the state of
// the location-wide systems. It clears the current location, creates the stored objects
// with their ids and hands the active ones to the location's systems; each system reads
// its own block.
#include <map>
#include <memory>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GameObject;
class XMLFile;

class LoadSaveImpl : public Singleton<LoadSaveImpl>
{
public:
    LoadSaveImpl();
    ~LoadSaveImpl() override;

    // folder and name (with its extension) give the path; mainMenu removes the user's own
    // objects too. False when the file cannot be opened or read.
    bool LoadLocation(const WString& folder, bool mainMenu, const WString& name);
    // Reads an open document; extension "loc" for locations.
    bool Load(XMLFile& file, const WString& extension);

    int32 m_iVersion = 70;
    WString m_sLocationName;
    WString m_sLocationFolder;

private:
    // The cell partition and the collision world for the location's terrain.
    static void SetUpTerrainWorld();
    bool LoadObjects(XMLFile& file, int32 version);
    bool LoadObject(XMLFile& file, int32 version);

    std::unique_ptr<XMLFile> m_pDocument;
};

LoadSaveImpl* LOADSAVE();

// Renumbers the object's id variables through map. An unmapped id is cleared when clear is
// set or the variable always clears; otherwise it goes through extra (RemapId) when given.
void RemapInstanceEntries(GameObject& object, const std::map<uint32, uint32>& map, bool clear,
                          std::map<uint32, uint32>* extra);
// 0 stays 0; a mapped id takes its mapping; another takes the next idCounter, recorded in extra.
uint32 RemapId(uint32 id, std::map<uint32, uint32>& extra);
// The next number RemapId hands out; callers set it before a pass.
uint32& RemapIdCounter();
// Puts an actor's transient AI state back to rest before it is stored.
void ResetActorRuntimeState(GameObject& object);
