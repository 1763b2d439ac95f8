#pragma once
// Reads location files: the document of one 3D scene with its game objects and the state of
// the location-wide systems. It clears the current location, creates the stored objects
// with their ids and hands the active ones to the location's systems; each system reads
// its own block.
#include <memory>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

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
    // Writes the current location to folder\name through a temporary file; false, with
    // the previous file kept, when a write fails.
    bool SaveLocation(const WString& folder, const WString& name);

    int32 m_iVersion = 70;
    WString m_sLocationName;
    WString m_sLocationFolder;

private:
    bool LoadContents(XMLFile& file, int32 version);
    bool Save(XMLFile& file);
    bool LoadObjects(XMLFile& file, int32 version);
    bool LoadObject(XMLFile& file, int32 version);

    std::unique_ptr<XMLFile> m_pDocument;
};

LoadSaveImpl* LOADSAVE();
