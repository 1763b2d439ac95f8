/*
 * Shows marks on and around game objects: marker objects or sprites, quest markers, name plates
 * and ground decals. Initialize reads the kinds of indication from a data folder into fixed slots
 * or an open list. Each frame BeginFrame marks plates and decals as unused, ShowName and
 * AddGroundDecal claim them again, and DrawNames and DrawDecals draw just the claimed ones. Marker
 * objects take their ids from a fixed range kept in m_FreeIds. Taking a marker away only queues it
 * in m_Removals, and ProcessRemovals destroys the object and returns its id once its effect has
 * run out.
 */
#include "base/graphics/IndicationSystem.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/BillboardBatch.h"
#include "base/graphics/DrawStepTrace.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicDataEntry.h"
#include "base/graphics/GraphicVariables.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/ProjectedLayer.h"
#include "base/graphics/TextureUtil.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/fonts/FontManagerImpl.h"
#include "engine/dx9renderer/NiDX9Direct3DTexture.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiZBufferProperty.h"
#include "platform/d3d9/D3D9.h"
#include "platform/fonts/Gdi.h"

namespace
{
const char16_t kIndicationSource[] = u"Source\\IndicationSystem";
// Where the network mode makes this process the location service: no marker objects.
constexpr uint32 kLocationServiceMode = 4;

uint32 MarkerId(int32 id)
{
    // The id range is counted in signed numbers while objects carry unsigned ids; the cast keeps
    // the bits, so -1 would become 0xFFFFFFFF.
    return static_cast<uint32>(id);
}

uint32 NextPowerOfTwo(uint32 value)
{
    if (value == 0)
        return 0;
    uint32 power = 1;
    // The second condition ends the loop at the highest bit, where another shift would give 0 and
    // never finish. 100 gives 128, and 128 stays 128.
    while (power < value && power < 0x80000000u)
        power <<= 1;
    return power;
}

win32::COLORREF ColourOf(const NiPoint3& colour)
{
    // Clamped before the scaling, as a float outside the byte's range has no defined conversion.
    // The fraction is cut off: 0.5 becomes 127, and 1.5 becomes 255.
    auto byte = [](float c) { return static_cast<uint8>(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
    return win32::RGB(byte(colour.x), byte(colour.y), byte(colour.z));
}

bool GetMarkerObject(uint32 id, GameObjectPtr& out)
{
    // True only if the lookup succeeds and yields an object, so callers may dereference the result
    // without another test.
    return GameObjectManager::GetInstance()->GetObject(id, &out) && out;
}

// The marker takes the target's rotation and stands on it, lifted by the scaled offset
// turned with the target's heading.
void PlaceOnTarget(GameObject& marker, GameObject& target, const NiPoint3& scale)
{
    // A variable the target lacks counts as zero. With dimension (1, 0, 2), scale (1, 1, 1) and a
    // heading of 90 degrees, the offset (1, 0, 4) turns into (0, 1, 4), which is added to the
    // target's translation.
    const NiPoint3* rotation = FindSetUpVariable<NiPoint3>(target, ROTATION);
    const NiPoint3* translation = FindSetUpVariable<NiPoint3>(target, TRANSLATION);
    const NiPoint3* dimension = FindSetUpVariable<NiPoint3>(target, DIMENSION);
    const NiPoint3 angles = rotation ? *rotation : NiPoint3(0.0f, 0.0f, 0.0f);
    const NiPoint3 d = dimension ? *dimension : NiPoint3(0.0f, 0.0f, 0.0f);
    const NiPoint3 offset(d.x * scale.x, d.y * scale.y, 2.0f * d.z * scale.z);
    const float c = std::cos(angles.z);
    const float s = std::sin(angles.z);
    const NiPoint3 turned(c * offset.x - s * offset.y, s * offset.x + c * offset.y, offset.z);
    if (NiPoint3* own = FindSetUpVariable<NiPoint3>(marker, ROTATION))
    {
        *own = angles;
        // The value was written through a pointer, so the change has to be reported separately.
        marker.SetVariableChanged<NiPoint3>(ROTATION);
    }
    if (NiPoint3* own = FindSetUpVariable<NiPoint3>(marker, TRANSLATION))
    {
        *own = (translation ? *translation : NiPoint3(0.0f, 0.0f, 0.0f)) + turned;
        marker.SetVariableChanged<NiPoint3>(TRANSLATION);
    }
    // The bound depends on the place, so it is renewed after both variables are written.
    marker.UpdateBound();
}
} // namespace

NameEntry::~NameEntry() = default;

IndicationSystem::IndicationSystem()
{
    // Fills the default plate settings and the id list, so ids are at hand even before Initialize
    // has run.
    m_kDefaultName.m_wsFontName = u"Verdana";
    m_kDefaultName.m_kBackgroundColour = NiPoint3(0.2f, 0.2f, 0.2f);
    RefillFreeIds();
}

IndicationSystem::~IndicationSystem()
{
    Release();
}

// --- kinds -------------------------------------------------------------------------------

bool IndicationSystem::Initialize(const WString& kindFolder, const WString& objectFolder)
{
    // Both ways out answer true: the kinds found in the folder, or one built-in kind when there is
    // no data or the folder has no entries. A name without a readable config is skipped and does
    // not bring in the built-in kind.
    m_wsObjectFolder = objectFolder;
    DataImpl* data = DATA();
    const DataFolderName folder(kindFolder);
    const uint32 count = data ? data->GetEntryCount(folder) : 0;
    for (uint32 i = 0; i < count; ++i)
    {
        const WString name = data->GetEntryName(folder, i);
        if (name.empty() || !Config::Exists(name, kindFolder))
            continue;
        auto kind = std::make_unique<IndicationKind>();
        kind->m_wsName = name;
        ReadKind(*kind, name, kindFolder);
        AddKind(std::move(kind), GetKindSlot(name));
    }
    // Plates need this quad whichever way the kinds come about, so it is made before the first
    // return.
    CreateNameQuad();
    if (count > 0)
        return true;

    auto kind = std::make_unique<IndicationKind>();
    kind->m_wsName = u"defaultmissionobjective";
    kind->m_pLightRay = std::make_unique<LightRaySettings>();
    *kind->m_pLightRay = {u"lightray", 80.0f, 3000.0f, 0.75f, 0.0f, 0};
    // Slot 2 is the one GetKindSlot gives for this same name, so a lookup by slot works as it does
    // with read data.
    AddKind(std::move(kind), 2);
    m_wsObjectFolder = u"environment";
    return true;
}

void IndicationSystem::ReadKind(IndicationKind& kind, const WString& name, const WString& folder)
{
    // Each group of settings is created only if its leading key is present, so a null pointer in
    // the kind means that this sort of indication is not wanted. Keys that are absent leave the
    // defaults of the settings types in place.
    Config config(name, folder);
    auto readFloat = [&config](const char* key, float& value)
    {
        if (config.HasValue<float>(key))
            value = config.GetValue<float>(key, nullptr, value);
    };
    auto readText = [&config](const char* key, WString& value)
    {
        // Text is stored narrow in the data and kept wide here, so the default is converted on the
        // way in and the result on the way out.
        if (config.HasValue<String>(key))
            value = ToWide(config.GetValue<String>(key, nullptr, ToNarrow(value)));
    };

    if (config.HasValue<String>("lightraytexture"))
    {
        // An empty texture name still creates the settings but leaves the other ray values unread;
        // CollectLightRays passes over such a ray.
        kind.m_pLightRay = std::make_unique<LightRaySettings>();
        LightRaySettings& ray = *kind.m_pLightRay;
        readText("lightraytexture", ray.m_wsTexture);
        if (!ray.m_wsTexture.empty())
        {
            readFloat("lightraywidth", ray.m_fWidth);
            readFloat("lightrayheight", ray.m_fHeight);
            readFloat("lightrayalpha", ray.m_fAlpha);
            readFloat("lightrayoffsetz", ray.m_fOffsetZ);
        }
    }
    readText("texturelayer", kind.m_wsTextureLayer);
    if (config.HasValue<bool>("namevisualisation"))
    {
        kind.m_pName = std::make_unique<NameVisualisationSettings>();
        NameVisualisationSettings& plate = *kind.m_pName;
        // The key being present creates the settings, its value sets the switch: "false" gives a
        // plate that exists but is disabled.
        plate.m_bEnabled = config.GetValue<bool>("namevisualisation", nullptr, plate.m_bEnabled);
        readText("namevizfontname", plate.m_wsFontName);
        if (config.HasValue<uint16>("namevizfontsize"))
            plate.m_usFontSize = config.GetValue<uint16>("namevizfontsize", nullptr, plate.m_usFontSize);
        if (config.HasValue<NiPoint3>("namevizfontcolor"))
            plate.m_kTextColour = config.GetValue<NiPoint3>("namevizfontcolor", nullptr, plate.m_kTextColour);
        readFloat("namevizscale", plate.m_fScale);
        readFloat("namevizoffset", plate.m_fOffset);
    }
    // An object needs both its name and its folder; one without the other creates no settings at
    // all.
    if (config.HasValue<String>("indicationobjectname") && config.HasValue<String>("indicationobjectfolder"))
    {
        kind.m_pObject = std::make_unique<IndicationObjectSettings>();
        IndicationObjectSettings& object = *kind.m_pObject;
        readText("indicationobjectname", object.m_wsName);
        readText("indicationobjectfolder", object.m_wsFolder);
        if (config.HasValue<NiPoint3>("indicationobjectoffsetscale"))
            object.m_kOffsetScale =
                config.GetValue<NiPoint3>("indicationobjectoffsetscale", nullptr, object.m_kOffsetScale);
        if (config.HasValue<bool>("sprite"))
            object.m_bSprite = config.GetValue<bool>("sprite", nullptr, false);
    }
}

int32 IndicationSystem::GetKindSlot(const WString& entryName)
{
    // Names listed here get a fixed place in m_aSlots. For others the -1 makes AddKind put the
    // kind into the open list.
    static const struct
    {
        const char16_t* name;
        int32 slot;
    } kSlots[] = {{u"defaultfocus", 2},
                  {u"defaultmultiselect", 1},
                  {u"defaultmissionobjective", 2},
                  {u"defaultnamevisualisation", 3},
                  {u"defaultquestmarker", 8}};
    for (const auto& entry : kSlots)
        if (entryName == entry.name)
            return entry.slot;
    return -1;
}

int32 IndicationSystem::FindKind(const WString& name) const
{
    // Searches only the open list, not the slots, and the first of several equal names wins. The
    // result is an index for GetKind.
    for (std::size_t i = 0; i < m_kOtherKinds.size(); ++i)
        if (m_kOtherKinds[i]->m_wsName == name)
            return static_cast<int32>(i);
    return -1;
}

const IndicationKind* IndicationSystem::GetKind(int32 index) const
{
    // The range test lets a caller pass on the -1 of a failed FindKind and get null for it.
    if (index < 0 || static_cast<std::size_t>(index) >= m_kOtherKinds.size())
        return nullptr;
    return m_kOtherKinds[static_cast<std::size_t>(index)].get();
}

const IndicationKind* IndicationSystem::GetSlotKind(int32 slot) const
{
    // Null stands both for a slot outside the range and for one that was never filled. The kind
    // stays owned by this class.
    if (slot < 0 || slot >= kSlotCount)
        return nullptr;
    return m_aSlots[static_cast<std::size_t>(slot)].get();
}

int32 IndicationSystem::AddKind(std::unique_ptr<IndicationKind> kind, int32 slot)
{
    // The number returned belongs to one of two ranges. A kind sent here with slot -1 as the third
    // of the list returns 2, to be used with GetKind, whereas slot 2 returns 2 for GetSlotKind.
    if (slot < 0 || slot >= kSlotCount)
    {
        m_kOtherKinds.push_back(std::move(kind));
        return static_cast<int32>(m_kOtherKinds.size() - 1);
    }
    std::unique_ptr<IndicationKind>& place = m_aSlots[static_cast<std::size_t>(slot)];
    // Two entries share a slot ("defaultfocus" and "defaultmissionobjective"): the later
    // one wins, and the replaced kind is freed rather than lost.
    if (place)
        ErrorAt(kIndicationSource, __LINE__)
            ->DebugFormat(u"indication # replaces # in slot #", kind->m_wsName, place->m_wsName, slot);
    // The replaced kind is destroyed by this assignment, and pointers to it or to its light ray
    // end with it.
    place = std::move(kind);
    return slot;
}

void IndicationSystem::CollectLightRays(STDvector<LightRaySettings*>& out)
{
    // Appends to the list without clearing it. The pointers still belong to their kinds, so they
    // hold until the kind is replaced or Release runs.
    auto collect = [&out](const std::unique_ptr<IndicationKind>& kind)
    {
        if (kind && kind->m_pLightRay && !kind->m_pLightRay->m_wsTexture.empty())
            out.push_back(kind->m_pLightRay.get());
    };
    std::for_each(m_kOtherKinds.begin(), m_kOtherKinds.end(), collect);
    std::for_each(m_aSlots.begin(), m_aSlots.end(), collect);
}

// --- marker objects ----------------------------------------------------------------------

uint32 IndicationSystem::TakeFreeId()
{
    // The list must not be empty, as front() on an empty one is undefined; CreateMarkerObject
    // checks the size first.
    const uint32 id = m_FreeIds.front();
    m_FreeIds.pop_front();
    return id;
}

void IndicationSystem::GiveBackId(uint32 id)
{
    // Ids return at the back and are taken from the front, so a freed id is reused as late as
    // possible.
    m_FreeIds.push_back(id);
}

void IndicationSystem::RefillFreeIds()
{
    // Ids still held by live objects (quest markers, pending removals and their linked
    // objects) would otherwise be handed out twice.
    std::set<uint32> held;
    auto hold = [&held](uint32 id)
    {
        // The id is held even if its object cannot be found any more; the object is only needed to
        // reach the linked children.
        held.insert(id);
        GameObjectPtr object;
        if (GetMarkerObject(id, object) && object->HasVariable<String>(LINKOBJECT))
            for (uint32 child : IdListOf(*object, CHILDIDLIST))
                held.insert(child);
    };
    for (const auto& [target, id] : m_QuestMarkers)
        hold(id);
    for (uint32 id : m_Removals)
        hold(id);
    m_FreeIds.clear();
    for (int32 id = kFirstMarkerId; id <= kLastMarkerId; ++id)
        if (!held.count(MarkerId(id)))
            m_FreeIds.push_back(MarkerId(id));
}

void IndicationSystem::DestroyObject(uint32 id)
{
    // Follows the same question as CreateMarkerObject, so an object goes through the host exactly
    // when the host is the one that makes them.
    if (GraphicsHost* host = GraphicsHost::Get(); host->MakesIndicationObjects())
        host->DestroyIndicationObject(id);
    else
        GameObjectManager::GetInstance()->RemoveObject(id);
}

bool IndicationSystem::KeepMarker(bool quest, uint32 target, const IndicationObjectSettings& settings, bool make,
                                  GameObjectPtr& marker)
{
    // False means just one thing: the table has an entry whose object is gone. True may still come
    // with an empty marker, if none was to be made or the creation was refused, so callers test
    // the pointer as well.
    auto& table = quest ? m_QuestMarkers : m_MarkerObjects;
    const auto entry = table.find(target);
    if (entry != table.end())
    {
        if (!GetMarkerObject(entry->second, marker))
            return false;
        // Name and folder together decide whether the marker is still the right one; if so, it is
        // kept and only moved by the caller.
        if (marker->GetName() == settings.m_wsName && marker->GetFolder() == settings.m_wsFolder)
            return true;
        // Another look: the old marker goes.
        if (quest)
            RemoveQuestMarker(target);
        else
            RemoveMarkerObject(target);
        // The removal has erased the table entry, so the iterator is dead by now. Emptying the
        // handle keeps a refused creation from handing the old marker back.
        marker = GameObjectPtr();
    }
    if (make)
        CreateMarkerObject(&marker, quest, target, settings.m_wsName, settings.m_wsFolder);
    return true;
}

void IndicationSystem::UpdateMarkerObject(uint32 target, const IndicationObjectSettings& settings)
{
    GameObjectPtr owner;
    if (GraphicHasNetworkMode(kLocationServiceMode) || !GetMarkerObject(target, owner))
        return;
    GameObjectPtr marker;
    // Sprites need no object, so nothing is created for them.
    if (!KeepMarker(false, target, settings, !settings.m_bSprite, marker))
    {
        // A marker that vanished by itself is not made again: the owner's wish for it is cleared
        // along with the table entry. Quest markers do the opposite.
        if (WString* kind = FindSetUpVariable<WString>(*owner, INDICATIONOBJECTVISUALISATION))
            kind->clear();
        RemoveMarkerObject(target);
        return;
    }
    if (!settings.m_bSprite)
    {
        if (marker)
            PlaceOnTarget(*marker, *owner, settings.m_kOffsetScale);
        return;
    }
    if (!m_pBillboardBatch)
        return;
    // Folder and name form the key, so each picture is added to the batch once and many owners
    // share its handle.
    const WString key = settings.m_wsFolder + u"\\" + settings.m_wsName;
    auto handle = m_SpriteHandles.find(key);
    if (handle == m_SpriteHandles.end())
        handle = m_SpriteHandles.emplace(key, m_pBillboardBatch->AddSprite(settings.m_wsFolder, settings.m_wsName))
                     .first;
    // The owner itself carries the sprite in its two render values, kind first and then handle;
    // RemoveMarkerObject sets both to 0.
    owner->m_uRenderData[0] = kSpriteMarkerKind;
    owner->m_uRenderData[1] = handle->second;
}

void IndicationSystem::UpdateQuestMarker(uint32 target, const IndicationObjectSettings& settings)
{
    GameObjectPtr owner;
    if (GraphicHasNetworkMode(kLocationServiceMode) || !GetMarkerObject(target, owner))
        return;
    GameObjectPtr marker;
    // A vanished marker is given up; the next frame makes a new one.
    if (!KeepMarker(true, target, settings, true, marker))
        RemoveQuestMarker(target);
    else if (marker)
        PlaceOnTarget(*marker, *owner, settings.m_kOffsetScale);
}

void IndicationSystem::CreateMarkerObject(GameObjectPtr* out, bool quest, uint32 target, const WString& name,
                                          const WString& folder)
{
    // A creation through the host takes two ids: one id left is refused like none.
    const bool hostMakes = GraphicsHost::Get()->MakesIndicationObjects();
    // Tested before the first id is taken, so a refusal leaves the list as it was.
    if (m_FreeIds.size() < (hostMakes ? 2u : 1u))
    {
        ErrorAt(kIndicationSource, __LINE__)->Debug(u"maximum number of indications reached! something wrong?");
        return;
    }
    GameObjectPtr object;
    const uint32 id = TakeFreeId();
    if (!hostMakes)
    {
        GameObjectManager::GetInstance()->CreateObject(&object, name, folder, id);
        if (object)
            GraphicsHost::Get()->ActivateIndicationObject(object, true);
    }
    else
    {
        const uint32 linked = TakeFreeId();
        GraphicsHost::Get()->CreateIndicationObject(&object, name, folder, id, linked);
        // The second id is meant for a linked object. If the result has no link, or there is no
        // result, it goes straight back.
        if (!object || !object->HasVariable<String>(LINKOBJECT))
            GiveBackId(linked);
    }
    // An id whose creation yielded nothing goes back, or failures would use up the range.
    if (!object)
    {
        GiveBackId(id);
        return;
    }
    (quest ? m_QuestMarkers : m_MarkerObjects)[target] = object->GetId();
    // The table is filled whether or not the caller wants the object; it keeps the id alone, so
    // later calls look the object up again.
    if (out)
        *out = object;
}

bool IndicationSystem::RemoveMarkerObject(uint32 target)
{
    // True means that an object marker was queued for removal. Without one the owner may carry a
    // sprite, so its render values are cleared and the answer is false.
    const auto entry = m_MarkerObjects.find(target);
    if (entry != m_MarkerObjects.end())
    {
        // Only the id moves to the queue; the object stays alive until ProcessRemovals, while its
        // target is free for a new marker at once.
        m_Removals.push_back(entry->second);
        m_MarkerObjects.erase(entry);
        return true;
    }
    GameObjectPtr owner;
    if (GetMarkerObject(target, owner))
    {
        owner->m_uRenderData[0] = 0;
        owner->m_uRenderData[1] = 0;
    }
    return false;
}

bool IndicationSystem::RemoveQuestMarker(uint32 target)
{
    const auto entry = m_QuestMarkers.find(target);
    if (entry == m_QuestMarkers.end())
        return false;
    m_Removals.push_back(entry->second);
    m_QuestMarkers.erase(entry);
    return true;
}

void IndicationSystem::ProcessRemovals()
{
    // The index advances only past markers that have to wait. After an erase the next entry sits
    // at the same index.
    for (std::size_t i = 0; i < m_Removals.size();)
    {
        const uint32 id = m_Removals[i];
        GameObjectPtr object;
        if (!GetMarkerObject(id, object))
        {
            m_Removals.erase(m_Removals.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A running effect fades out before its object goes.
        GameObject& g = *object;
        // An object without MAXTIME has no effect to wait for and goes on the first pass.
        const float* maxTime = FindSetUpVariable<float>(g, MAXTIME);
        const float* time = FindSetUpVariable<float>(g, TIME);
        const bool running = maxTime && !g.GetBoolVariable(PLAY) && g.GetBoolVariable(STARTED);
        // A particle effect gets twice its maximum time: with a MAXTIME of 3 it is kept until TIME
        // reaches 6.
        const bool fading =
            maxTime && g.GetBoolVariable(PARTICLE) && (time ? *time : 0.0f) < 2.0f * *maxTime;
        if (running || fading)
        {
            ++i;
            continue;
        }
        if (g.HasVariable<String>(LINKOBJECT))
        {
            // The child list lives in the object, so it has to be read before the object is
            // destroyed. Only a single child matches the one linked id that CreateMarkerObject
            // hands out.
            const STDvector<uint32>& children = IdListOf(g, CHILDIDLIST);
            if (children.size() == 1)
                GiveBackId(children.front());
            else
                ErrorAt(kIndicationSource, __LINE__)->Debug(u"Indication with more than 1 child detected!?");
        }
        // The local handle is let go before the destruction; the reference g and the child list
        // must not be used past this point.
        object = GameObjectPtr();
        GiveBackId(id);
        DestroyObject(id);
        m_Removals.erase(m_Removals.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void IndicationSystem::ClearIndications()
{
    DestroyDecals();
    // Destroying runs over a local copy, so the member table is already empty while objects go.
    // Quest markers and queued removals are left alone.
    const auto markers = std::move(m_MarkerObjects);
    m_MarkerObjects.clear();
    for (const auto& [target, id] : markers)
        DestroyObject(id);
    m_SecondEntries.clear();
    // This comes after the destruction because the refill does not look at m_MarkerObjects and
    // puts the ids of those markers back on the list.
    RefillFreeIds();
}

void IndicationSystem::Release()
{
    // Without the batch UpdateMarkerObject returns before it reaches the sprite part.
    m_pBillboardBatch = nullptr;
    DestroyDecals();
    // Destroys the kinds, and with them the rays that CollectLightRays gave out. The name quad is
    // kept, and CreateNameQuad finds it if Initialize runs again.
    m_kOtherKinds.clear();
    for (auto& slot : m_aSlots)
        slot.reset();
    m_NameEntries.clear();
    m_SecondEntries.clear();
    RefillFreeIds();
}

// --- name plates -------------------------------------------------------------------------

void IndicationSystem::BeginFrame()
{
    // Nothing is destroyed here: a decal without a texture counts as free for AddGroundDecal, and
    // an unused plate keeps its rendered texture for a later frame.
    for (ProjectedLayer* decal : m_kDecals)
        decal->m_bHasTexture = false;
    // Makes the first plate of the frame compute the facing matrix anew.
    m_bCameraChanged = true;
    for (auto& [id, entry] : m_NameEntries)
        entry->m_bUsed = false;
}

void IndicationSystem::CreateNameQuad()
{
    if (m_spNameQuad)
        return;
    // One unit quad serves all plates. Its corners and texture coordinates are placeholders that
    // DrawNames overwrites, while the two triangles stay. The arrays are handed to the geometry
    // data and not freed here.
    auto* positions = new NiPoint3[4]{
        {-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 1.0f}, {-0.5f, 0.0f, 1.0f}};
    auto* uv = new NiFloatPair[4]{{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    auto* triangles = new uint16[6]{0, 1, 2, 0, 2, 3};
    auto* data = new NiTriShapeData(4, positions, nullptr, nullptr, uv, 1, 0, 2, triangles);
    // The vertices are rewritten for each plate drawn, so the data is declared as changing often.
    data->SetConsistency(NiGeometryData::VOLATILE);
    m_spNameQuad = new NiTriShape(data);
    m_spNameQuad->SetName("IndicationNames");
    auto* texturing = new NiTexturingProperty();
    texturing->SetApplyMode(0);
    texturing->SetBaseMap(nullptr);
    if (NiTexturingProperty::Map* base = texturing->GetBaseMap())
    {
        base->SetClampMode(NiTexturingProperty::CLAMP_S_CLAMP_T);
        base->SetFilterMode(NiTexturingProperty::FILTER_BILERP);
    }
    m_spNameQuad->AddProperty(texturing);
    auto* depth = new NiZBufferProperty();
    // Without the depth test a name also shows through whatever stands before it, and without the
    // write it does not hide what is drawn later.
    depth->SetZBufferTest(false);
    depth->SetZBufferWrite(false);
    m_spNameQuad->AddProperty(depth);
    // The keyed black around the text is left out (alpha test "greater" against 0).
    auto* alpha = new NiAlphaProperty();
    alpha->SetFlags(0x12EC);
    m_spNameQuad->AddProperty(alpha);
    m_spNameQuad->RefreshProperties();
}

void IndicationSystem::ShowName(const NiPoint3& position, uint32 id, const NameVisualisationSettings& settings,
                                const WString& text)
{
    // An entry with the same text and a texture only gets its new position. That keeps the costly
    // rendering to names that are new, changed or failed before.
    auto found = m_NameEntries.find(id);
    if (found == m_NameEntries.end())
        found = m_NameEntries.emplace(id, std::make_unique<NameEntry>()).first;
    else if (found->second->m_wsText == text && found->second->m_spTexture)
    {
        found->second->m_kPosition = position;
        found->second->m_bUsed = true;
        return;
    }
    NameEntry& entry = *found->second;
    entry.m_kPosition = position;
    entry.m_bUsed = true;
    // The text is kept only once it shows, so that a failed render is tried again.
    if (RenderNameTexture(text, entry, settings))
        entry.m_wsText = text;
    else
        entry.m_bUsed = false;
}

bool IndicationSystem::RenderNameTexture(const WString& text, NameEntry& entry,
                                         const NameVisualisationSettings& settings)
{
    // Dropped first, so that every failure below leaves the entry without a texture, which
    // ShowName takes as a reason to try again.
    entry.m_spTexture = nullptr;
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    FontManagerImpl* fonts = FONTMANAGER();
    win32::HFONT font = fonts->GetFont(settings.m_wsFontName, static_cast<int16>(settings.m_usFontSize));
    if (!device || !font || !fonts->m_hDC)
        return false;
    D3DCAPS9 caps{};
    device->GetDeviceCaps(&caps);
    // The structure starts out zeroed, so a query that fills in nothing ends up at the limit of
    // 2048.
    const uint32 maxWidth = caps.MaxTextureWidth ? caps.MaxTextureWidth : 2048u;
    const uint32 maxHeight = caps.MaxTextureHeight ? caps.MaxTextureHeight : 2048u;
    // A glyph is at least a pixel wide: more characters than the widest texture never show.
    const std::u16string_view shown(text.data(), std::min<std::size_t>(text.size(), maxWidth));

    // 1. Measure.
    win32::HGDIOBJ previous = win32::SelectObject(fonts->m_hDC, font);
    win32::RECT bounds{0, 0, 0, 0};
    // With DT_CALCRECT the call only computes the rectangle and draws nothing.
    win32::DrawTextW(fonts->m_hDC, shown, &bounds, win32::DT_CALCRECT | win32::DT_NOCLIP);
    // The device context is shared through the font manager, so its former font is put back.
    win32::SelectObject(fonts->m_hDC, previous);
    const uint32 w = static_cast<uint32>(std::max(0, bounds.right - bounds.left));
    const uint32 h = static_cast<uint32>(std::max(0, bounds.bottom - bounds.top));
    // Text of 100 x 18 pixels gets a texture of 128 x 32; text beyond the device limit gets the
    // largest texture and is cut off there.
    const uint32 width = std::min(NextPowerOfTwo(w), maxWidth);
    const uint32 height = std::min(NextPowerOfTwo(h), maxHeight);
    // Text that measures nothing has no texture to create, so the entry stays unshown.
    if (width == 0 || height == 0)
        return false;

    // 2. The text on black, drawn through the surface's device context.
    IDirect3DTexture9* created = nullptr;
    // The format has no alpha because Direct3D 9 gives out a device context only for such
    // surfaces; the transparency is added in step 3.
    if (device->CreateTexture(width, height, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &created, nullptr) != D3D_OK ||
        !created)
        return false;
    d3d9::UniquePtr<IDirect3DTexture9> plain(created);
    IDirect3DSurface9* level = nullptr;
    if (plain->GetSurfaceLevel(0, &level) != D3D_OK || !level)
        return false;
    d3d9::UniquePtr<IDirect3DSurface9> surface(level);
    // Rows lie Pitch bytes apart, which may be more than width times four, so each row is filled
    // from its own start.
    D3DLOCKED_RECT locked{};
    if (surface->LockRect(&locked, nullptr, 0) != D3D_OK)
        return false;
    // Cleared first: the text is drawn with a transparent background.
    for (uint32 y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<uint32*>(static_cast<uint8*>(locked.pBits) + std::size_t(y) * locked.Pitch),
                    width, 0xFF000000u);
    // Has to come before GetDC, which fails on a locked surface.
    surface->UnlockRect();
    win32::HDC dc = nullptr;
    if (surface->GetDC(&dc) != D3D_OK || !dc)
        return false;
    win32::SetTextColor(dc, ColourOf(settings.m_kTextColour));
    win32::SetBkColor(dc, ColourOf(settings.m_kBackgroundColour));
    win32::SetBkMode(dc, win32::TRANSPARENT);
    win32::HGDIOBJ old = win32::SelectObject(dc, font);
    win32::RECT area{0, 0, static_cast<int32>(width) - 1, static_cast<int32>(height) - 1};
    win32::DrawTextW(dc, shown, &area, win32::DT_NOCLIP);
    // The font belongs to the font manager, so it is taken out of the context before that is
    // released.
    win32::SelectObject(dc, old);
    // Until this call the surface is tied to the context and the conversion below could not lock
    // it.
    surface->ReleaseDC(dc);

    // 3. Black keyed to transparency (the plain texture's alpha reads as opaque).
    d3d9::UniquePtr<IDirect3DTexture9> keyed(TextureUtil::ConvertD3DTexture(false, plain.get(), false, 0xFF000000u));
    // If the conversion yields nothing, the plain texture is used, and the name shows on an opaque
    // black field.
    d3d9::UniquePtr<IDirect3DTexture9>& chosen = keyed ? keyed : plain;

    // 4. The plate's size and extents, of what the texture holds.
    const uint32 textWidth = std::min(w, width);
    const uint32 textHeight = std::min(h, height);
    entry.m_fWidth = static_cast<float>(textWidth) * settings.m_fScale;
    entry.m_fHeight = static_cast<float>(textHeight) * settings.m_fScale;
    entry.m_fExtentU = static_cast<float>(textWidth) / static_cast<float>(width);
    entry.m_fExtentV = static_cast<float>(textHeight) / static_cast<float>(height);
    // Ownership leaves the smart pointer here, which is why a failed wrap has to release the
    // texture by hand.
    IDirect3DTexture9* handed = chosen.release();
    NiRefPtr<NiDX9Direct3DTexture> wrapper = renderer->WrapD3DTexture(handed);
    if (!wrapper)
    {
        handed->Release();
        return false;
    }
    entry.m_spTexture = wrapper.Get();
    // Counts finished renders only; failed tries and reused textures do not add to it.
    ++m_uNameRenders;
    return true;
}

float IndicationSystem::FacingAngle(const NiPoint3& direction)
{
    // Gives the angle from the x axis, in the ground plane, of the direction back towards the
    // viewer, between 0 and 2 pi. A view along (-1, 0, 0) gives 0, and one along (0, 1, 0) gives
    // 3/2 pi.
    const float ex = -direction.x;
    const float ey = -direction.y;
    const float length = std::sqrt(ex * ex + ey * ey);
    // A view straight up or down has no heading and would divide by zero; it gets a fixed quarter
    // turn.
    if (length <= 1e-6f)
        return std::acos(0.0f);
    // Rounding can push the quotient just past 1, where acos yields no number. Since acos covers
    // only half a circle, the sign of ey picks the other half.
    const float angle = std::acos(std::clamp(ex / length, -1.0f, 1.0f));
    return ey / length >= 0.0f ? angle : 2.0f * static_cast<float>(M_PI) - angle;
}

void IndicationSystem::DrawNames(NiCamera* camera)
{
    drawsteps::Note("indication names");
    if (!camera || !m_spNameQuad)
        return;
    // All plates share this one geometry, so each has to be written, marked as changed and culled
    // before the next overwrites it.
    auto* data = static_cast<NiTriShapeData*>(m_spNameQuad->GetModelData());
    auto* texturing = static_cast<NiTexturingProperty*>(m_spNameQuad->GetProperty(NiProperty::TEXTURING));
    for (auto& [id, entry] : m_NameEntries)
    {
        if (!entry->m_bUsed || !entry->m_spTexture)
            continue;
        if (texturing)
        {
            texturing->SetBaseMap(entry->m_spTexture);
            // The modes are set again after each change of the base map rather than relied on to
            // survive it.
            texturing->GetBaseMap()->SetClampMode(NiTexturingProperty::CLAMP_S_CLAMP_T);
            texturing->GetBaseMap()->SetFilterMode(NiTexturingProperty::FILTER_BILERP);
        }
        const float half = entry->m_fWidth / 2.0f;
        const float h = entry->m_fHeight;
        // The plate lies in the y-z plane before it is turned, centred on y, with its lower edge
        // at the entry's position.
        const NiPoint3 corners[4] = {{0.0f, -half, 0.0f}, {0.0f, half, 0.0f}, {0.0f, half, h}, {0.0f, -half, h}};
        // The coordinates end at the extents, not at 1, so only the part of the texture that holds
        // text is stretched over the plate.
        const NiFloatPair uv[4] = {{0.0f, entry->m_fExtentV},
                                   {entry->m_fExtentU, entry->m_fExtentV},
                                   {entry->m_fExtentU, 0.0f},
                                   {0.0f, 0.0f}};
        // Once per frame: the plates all turn alike.
        if (m_bCameraChanged)
        {
            const float angle = -FacingAngle(camera->GetWorldDirection());
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            m_kFacing = NiRotMatrix(c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f);
            m_bCameraChanged = false;
        }
        for (int i = 0; i < 4; ++i)
        {
            data->GetVertices()[i] = m_kFacing * corners[i] + entry->m_kPosition;
            data->GetTextures()[i] = uv[i];
        }
        data->SetBound(NiBoundSphere(entry->m_kPosition, std::sqrt(half * half * 4.0f + h * h) / 2.0f));
        // The arrays were written directly, so the data must be told that positions and texture
        // coordinates differ.
        data->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::TEXTURE_MASK);
        m_spNameQuad->Update(0.0f);
        m_spNameQuad->RefreshProperties();
        m_spNameQuad->Cull(*camera);
    }
}

// --- ground markers ----------------------------------------------------------------------

void IndicationSystem::AddGroundDecal(const NiPoint3& position, const WString& texture, float size, float alpha)
{
    // Written as a negation so that NaN is refused along with zero and negative sizes; the size is
    // a divisor below.
    if (!(size > 0.0f))
        return;
    GraphicData* graphics = GRAPHICDATA();
    GraphicDataEntry* entry = graphics->FindTexture(m_wsObjectFolder, texture);
    if (!entry)
        return;
    // A texture known but not yet loaded is loaded on first use, and the entry is looked up again
    // afterwards instead of trusting the old pointer.
    if (!entry->m_Texture && graphics->LoadResource(m_wsObjectFolder, texture, true))
        entry = graphics->FindTexture(m_wsObjectFolder, texture);
    NiTexture* map = entry ? entry->m_Texture.Get() : nullptr;
    if (!map)
        return;

    ProjectedLayer* decal = nullptr;
    // Takes the first decal that is free since BeginFrame. A new one is made only if all are
    // claimed, so the pool grows to the largest number used in a frame.
    for (ProjectedLayer* candidate : m_kDecals)
        if (!candidate->m_bHasTexture)
        {
            decal = candidate;
            break;
        }
    if (!decal)
    {
        m_kDecals.push_back(new ProjectedLayer(kDecalTriangles));
        decal = m_kDecals.back();
    }
    decal->m_kCentre = position;
    // The size is a radius: at size 4 the scale is 0.125 per unit, so the texture spans the full
    // width of 8 exactly once.
    decal->m_fTextureScaleU = 0.5f / size;
    decal->m_fTextureScaleV = 0.5f / size;
    decal->m_fRadius = size;
    decal->SetAlpha(alpha);
    decal->SetTexture(map);
    decal->SetSceneRoot(m_spDecalSceneRoot);
    decal->UpdateCamera();
}

void IndicationSystem::DrawDecals(NiCamera* camera)
{
    drawsteps::Note("indication decals");
    for (ProjectedLayer* decal : m_kDecals)
    {
        // Decals that were not claimed since BeginFrame stay in the pool but are not drawn.
        if (!decal->m_bHasTexture)
            continue;
        // A new marker has no geometry yet to tell whether the camera sees it.
        if (!decal->m_bChunksAllocated)
            decal->Rebuild();
        decal->Draw(camera);
    }
}

void IndicationSystem::DestroyDecals()
{
    m_kDecals.clear();
}

void IndicationSystem::SetDecalSceneRoot(NiAVObject* root)
{
    // The root is kept for decals that AddGroundDecal sets up later; those already in the pool are
    // told at once.
    m_spDecalSceneRoot = root;
    for (ProjectedLayer* decal : m_kDecals)
        decal->SetSceneRoot(root);
}
