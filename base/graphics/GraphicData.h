#pragma once
// The registry of every graphic file of the cast (models, actors, animations, textures):
// the cast folders are scanned once into entries by folder key and lower-case name, and a
// resource is loaded on its first counted request, handed to the game's handler of its
// kind, and dropped when its count returns to zero. The registry also owns the five
// built-in textures and the engine image converter through which texture files are read.
// Statistics of the loaded entries are in GraphicDataStatistics.cpp, model roots and
// root-motion paths in GraphicDataEntry.
#include <string_view>
#include <unordered_map>

#include "base/graphics/GraphicDataEntry.h"
#include "base/graphics/GraphicDataFolder.h"
#include "base/graphics/TextureMemory.h"
#include "base/utils/Callback.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GraphicDataImageConverter;
class NiPlacement;
class NiSourceTexture;
class PathInterpolator;

class GraphicData : public Singleton<GraphicData>
{
public:
    using Handler = Callback1Param<void, GraphicDataEntry*>;
    // The built-in textures: white and black, transparent and opaque, and a flat normal map.
    static constexpr uint32 kDefaultTextureCount = 5;

    GraphicData();
    ~GraphicData() override;

    // Clear, the image converter, the scan of every cast folder, the built-in textures.
    bool Initialize(bool checkDeclarations);
    // Removes every folder and entry and the built-in textures.
    void Clear();
    // Adds the files of subFolder ("." or empty: the whole folder) of every cast folder.
    void ScanCastFolders(const WString& subFolder, bool recursive, bool checkDeclarations);
    // The folder key as given; an unknown key changes nothing.
    void RemoveFolder(const WString& folder);

    // Lower-cased lookup, then below the texture-quality sub-folder.
    GraphicDataEntry* FindEntry(std::u16string_view folder, std::u16string_view name) const;
    // As FindEntry, taking the first place only for a texture.
    GraphicDataEntry* FindTexture(std::u16string_view folder, std::u16string_view name) const;
    bool HasEntry(std::u16string_view folder, std::u16string_view name) const;
    // 0 (logged) without an entry.
    int32 GetKind(const WString& folder, const WString& name) const;

    uint32 GetFolderCount() const { return static_cast<uint32>(m_FolderList.size()); }
    // Empty beyond the last folder.
    WString GetFolderName(uint32 index) const;
    // The folder as given; 0 for an unknown one.
    uint32 GetEntryCount(const WString& folder) const;
    // Empty for an unknown folder or an index beyond its last name.
    WString GetEntryName(const WString& folder, uint32 index) const;

    // Counted load: the first request loads and calls the kind's handler. A failed first
    // load is not counted.
    bool LoadResource(const WString& folder, const WString& name, bool textureOnly);
    bool UnloadResource(const WString& folder, const WString& name, bool textureOnly);
    bool IsLoaded(const WString& folder, const WString& name, bool textureOnly) const;
    // The scene stream of a model or animation entry.
    bool LoadNif(const WString& folder, const WString& name);
    void LoadFolder(const WString& folder);
    // Loads a texture entry once for the caller, who unloads it once; null when it
    // cannot be loaded or is no texture.
    NiRefPtr<NiSourceTexture> AcquireTexture(const WString& folder, const WString& name);
    // A built-in texture; null beyond the last.
    NiRefPtr<NiSourceTexture> GetTexture(uint32 index) const;
    // The built-in neutral normal map, for surfaces without one of their own.
    static constexpr uint32 kNeutralNormalMap = 4;
    // Texture reads of a loading model go to its folder and quality; marks the load.
    void SetLoadFolder(const WString& folder, int32 castIndex);
    void ClearLoadFolder();

    // --- statistics of the loaded entries ---------------------------------------------
    uint32 CountLoadedInFolder(const WString& folder) const;
    uint32 CountLoaded() const;
    uint32 CountLoadedOfKindInFolder(const WString& folder, int32 kind) const;
    uint32 CountLoadedOfKind(int32 kind) const;
    // Bytes of the textures of the loaded entries; each texture met is recorded in
    // breakdown when one is given.
    uint32 GetTextureMemory(TextureUseMap* breakdown) const;

    // --- placements and root motion of models -----------------------------------------
    // A model not loaded is loaded for the question only.
    bool GetNodeWorldTransform(const WString& folder, const WString& name, const char* nodeName, NiPlacement& out);
    PathInterpolator* GetRootMotionPath(const WString& folder, const WString& name, int32 sequenceId) const;

    STDvector<NiRefPtr<NiSourceTexture>> m_DefaultTextures;
    WStringList m_CastFolders;
    WString m_TextureQuality;
    int64 m_NewestFileStamp = -1;
    // A client's handler of a kind's loaded entries, owned; the one in its place is freed.
    void ReplaceHandler(int32 kind, Handler* handler);
    // By kind; freed on destruction.
    Handler* m_Handlers[GraphicDataEntry::KIND_COUNT];
    GraphicDataImageConverter* m_ImageConverter = nullptr;
    bool m_Loading = false;
    // The textures' quality folder (the "TextureQuality" option).
    void SetTextureQuality(const WString& quality) { m_TextureQuality = quality; }
    // The "PreloadAnimations" option: an actor's animations load with its model.
    void SetPreloadAnimations(bool on) { m_PreloadAnimation = on; }
    bool m_PreloadAnimation = true;

private:
    GraphicDataFolder* FindFolder(std::u16string_view key) const;
    GraphicDataEntry* Find(std::u16string_view folder, std::u16string_view name, bool textureFirst) const;
    void ScanCastFolder(int32 castIndex, const WString& subFolder, bool recursive, bool checkDeclarations);
    bool AddEntry(const WString& path, const WString& folderKey, const WString& name, int32 kind, int32 castIndex);
    // The first load of an entry by its kind; the handler is not called here.
    bool LoadContent(GraphicDataEntry& entry, const WString& folder, const WString& name, bool& callHandler);
    void MakeDefaultTextures();
    void DoNothing(GraphicDataEntry*) {}

    // Folders in the order their keys were made (the index-based enumeration), and by key.
    STDvector<GraphicDataFolder*> m_FolderList;
    std::unordered_map<WString, GraphicDataFolder*, GraphicDataNameHash, GraphicDataNameEqual> m_Folders;
    // Every entry by folder key, a zero character and name: one lookup finds an entry.
    std::unordered_map<WString, GraphicDataEntry*, GraphicDataNameHash, GraphicDataNameEqual> m_Index;
};

GraphicData* GRAPHICDATA();
