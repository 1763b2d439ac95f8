#pragma once
// Object icons, far billboards and light rays as quads from the sprite repository's pages:
// callers register sprites (by handle, or keyed by an object id) and append quads every frame,
// at most 2048 per page; a single quad draws one of them again alone (colour picking).
// Every page has one shape of 2048 quads whose index list is built once; a frame fills the
// corners, packed as the renderer uploads them, Prepare marks them changed (the renderer
// uploads only that range) and DrawSet draws each page of a set in one draw. The
// batch also keeps the frame's quads and alone draws for those who follow it, and names its
// draws to the draw-step trace.
// Handles are sprite index + 1, so that 0 means "none" for every caller.
#include <map>

#include "base/utils/Types.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiTriShapeDynamicData.h"

class NiCamera;
class NiShader;
class NiTriShape;
class SpriteRepository;

class BillboardBatch
{
public:
    static constexpr uint16 kGroupQuads = 2048;

    // A quad of the frame as appended.
    struct Quad
    {
        uint16 m_usSprite = 0;
        // Keyed quads: the key; 0 for quads by handle.
        uint32 m_uKey = 0;
        uint16 m_usFirstVertex = 0;
        NiPoint3 m_kPosition;
        float m_fWidth = 0.0f;
        float m_fHeight = 0.0f;
        NiColorA m_kColour;
        uint32 m_uVariation = 0;
        bool m_bLightRay = false;
    };
    // A quad drawn again alone: by key, or by handle and its first vertex.
    struct AloneDraw
    {
        bool m_bKeyed = false;
        uint32 m_uKeyOrHandle = 0;
        uint16 m_usFirstVertex = 0;
    };

    explicit BillboardBatch(SpriteRepository* repository);
    ~BillboardBatch();
    BillboardBatch(const BillboardBatch&) = delete;
    BillboardBatch& operator=(const BillboardBatch&) = delete;

    // The shader of the single quad (none: plain alpha-tested quads).
    bool Create(NiShader* shader);
    // The sprite's handle (its index in the repository + 1), registered once; 0 when it has no
    // such sprite.
    uint16 AddSprite(const WString& folder, const WString& name);
    // The same under a caller's key; false when the repository has no such sprite.
    bool AddKeyedSprite(uint32 key, const WString& folder, const WString& name);
    bool HasKeyedSprite(uint32 key) const { return m_KeyedSprites.count(key) != 0; }
    void ClearKeyedSprites();
    // An object leaving the scene takes its registration along: a later object under the
    // same key gets its own billboard, or none.
    void RemoveKeyedSprite(uint32 key) { m_KeyedSprites.erase(key); }
    // A new frame: every page's quads gone.
    void Clear();
    // A camera-facing quad (or a light ray) of a registered sprite; firstVertex receives the
    // number of its first vertex, the sprite number. Nothing for an unknown handle or a full page.
    void AddQuad(const NiPoint3& position, float width, float height, const NiPoint3& cameraPosition,
                 const NiColorA& colour, bool lightRay, uint16* firstVertex, uint16 handle);
    // An upright square of the keyed sprite's size turned towards target.
    void AddFacingQuad(uint32 key, const NiPoint3& position, const NiPoint3& target, const NiColorA& colour,
                       uint32 variation);
    // The quad written last for the key, or the handle's quad at firstVertex, once more alone.
    void DrawKeyedAlone(uint32 key, NiCamera* camera);
    void DrawSpriteAlone(uint16 handle, uint16 firstVertex, NiCamera* camera);
    uint32 GetMemorySize() const;
    // Every page with quads marked changed and bounded around the camera, so none is culled;
    // quads appended after it are not drawn until the next Prepare.
    void Prepare(NiCamera* camera);
    // "LIGHT_COLOR" from the light system's colours, each channel 0..1, alpha 1.
    void SetLightColor();
    // The pages of one set that hold quads, one draw each; nothing beyond the sets.
    void DrawSet(uint32 set, NiCamera* camera);
    // The pages' textures again from the repository; true when every page has one.
    bool ReloadTextures();
    // The heading of a facing quad towards (dx, dy); straight north is −π/2.
    static float FacingAngle(float dx, float dy);
    uint32 GetGroupCount() const { return static_cast<uint32>(m_Groups.size()); }
    // A page's shape (null beyond the pages) and its quads this frame.
    NiTriShape* GetGroupShape(uint32 group) const;
    uint16 GetGroupQuads(uint32 group) const;

    // What this frame holds, for those who follow the batch.
    const STDvector<Quad>& GetQuads() const { return m_Quads; }
    const STDvector<AloneDraw>& GetAloneDraws() const { return m_AloneDraws; }
    NiShader* GetShader() const { return m_spShader; }

private:
    struct Entry
    {
        uint16 m_usSprite = 0;
        uint16 m_usFirstVertex = 0;
        uint32 m_uGroup = 0;
        bool m_bRegistered = false;
        float m_fSize = 0.0f;
        // The sprite's first cell on its page, found once at registration.
        float m_afUV[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };
    // Quads of one atlas page.
    struct Group
    {
        uint16 m_usSet = 0;
        uint16 m_usTexture = 0;
        uint16 m_usQuads = 0;
        NiRefPtr<NiTriShape> m_spShape;
        // The shape's packed vertices, found once.
        NiTriShapeDynamicData::PackedVertex* m_pkVertices = nullptr;
    };
    Group MakeGroup(uint16 set, uint16 texture) const;
    bool MakeEntry(const WString& folder, const WString& name, bool keyed, Entry& entry);
    // The next quad of the entry's page, or false when the page is full.
    bool TakeQuad(Entry& entry, Quad& quad);
    NiRefPtr<NiTriShape> MakeGroupShape(uint16 set, uint16 texture) const;
    // Corners c0..c3, colour and the sprite's cell into the page's vertices at first.
    void WriteQuad(Group& group, uint16 first, const float (&corners)[4][3], const NiColorA& colour,
                   const Entry& entry, uint32 variation);
    // The master camera's up and right, taken once a frame.
    void TakeCameraAxes();
    void DrawAlone(const Group& group, uint16 first, NiCamera* camera);

    SpriteRepository* m_pRepository;
    NiRefPtr<NiShader> m_spShader;
    std::map<uint32, Entry> m_KeyedSprites;
    // By handle (slot 0 stays "none"): a quad finds its sprite without a search.
    STDvector<Entry> m_Sprites;
    uint32 m_uSpriteCount = 0;
    // The colour of the last quad and its packed word: quads of a frame mostly share one.
    NiColorA m_kPackedColour{-1.0f, -1.0f, -1.0f, -1.0f};
    uint32 m_uPackedColour = 0;
    STDvector<Group> m_Groups;
    STDvector<Quad> m_Quads;
    STDvector<AloneDraw> m_AloneDraws;
    NiRefPtr<NiTriShape> m_spSingleQuad;
    NiPoint3 m_kCameraUp{0.0f, 0.0f, 1.0f};
    NiPoint3 m_kCameraRight{1.0f, 0.0f, 0.0f};
};
