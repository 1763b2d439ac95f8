#pragma once
// Location files: the document of one 3D scene with its game objects and the state of the
// location-wide systems, in a fixed order of elements. Loading checks the file's header and
// terrain block before the running location is cleared, renumbers the stored ids when the
// file asks for it and hands the active objects to the location's systems; saving numbers
// the objects from 1, writes renumbered copies (the live objects stay as they are) and
// replaces the file only when everything was written. Each system reads and writes its own
// block.
#include <memory>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/users/InstanceRemap.h"

class XMLFile;

class LoadSaveImpl : public Singleton<LoadSaveImpl>
{
public:
    LoadSaveImpl();
    ~LoadSaveImpl() override;

    // folder and name (with its extension) give the path; mainMenu removes the user's own
    // objects too. A file that cannot be opened or whose header or terrain block is damaged
    // leaves the running location as it is.
    bool LoadLocation(const WString& folder, bool mainMenu, const WString& name);
    bool SaveLocation(const WString& folder, const WString& name);
    // Reads an open document; extension "loc" for locations, "rec" for records. Once the
    // objects are in, the emitters fill their kinds' global minimums, except for a record.
    bool Load(XMLFile& file, const WString& extension);
    // Writes into a document open for writing; false at the first failed write. savedIds,
    // when given, receives each saved object's live id and the number the file gives it.
    bool Save(XMLFile& file, InstanceIdMap* savedIds = nullptr);

    // Made again when it was deleted.
    XMLFile& GetDocument();
    // The game's shutdown frees the document; a later load or save makes a new one.
    void DeleteXmlFile();
    bool HasDocument() const { return m_pDocument != nullptr; }

    int32 m_iVersion = 70;
    WString m_sLocationName;
    WString m_sLocationFolder;

private:
    // "game", "version" and, where the file has one, "levelname".
    bool ReadHeader(XMLFile& file, const WString& extension, int32& version, WString& name);
    // The terrain's block, then the partition and collision world over it.
    bool LoadTerrain(XMLFile& file);
    bool LoadObjects(XMLFile& file, int32 version, bool renumber, uint32 masterCamera);
    bool LoadObject(XMLFile& file, int32 version, bool renumber, const InstanceIdMap& ids);
    void LoadBlocks(XMLFile& file, int32 version);
    void EnsureMasterCamera();
    bool SaveObjects(XMLFile& file, InstanceIdMap& ids);
    void SaveBlocks(XMLFile& file);
    // Leaves the terrain's level-editor mode (blocked cells overridden) after a load.
    static void EndLoad();

    std::unique_ptr<XMLFile> m_pDocument;
};

LoadSaveImpl* LOADSAVE();
