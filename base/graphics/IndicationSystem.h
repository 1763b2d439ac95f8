#pragma once
// Markers over objects: the indication kinds read from the "indication" data folder (light
// ray, ground marker texture, name plate, marker object), the marker objects made as game
// objects with ids of a reserved range and moved with their targets, name plates rendered
// once into textures and drawn on one camera-facing quad, and ground markers projected from
// a pool. The graphics system decides per object and frame what shows and calls in here;
// drawing the light rays is the billboard batch's. Main thread only; it lives in heap 0.
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/AllocObject.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRotMatrix.h"

class BillboardBatch;
class NiAVObject;
class NiCamera;
class NiTexture;
class NiTriShape;
class ProjectedLayer;

struct LightRaySettings
{
    WString m_wsTexture;
    float m_fWidth = 100.0f;
    float m_fHeight = 100.0f;
    float m_fAlpha = 1.0f;
    float m_fOffsetZ = 0.0f;
    // The billboard batch's handle of the texture; 0 until registered.
    uint16 m_usSprite = 0;
};

struct IndicationObjectSettings
{
    WString m_wsName;
    WString m_wsFolder;
    NiPoint3 m_kOffsetScale{0.0f, 0.0f, 0.0f};
    // Shown as the target's sprite marker instead of an object.
    bool m_bSprite = false;
};

struct NameVisualisationSettings
{
    WString m_wsFontName = u"Comic Sans MS";
    uint16 m_usFontSize = 32;
    NiPoint3 m_kTextColour{1.0f, 1.0f, 1.0f};
    NiPoint3 m_kBackgroundColour{0.0f, 0.0f, 0.0f};
    float m_fScale = 1.0f;
    float m_fOffset = 0.0f;
    bool m_bEnabled = false;
};

struct IndicationKind
{
    std::unique_ptr<LightRaySettings> m_pLightRay;
    std::unique_ptr<IndicationObjectSettings> m_pObject;
    std::unique_ptr<NameVisualisationSettings> m_pName;
    WString m_wsTextureLayer;
    WString m_wsName;
};

// One object's name plate.
class NameEntry
{
public:
    virtual ~NameEntry();

    NiRefPtr<NiTexture> m_spTexture;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    float m_fExtentU = 0.0f;
    float m_fExtentV = 0.0f;
    WString m_wsText;
    NiPoint3 m_kPosition;
    bool m_bUsed = false;
};

class IndicationSystem : public AllocObject<0>
{
public:
    static constexpr int32 kSlotCount = 9;
    // Marker objects take ids -2000 ... -150, as unsigned 32-bit ids.
    static constexpr int32 kFirstMarkerId = -2000;
    static constexpr int32 kLastMarkerId = -150;
    static constexpr int32 kDecalTriangles = 512;
    // The target's sprite marker kind of a sprite indication.
    static constexpr uint32 kSpriteMarkerKind = 11;

    IndicationSystem();
    ~IndicationSystem();
    IndicationSystem(const IndicationSystem&) = delete;
    IndicationSystem& operator=(const IndicationSystem&) = delete;

    // Reads the kinds of the folder; without the folder (or with an empty one) the mission
    // objective's light ray alone, from "environment". Always true.
    bool Initialize(const WString& kindFolder, const WString& objectFolder);
    // Reads the keys the entry has; absent keys keep the kind's values.
    static void ReadKind(IndicationKind& kind, const WString& name, const WString& folder);
    static int32 GetKindSlot(const WString& entryName);
    // Index into the other kinds, or -1.
    int32 FindKind(const WString& name) const;
    const IndicationKind* GetKind(int32 index) const;
    const IndicationKind* GetSlotKind(int32 slot) const;
    // Takes the kind; -1 appends it to the other kinds, a slot replaces that slot's kind.
    int32 AddKind(std::unique_ptr<IndicationKind> kind, int32 slot);
    void CollectLightRays(STDvector<LightRaySettings*>& out);

    // Marker objects of kinds 6 and 8 follow their target.
    void UpdateMarkerObject(uint32 target, const IndicationObjectSettings& settings);
    void UpdateQuestMarker(uint32 target, const IndicationObjectSettings& settings);
    void CreateMarkerObject(GameObjectPtr* out, bool quest, uint32 target, const WString& name,
                            const WString& folder);
    bool RemoveMarkerObject(uint32 target);
    bool RemoveQuestMarker(uint32 target);
    // Destroys the objects waiting for it whose effects have run out; once per frame.
    void ProcessRemovals();
    // Location start and state changes: markers and marker objects go.
    void ClearIndications();
    void Release();

    // Per frame: nothing asked for shows unless asked for again.
    void BeginFrame();
    void ShowName(const NiPoint3& position, uint32 id, const NameVisualisationSettings& settings,
                  const WString& text);
    bool RenderNameTexture(const WString& text, NameEntry& entry, const NameVisualisationSettings& settings);
    void DrawNames(NiCamera* camera);
    void AddGroundDecal(const NiPoint3& position, const WString& texture, float size, float alpha);
    void DrawDecals(NiCamera* camera);
    void DestroyDecals();
    void SetDecalSceneRoot(NiAVObject* root);

    // The facing angle of the name quads for a camera looking along direction.
    static float FacingAngle(const NiPoint3& direction);
    // A free id is handed out once until it is given back.
    uint32 TakeFreeId();
    std::size_t GetFreeIdCount() const { return m_FreeIds.size(); }

    // The mission objective's object name, set by the game: that object shows kind 2.
    String m_sMarkedObject;
    NiRefPtr<NiAVObject> m_spDecalSceneRoot;
    WString m_wsObjectFolder;
    std::map<uint32, std::unique_ptr<NameEntry>> m_NameEntries;
    std::map<uint32, std::unique_ptr<NameEntry>> m_SecondEntries;
    NameVisualisationSettings m_kDefaultName;
    NiRefPtr<NiTriShape> m_spNameQuad;
    bool m_bCameraChanged = true;
    NiRotMatrix m_kFacing;
    STDvector<NiRefPtr<ProjectedLayer>> m_kDecals;
    STDvector<std::unique_ptr<IndicationKind>> m_kOtherKinds;
    std::unordered_map<uint32, uint32> m_MarkerObjects;
    std::unordered_map<uint32, uint32> m_QuestMarkers;
    STDvector<uint32> m_Removals;
    // Ids for new marker objects: taken from the front, given back at the end.
    std::deque<uint32> m_FreeIds;
    std::array<std::unique_ptr<IndicationKind>, kSlotCount> m_aSlots;
    std::map<WString, uint16> m_SpriteHandles;
    BillboardBatch* m_pBillboardBatch = nullptr;
    // Name textures rendered so far, for those who follow the plates.
    uint32 m_uNameRenders = 0;
    // The unknown kind names objects asked for: a name missing from the data is reported
    // once, not again for every visitor that asks for it.
    std::set<WString> m_ReportedUnknownKinds;

private:
    void CreateNameQuad();
    // The target's marker in its table (made when make is set and it has none, or another
    // look); false when the marker object vanished.
    bool KeepMarker(bool quest, uint32 target, const IndicationObjectSettings& settings, bool make,
                    GameObjectPtr& marker);
    // Ids -2000 ... -150 in order, but for those live quest markers hold.
    void RefillFreeIds();
    void GiveBackId(uint32 id);
    void DestroyObject(uint32 id);
};
