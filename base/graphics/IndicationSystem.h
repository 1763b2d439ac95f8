#pragma once
// Markers, light rays and name plates over objects: the named entries and the default entry
// of each slot, and what is shown in the current frame (ground rings, indication objects,
// quest markers, name plates). Drawing them is the effect's own business; until it comes
// the system keeps what was asked for the frame, so callers can be followed, and names its
// draws to the draw-step trace. It lives in heap 0.
#include <array>
#include <optional>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/AllocObject.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"

class NiCamera;
class NiAVObject;

struct IndicationSprite
{
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    float m_fAlpha = 1.0f;
    float m_fHeightOffset = 0.0f;
    uint32 m_uSpriteId = 0;
};

struct IndicationEntry
{
    String m_sName;
    std::optional<IndicationSprite> m_kSprite;
    WString m_wsGroundTexture;
    // An indication object or light ray.
    bool m_bObject = false;
    bool m_bNamePlate = false;
    float m_fNamePlateHeight = 0.0f;
};

struct IndicationRing
{
    uint32 m_uObjectId = 0;
    WString m_wsTexture;
    NiPoint3 m_kPosition;
    float m_fRadius = 0.0f;
    float m_fAlpha = 0.0f;
};

struct IndicationPlate
{
    WString m_wsText;
    NiPoint3 m_kPosition;
};

class IndicationSystem : public AllocObject<0>
{
public:
    // Activates a marker object (with its attachments when recursive); set by the game.
    // Process-wide, so that it holds for every indication system the graphics start.
    using ActivationHook = void (*)(GameObjectPtr object, bool recursive);
    static inline ActivationHook s_pActivateObject = nullptr;
    static constexpr int32 kSlotCount = 9;

    bool Initialize(const WString& /*name*/, const WString& /*objectName*/) { return true; }
    void RemoveIndications(uint32 objectId);

    // How marker objects come and go as game objects; the game installs both at start-up.
    // Without them no marker object is made.
    using CreateObjectHook = void (*)(GameObjectPtr* out, const WString& name, const WString& folder,
                                      uint32 id, uint32 linkedId);
    using DestroyObjectHook = void (*)(uint32 id);
    CreateObjectHook m_pCreateObject = nullptr;
    DestroyObjectHook m_pDestroyObject = nullptr;
    int32 FindEntry(const String& name) const;
    const IndicationEntry* GetEntry(int32 index) const;
    // The slot's default entry, or none.
    const IndicationEntry* GetDefaultEntry(int32 slot) const;
    int32 AddEntry(const IndicationEntry& entry);
    void SetDefaultEntry(int32 slot, int32 index);

    // Every indication counts as not shown in the new frame.
    void BeginFrame();
    void Update() { ++m_uUpdates; }
    void AddGroundRing(const IndicationRing& ring) { m_kRings.push_back(ring); }
    void PlaceObject(uint32 objectId) { AddOnce(m_kObjects, objectId); }
    void RemoveObject(uint32 objectId) { Remove(m_kObjects, objectId); }
    void PlaceQuestMarker(uint32 objectId) { AddOnce(m_kQuestMarkers, objectId); }
    void RemoveQuestMarker(uint32 objectId) { Remove(m_kQuestMarkers, objectId); }
    void ShowNamePlate(const IndicationPlate& plate) { m_kPlates.push_back(plate); }
    // The node the ground rings lie on.
    void SetGroundNode(NiAVObject* node);
    // The indication objects, then (a call of its own) the indication sprites of a pass.
    void DrawObjects(NiCamera* camera);
    void DrawSprites(NiCamera* camera);

    String m_sMarkedObject;
    STDvector<IndicationRing> m_kRings;
    STDvector<IndicationPlate> m_kPlates;
    STDvector<uint32> m_kObjects;
    STDvector<uint32> m_kQuestMarkers;
    uint32 m_uFrames = 0;
    uint32 m_uUpdates = 0;
    NiRefPtr<NiAVObject> m_spGroundNode;

private:
    static void AddOnce(STDvector<uint32>& ids, uint32 id);
    static void Remove(STDvector<uint32>& ids, uint32 id);

    STDvector<IndicationEntry> m_kEntries;
    std::array<int32, kSlotCount> m_aiDefaults{-1, -1, -1, -1, -1, -1, -1, -1, -1};
};
