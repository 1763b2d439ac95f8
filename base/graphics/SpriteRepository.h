#pragma once
// The sprites drawn as camera-facing quads (object icons, indication sprites, far billboards):
// texture sets, each an atlas family drawn with one shader; the sources waiting in a set until
// it is finished; and one record per finished sprite, whose position in the list is its sprite
// id. Records and sets are kept in "sprites.def" in the user's settings folder, so that a
// start whose files are not newer takes them from there (SpriteRepositoryCache.cpp).
// Finishing a set renders each object into one square target per variation and stage,
// lays the sources out in pages, copies their images into the page cells and saves each
// page as a "BBTex_" DDS file beside the cache.
// The graphics system owns the repository; SPRITEREPOSITORY() is null until its billboard
// set-up made it.
#include <memory>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiTexture.h"

class GraphicObject;
class NiCamera;
class XMLFile;

// One finished sprite; the field names are the keys of the cache file.
struct SpriteInfo
{
    WString name;
    WString folder;
    uint16 setidx = 0;
    uint16 texidx = 0;
    // Its column within its row of the page.
    uint16 objinfoidx = 0;
    // The pixel of its first cell (first variation, first stage) on the page.
    uint16 offx = 0;
    uint16 offy = 0;
    // The set's cell size in pixels.
    uint32 size = 0;
    // Largest model extent times the object's scale; 0 for a sprite made from a texture.
    float objsize = 0.0f;
};

// One cell image of a source: a loaded texture (kind 0) or a rendered target (kind 1).
struct SpriteImage
{
    enum Kind : int32
    {
        kTexture = 0,
        kRenderTarget = 1,
    };
    explicit SpriteImage(int32 kind) : m_iKind(kind) {}
    // Both references given up; nothing for an empty image.
    void Release();

    int32 m_iKind;
    NiRefPtr<NiTexture> m_spTexture;
    NiRefPtr<NiTexture> m_spRenderTarget;
};

// A sprite added to a set and waiting for the set to be finished. A billboard holds the game
// object and scene object made for it until its images are made; the repository gives both up.
struct SpriteSource
{
    GameObjectPtr m_spGameObject;
    GraphicObject* m_pGraphic = nullptr;
    float m_fObjectSize = 0.0f;
    WString m_sName;
    WString m_sFolder;
    // One list per variation, one image per stage.
    STDvector<STDvector<std::unique_ptr<SpriteImage>>> m_Images;
};

struct SpriteTextureSet
{
    // 0 sprites from graphic textures, 1 sprites rendered from objects; 3 until one is added.
    int32 m_iType = 3;
    WString m_sShaderName;
    uint32 m_uSpriteSize = 0;
    uint16 m_usAtlasWidth = 0;
    uint16 m_usAtlasHeight = 0;
    uint8 m_ucStages = 1;
    uint8 m_ucVariations = 1;
    uint16 m_usObjectCount = 0;
    bool m_bSave = true;
    // A page that could not be made is a null texture, so that later records keep their page.
    STDvector<NiRefPtr<NiTexture>> m_Textures;
    // The file of each page, in page order.
    STDvector<WString> m_TextureNames;
    // Added, not yet finished.
    STDvector<std::unique_ptr<SpriteSource>> m_Sources;
    // Finished, in record order; their images are gone.
    STDvector<std::unique_ptr<SpriteSource>> m_Finished;
};

class SpriteRepository
{
public:
    // Ready only when a renderer exists; the cache path comes from the settings folder.
    SpriteRepository();
    ~SpriteRepository();
    SpriteRepository(const SpriteRepository&) = delete;
    SpriteRepository& operator=(const SpriteRepository&) = delete;

    // Frees every set and record; the repository is no longer ready.
    void Clear();
    bool IsReady() const { return m_bReady; }

    // Sizes must be non-zero powers of two; else nothing is added and the answer is 0.
    uint16 AddTextureSet(int32 type, const WString& shaderName, uint32 spriteSize, uint16 atlasWidth,
                         uint16 atlasHeight);
    // Every object (type 1) or graphic (else) of the folder; true when it has any.
    bool AddFolder(uint16 set, const WString& folder);
    // A billboard of a data object: its game object and scene object are made now.
    bool AddObjectSprite(uint16 set, const WString& name, const WString& folder);
    // A sprite from a graphic's texture; the set takes its longer side as cell size.
    bool AddGraphicSprite(uint16 set, const WString& name, const WString& folder);
    // Lays the set's sources out in pages (billboards smallest first) and appends one record
    // each; billboards give up their objects.
    void BuildSet(uint16 set);

    // The first record of that name and folder, compared exactly.
    bool FindSprite(const WString& name, const WString& folder, uint16& index) const;
    float GetObjectSize(uint16 index) const;
    NiTexture* GetAtlas(uint16 index) const;
    NiTexture* GetSetTexture(uint16 set, uint16 atlas) const;
    // Empty beyond the last set.
    WString GetSetShaderName(uint16 set) const;
    // The cell of a stage on the record's page; false without that page.
    bool GetSpriteUV(uint16 index, uint32 stage, float& u0, float& v0, float& u1, float& v1) const;
    uint32 GetMemorySize() const;
    // Told before and after each device reset; nothing is held on the device yet.
    void OnDeviceReset(bool /*before*/) {}

    // The cache file: written whatever the writer managed; read whole or not at all (a failed
    // read leaves no set and no record).
    void SaveCache(int64 newestFileTime);
    bool LoadCache(int64 newestFileTime);

    const STDvector<SpriteInfo>& GetInfos() const { return m_Infos; }
    // The cell copy of one 32-bit row: bytes B, G, R, A. Rendered rows key out exact magenta
    // and give keyed pixels a dark green, so that filtering at the edge does not bleed magenta.
    static void CopyCellRow(const uint8* source, uint8* destination, uint32 pixels, bool rendered);
    // Heading turned per variation: half a turn over the variations.
    static float VariationAngle(uint32 variation, uint32 variations);
    // 0 to 1 over the stages; 0 for a single stage.
    static float StageValue(uint32 stage, uint32 stages);
    uint32 GetSetCount() const { return static_cast<uint32>(m_Sets.size()); }
    // Null beyond the last set.
    SpriteTextureSet* GetSet(uint16 set) const;

    // The settings folder with "sprites.def".
    WString m_sCachePath;

private:
    bool WriteCache(XMLFile& file, int64 newestFileTime) const;
    bool ReadCache(XMLFile& file, int64 newestFileTime);
    bool ReadCacheSets(XMLFile& file);
    // The game object and graphic made for a billboard, given up.
    void ReleaseObject(SpriteSource& source);
    void DestroySource(SpriteSource& source);
    void DestroySets();
    // The images of a billboard: one render per variation and stage.
    void RenderSource(const SpriteTextureSet& set, SpriteSource& source);
    NiRefPtr<NiTexture> RenderImage(GraphicObject& graphic, float objectSize, float angle, float stageValue,
                                    uint32 size);
    void PlaceCamera(const GraphicObject& graphic, float objectSize, float angle);
    // One page of rows of sources; its records appended.
    void BuildAtlas(uint16 setIndex, SpriteTextureSet& set, const STDvector<STDvector<SpriteSource*>>& rows,
                    uint32 group);

    NiRefPtr<NiCamera> m_spCamera;

    STDvector<std::unique_ptr<SpriteTextureSet>> m_Sets;
    STDvector<SpriteInfo> m_Infos;
    bool m_bReady = false;
};

// The graphics system's repository; null before its billboard set-up.
SpriteRepository* SPRITEREPOSITORY();
