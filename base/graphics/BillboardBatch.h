#pragma once
// Object icons, far billboards and light rays as quads from the sprite repository's pages:
// callers register sprites (by handle, or keyed by an object id) and append quads every frame,
// at most 2048 per page; a single quad draws one of them again alone (colour picking).
// Every page has one shape of 2048 quads whose index list is built once; a frame fills the
// corners, packed as the renderer uploads them, Prepare marks them changed (the renderer
// uploads only that range) and DrawSet draws each page of a set in one draw. The
// batch keeps the frame's alone draws, and its quads for a follower that asks (NoteQuads),
// and names its draws to the draw-step trace.
// Handles are sprite index + 1, so that 0 means "none" for every caller.
#include <cstdint>
#include <cstring>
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
    // Inline: a frame appends thousands, and the corners are best written straight from registers.
    void AddQuad(const NiPoint3& position, float width, float height, const NiPoint3& cameraPosition,
                 const NiColorA& colour, bool lightRay, uint16* firstVertex, uint16 handle)
    {
        if (handle >= m_Sprites.size())
            return;
        Entry& entry = m_Sprites[handle];
        if (!entry.m_bRegistered || m_Groups[entry.m_uGroup].m_usQuads >= kGroupQuads)
            return;
        if (lightRay)
            AddLightRay(position, width, height, cameraPosition, colour, firstVertex, entry);
        else
            PutQuad(position, width, height, m_afCameraRight, m_afCameraUp, colour, false, firstVertex, entry);
    }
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

    // What this frame holds, for those who follow the batch. The quads are noted only from a
    // NoteQuads(true) on: thousands are appended a frame and the draws need none of their notes.
    void NoteQuads(bool on) { m_bNoteQuads = on; }
    // Made from the frame's compact notes when asked; empty while nothing is noted.
    const STDvector<Quad>& GetQuads() const;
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
        // The cell's texture pair of each corner (u0 v1, u1 v1, u1 v0, u0 v0), as a vertex holds it.
        float m_afCornerUV[4][2] = {};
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
    // The colour's packed word, packed (and noted among the frame's colours) again only when
    // its bits differ from the last quad's: two word compares where four float compares each
    // branch twice. Equal bits pack alike, NaNs included.
    uint32 PackedColour(const NiColorA& colour)
    {
        std::uint64_t bits[2];
        std::memcpy(bits, &colour, sizeof bits);
        if (!m_bColourKnown || ((bits[0] ^ m_auColourBits[0]) | (bits[1] ^ m_auColourBits[1])) != 0)
            NewColour(colour);
        return m_uPackedColour;
    }
    void NewColour(const NiColorA& colour);
    struct QuadNote;
    // Out of line: the appending stays small where it is inlined.
    void NoteQuad(const QuadNote& note);
    // Four floats a lane: x, y, z and a lane held at +0 that takes the colour's bits.
    using Lanes = float __attribute__((vector_size(16)));
    using Words = std::uint32_t __attribute__((vector_size(16)));
    static void PutVertex(NiTriShapeDynamicData::PackedVertex& vertex, Lanes corner, Words colour,
                          const float (&uv)[2])
    {
        const Words words = (Words)corner | colour;
        std::memcpy(&vertex, &words, sizeof words);
        std::memcpy(&vertex.u, uv, sizeof uv);
    }
    // A quad of the entry's page (not full) spanned by side (the whole width) and up (the
    // height), both x, y, z, 0, from position: its vertices written once, in the renderer's
    // layout, and its record.
    void PutQuad(const NiPoint3& position, float width, float height, const float (&side)[4], const float (&up)[4],
                 const NiColorA& colour, bool lightRay, uint16* firstVertex, Entry& entry)
    {
        Group& group = m_Groups[entry.m_uGroup];
        const uint16 first = static_cast<uint16>(4 * group.m_usQuads);
        ++group.m_usQuads;
        entry.m_usFirstVertex = first;
        // Corner by corner in lanes: each vertex goes out as one 16-byte store of position and
        // colour and one 8-byte store of its texture pair, with nothing to shuffle in between.
        // The fourth lane is cleared after the products (an infinite size would make it NaN).
        Lanes across, rise;
        std::memcpy(&across, side, sizeof across);
        std::memcpy(&rise, up, sizeof rise);
        constexpr Words kXYZ = {~0u, ~0u, ~0u, 0u};
        across = (Lanes)((Words)(across * (width / 2.0f)) & kXYZ);
        rise = (Lanes)((Words)(rise * height) & kXYZ);
        const Lanes centre = {position.x, position.y, position.z, 0.0f};
        const Lanes c0 = centre - across, c1 = centre + across;
        const Words packed = {0u, 0u, 0u, PackedColour(colour)};
        if (NiTriShapeDynamicData::PackedVertex* v = group.m_pkVertices ? group.m_pkVertices + first : nullptr)
        {
            PutVertex(v[0], c0, packed, entry.m_afCornerUV[0]);
            PutVertex(v[1], c1, packed, entry.m_afCornerUV[1]);
            PutVertex(v[2], c1 + rise, packed, entry.m_afCornerUV[2]);
            PutVertex(v[3], c0 + rise, packed, entry.m_afCornerUV[3]);
        }
        if (m_bNoteQuads)
            NoteQuad(QuadNote{position, width, height, entry.m_usSprite, first,
                              m_uNoteColour | (lightRay ? kLightRayNote : 0u), 0});
        if (firstVertex)
            *firstVertex = first;
    }
    // The light's ray through position, turned about its axis towards the camera.
    void AddLightRay(const NiPoint3& position, float width, float height, const NiPoint3& cameraPosition,
                     const NiColorA& colour, uint16* firstVertex, Entry& entry);
    // The master camera's up and right (x, y, z, 0), taken once a frame.
    void TakeCameraAxes();
    void DrawAlone(const Group& group, uint16 first, NiCamera* camera);

    SpriteRepository* m_pRepository;
    NiRefPtr<NiShader> m_spShader;
    std::map<uint32, Entry> m_KeyedSprites;
    // By handle (slot 0 stays "none"): a quad finds its sprite without a search.
    STDvector<Entry> m_Sprites;
    uint32 m_uSpriteCount = 0;
    // The bits of the last quad's colour and its packed word: quads of a frame mostly share
    // one. None known at the start of a frame: its first quad notes its colour.
    static_assert(sizeof(NiColorA) == 16, "a colour is compared as two words");
    std::uint64_t m_auColourBits[2] = {0, 0};
    bool m_bColourKnown = false;
    uint32 m_uPackedColour = 0;
    STDvector<Group> m_Groups;
    // A quad as the frame notes it: half the size of its record, since thousands are noted a
    // frame and few are ever read. The colour is one of the frame's colours (the light-ray mark
    // in its top bit); a facing quad's key and variation are kept aside.
    struct QuadNote
    {
        NiPoint3 m_kPosition;
        float m_fWidth;
        float m_fHeight;
        uint16 m_usSprite;
        uint16 m_usFirstVertex;
        uint32 m_uColour;
        // 0, or the facing quad's number + 1.
        uint32 m_uFacing;
    };
    static constexpr uint32 kLightRayNote = 0x80000000u;
    struct FacingNote
    {
        uint32 m_uKey;
        uint32 m_uVariation;
    };
    bool m_bNoteQuads = false;
    STDvector<QuadNote> m_Notes;
    STDvector<FacingNote> m_FacingNotes;
    // The frame's colours in the order they first came, and the last one's number.
    STDvector<NiColorA> m_NoteColours;
    uint32 m_uNoteColour = 0;
    mutable STDvector<Quad> m_Quads;
    mutable bool m_bQuadsMade = false;
    STDvector<AloneDraw> m_AloneDraws;
    NiRefPtr<NiTriShape> m_spSingleQuad;
    float m_afCameraUp[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    float m_afCameraRight[4] = {1.0f, 0.0f, 0.0f, 0.0f};
};
