#pragma once
// A game object's picture in the scene: the engine scene graph built from its graphic
// resource, its placement and look, texture slots and layers, attachments that may hide
// parts of it, overlays, and the compact key of its render state. The concrete classes
// build the scene graph per kind of resource; the graphics system keeps every object in
// a pool slot and destroys it through its virtual destructor.
#include <array>

#include "base/graphics/GraphicObjectTypes.h"
#include "base/utils/Types.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRotMatrix.h"

class GraphicDataEntry;
class NiAVObject;
class NiCamera;
class NiCharacterAnimator;
class NiGeometry;
class NiMaterialProperty;
class NiAlphaProperty;
class NiNode;
class NiRenderer;
class NiTexture;
class NiWireframeProperty;
class PathEnginePath;
class PickingTarget;

class GraphicObject : public NiRefObject
{
public:
    // Kinds of the graphic data behind the object: 1 to 4 images, 5 scene, 6 actor.
    enum Kind : int32
    {
        kKindNone = 0,
        kKindBmp = 1,
        kKindDds = 4,
        kKindScene = 5,
        kKindActor = 6,
        kKindAnimation = 7,
        kKindTree = 8,
    };

    // State flags (m_uiFlags).
    static constexpr uint32 kFlagLoaded = 0x1;
    static constexpr uint32 kFlagBatched = 0x2;
    static constexpr uint32 kFlagPrepack = 0x4;
    static constexpr uint32 kFlagCopy = 0x8;
    static constexpr uint32 kFlagShadow = 0x20;
    static constexpr uint32 kFlagNormalMaps = 0x40;
    static constexpr uint32 kFlagSecondOption = 0x80;
    static constexpr uint32 kFlagDrawnNormal = 0x100;
    static constexpr uint32 kFlagDrawnPreviousNormal = 0x200;
    static constexpr uint32 kFlagPreparingPass = 0x400;
    static constexpr uint32 kFlagDrawnInPass = 0x800;
    static constexpr uint32 kFlagFrameMark = 0x1000;
    static constexpr uint32 kFlagWireframe = 0x2000;
    static constexpr uint32 kFlagPolygonMarker = 0x4000;
    static constexpr uint32 kFlagBoundingVolumes = 0x8000;
    static constexpr uint32 kFlagPathLine = 0x10000;
    static constexpr uint32 kFlagAxes = 0x20000;
    static constexpr uint32 kFlagHideByDistance = 0x40000;
    static constexpr uint32 kFlagActor = 0x80000;
    static constexpr uint32 kFlagPlay = 0x100000;
    static constexpr uint32 kFlagLooping = 0x200000;
    static constexpr uint32 kFlagJamb = 0x400000;
    static constexpr uint32 kFlagFence = 0x800000;
    static constexpr uint32 kFlagParticle = 0x1000000;
    static constexpr uint32 kFlagOutdoor = 0x2000000;
    static constexpr uint32 kFlagInBatch = 0x4000000;
    static constexpr uint32 kFlagTransparent = 0x8000000;
    static constexpr uint32 kFlagShaderDirty = 0x20000000;
    static constexpr uint32 kFlagNoLodMesh = 0x40000000;
    static constexpr uint32 kFlagFlightPath = 0x80000000;
    // Change bits (m_uiChangeFlags).
    static constexpr uint32 kChangePlacement = 0x1;
    static constexpr uint32 kChangeDimension = 0x2;
    static constexpr uint32 kChangeFrontRotation = 0x4;
    static constexpr uint32 kChangeBackRotation = 0x8;
    static constexpr uint32 kChangeTime = 0x10;
    static constexpr uint32 kChangeLooping = 0x20;
    static constexpr uint32 kChangeDistances = 0x40;
    static constexpr uint32 kChangeDecay = 0x80;
    static constexpr uint32 kChangePassTime = 0x100;
    static constexpr uint32 kChangeUpdated = 0x200;
    static constexpr uint32 kChangeAttachedPlacement = 0x400;
    static constexpr uint32 kChangePush = 0x800;
    static constexpr uint32 kChangeSlot0 = 0x1000;
    static constexpr uint32 kChangeSlot1 = 0x2000;
    static constexpr uint32 kChangeSlot2 = 0x4000;
    static constexpr uint32 kChangeOpacity = 0x8000;
    static constexpr uint32 kChangeEffects = 0x10000;
    static constexpr uint32 kChangeProperties = 0x20000;
    static constexpr uint32 kChangeSlot3 = 0x40000;
    // The change bit of each texture slot, in slot order.
    static constexpr std::array<uint32, 4> kSlotChangeBits{kChangeSlot0, kChangeSlot1, kChangeSlot2, kChangeSlot3};
    // Parts of the render key to rebuild (RebuildRenderKey).
    static constexpr uint32 kKeyTextures = 0x1;
    static constexpr uint32 kKeyColors = 0x2;

    // m_afDistances by position.
    enum Distance : int32
    {
        kDistanceRange = 0,
        kDistanceDetail = 1,
        kDistanceHide = 2,
        kDistanceFourth = 3,
        kDistanceFifth = 4,
        kDistanceCount = 5,
    };

    GraphicObject(const WString& folder, const WString& name);
    // Runs the base Unload, whatever a derived class replaced.
    ~GraphicObject() override;
    GraphicObject(const GraphicObject&) = delete;
    GraphicObject& operator=(const GraphicObject&) = delete;

    // ---- Life cycle, update and drawing ----------------------------------------------
    // Loads the graphic resource and builds the scene graph; false when already loaded or
    // nothing could be built (the object is then unloaded).
    bool Load(const WString& normalMapName);
    virtual bool Unload();
    // time in seconds; a negative time keeps the stored one. The camera may be null.
    virtual void Update(float time, NiCamera* camera);
    // Animated objects run their animation to time; the others have none.
    virtual void AdvanceAnimation(float /*time*/) {}
    virtual void Draw(NiCamera* camera);
    virtual bool IsBeyondHideDistance() const;
    virtual void DrawForPicking(NiCamera* camera, PickingTarget* pickTarget, const NiColorA& colour);
    // Builds m_spRoot from the entry; false for a null entry or one without usable data.
    virtual bool Build(GraphicDataEntry* entry, const WString& normalMapName) = 0;
    virtual int32 ChooseShader(const WString& name, const WString& folder, const WString& hint, NiAVObject* node);
    virtual NiAVObject* GetRoot(int32 level) const;
    // Appends the drawable geometry below the root to m_kGeometry (not emptied first).
    virtual void CollectGeometry();
    // Skeleton levels of detail, limbs shown from the object's own model and the actor
    // manager: only animated objects have them; the others answer 0, false or null.
    virtual int32 GetBoneLodLevel() const { return 0; }
    virtual int32 GetBoneLodCount() const { return 0; }
    virtual bool AttachByReference(uint32 /*key*/, const String& /*partName*/, const WString& /*name*/,
                                   const WString& /*folder*/, const STDvector<int32>& /*hideGroups*/)
    {
        return false;
    }
    virtual bool ForceDetach(uint32 /*key*/) { return false; }
    virtual NiCharacterAnimator* GetActorManager() const { return nullptr; }

    // qsort comparators over 16-byte list entries whose first member points to an object.
    static int CompareByDistance(const void* a, const void* b);
    static int CompareByEntryThenDistance(const void* a, const void* b);
    static void InheritChangeFlags(const GraphicObject& parent, GraphicObject& child);

    // Rebuilds the parts of m_kRenderKey in parts (kKeyTextures, kKeyColors), then the hash.
    void RebuildRenderKey(uint32 parts, bool lookupEntry);

    // ---- Setters of the graphics system -----------------------------------------------
    int32 GetKind() const { return m_iKind; }
    bool IsLoaded() const { return (m_uiFlags & kFlagLoaded) != 0; }
    void SetBatched(bool batched);
    // noPush: the placement changes without being pushed to attached objects.
    void SetPosition(const NiPoint3& position, bool noPush);
    void SetPivotRotation(const NiPoint3& rotation);
    void SetAngles(const NiPoint3& angles);
    void SetRotationMatrix(const NiRotMatrix& rotation);
    void SetDimension(const NiPoint3& dimension);
    void SetScale(float scale);
    void SetDistance(int32 index, float value);
    void SetLooping(bool looping);
    void SetOptionFlags(bool normalMaps, bool secondOption);
    // The previous normal-pass mark moves to 0x200.
    void SetDrawnInNormalPass(bool drawn);
    // While a mirror or shadow pass is prepared its own mark counts, else the normal one.
    bool IsDrawnInPass() const;

    // ---- Texture slots, layers and the texture-based shader choice ------------------
    // The registry's texture, loaded for this object when nobody holds it; not counted.
    NiTexture* UseTexture(const WString& name, const WString& folder);
    // Releases one load UseTexture made for exactly this pair.
    void ReleaseTexture(const WString& name, const WString& folder);
    void SetTextureSlot(int32 slot, const WString& name, const WString& folder, uint32 attachmentKey,
                        bool lookupEntry, int32 selection);
    // target null: the whole object.
    void ApplyTextureSlot(int32 slot, TextureSlotBlock& block, NiAVObject* target);
    NiRefPtr<NiTexture> FindBaseTexture(NiAVObject* node);
    void SetTextureOnGeometry(NiTexture* texture, bool asShaderMap, int32 uvSet, int32 mapIndex);
    bool SetShadowTexture(NiTexture* texture);
    void AddTextureLayer(uint32 id, const WString& name, const WString& folder, int32 mapIndex, int32 uvSet,
                         NiAVObject* node);
    bool RemoveTextureLayer(uint32 id, NiAVObject* node);
    bool HasTextureLayer(uint32 id) const;
    // The smallest layer id not listed, 0 when all are.
    uint32 FirstTextureLayerNotIn(const STDvector<uint32>& ids) const;
    int32 ChooseShaderFromTextures(const WString& normalMapName, const WString& folder);
    // Lays the texture chosen by the part `key` (selection -1: the node's own, below -1: leave
    // the node's look alone) on the node of that name, on the next update, and marks the node
    // as the part's for picking; false when the model has no such node.
    bool PaintNode(uint32 key, const String& nodeName, const WString& name, const WString& folder, int32 selection);
    // The folder of the model shown (its cast's), where the paints of its nodes lie.
    const WString& GetModelFolder() const { return m_kSource.m_wsFolder.empty() ? m_wsFolder : m_kSource.m_wsFolder; }
    void LayNodePaint(NodePaint& paint);
    // Parts no longer listed give their node its own texture back at once.
    void ForgetNodePaintsNotIn(const STDvector<uint32>& keys);

    // ---- Attachments and visibility groups --------------------------------------------
    bool AttachModel(const WString& normalMapName, const WString& name, uint32 key, const WString& folder,
                     const String& nodeName, const STDvector<int32>& hideGroups);
    bool DetachAttachment(uint32 key);
    uint32 FirstAttachmentNotIn(const STDvector<uint32>& ids) const;
    void DetachAllAttachments();
    void ReattachAllAttachments();
    void RebuildGroups();
    bool AttachClone(NiNode* clone, const String& nodeName);
    bool AttachNodeUnder(const String& parentName, NiAVObject* node);
    // Failed attachment loads of the run (reported once per hundred).
    static uint32 GetAttachFailureCount();

    // ---- Render state: shaders, opacity, blended parts ---------------------------------
    void CollectAlphaStates();
    void SetOpacity(float opacity);
    // 0 shows every part no group hides; 1 also hides the parts blended at load.
    uint32 SetBlendedPartsMode(int32 mode);
    void SetColor(int32 index, const NiColorA& colour);
    void SwitchShaderDetail(bool reduced);
    // The own geometry and every attachment to the variant of its base shader (null: back to
    // the base shaders); one without that variant keeps what it has.
    void ApplyShaderVariant(int32 (*variant)(int32));
    bool RestoreShaders();
    bool ReleaseRendererBuffers();

    // ---- Debug overlays ------------------------------------------------------------
    void SetWireframe(bool on);
    void SetPolygonMarker(bool on, const IPolygonPoints* polygon);
    void SetBoundingVolumes(bool on);
    void MakeBoundingVolumes();
    void ReleaseBoundingVolumes();
    void SetAxes(bool on);
    void SetPathLine(bool on);
    void RefreshPathLine();
    void UpdateOverlays(float time);
    void DrawOverlays(NiCamera* camera);
    static void MakePolygonMarker(NiRefPtr<NiNode>& marker, const IPolygonPoints& polygon);

    // ---- Fields --------------------------------------------------------------------
    struct AlphaState
    {
        NiAlphaProperty* m_pProperty = nullptr;
        uint8 m_bBlend = 0;
        uint8 m_bTest = 0;
        uint8 m_bNoSort = 0;
    };
    struct BlendedGeometry
    {
        NiGeometry* m_pGeometry = nullptr;
        uint8 m_bWasBlended = 0;
    };

    uint32 m_uiChangeFlags = 0;
    int32 m_iWord1 = 1;
    uint32 m_uiRenderKeyHash = 0;
    RenderStateKey m_kRenderKey;
    uint16 m_usWord2 = 0;
    WString m_wsFolder;
    WString m_wsName;
    int32 m_iKind = kKindNone;
    int32 m_iEntryId = -1;
    NiRefPtr<NiAVObject> m_spRoot;
    NiRefPtr<NiAVObject> m_spSecondRoot;
    uint32 m_ulObjectId = 0;
    uint32 m_uiFlags = kFlagOutdoor;
    float m_fViewDistance = 0.0f;
    float m_fTextureWeight = 0.0f;
    // Companions holding one geometry each that take the "Shadow" shader; set by nobody here.
    NiGeometry* m_pShadowA = nullptr;
    NiGeometry* m_pShadowB = nullptr;
    NiRefPtr<NiRefObject> m_spExtra;
    uint8 m_ucByte = 8;
    float m_fScale = 1.0f;
    NiPoint3 m_kPosition;
    NiPoint3 m_kPivotRotation;
    NiPoint3 m_kAngles;
    NiPoint3 m_kBendHeadRotation;
    NiPoint3 m_kBendSpineRotation;
    NiRotMatrix m_kRotation;
    NiPoint3 m_kDimension;
    NiRefPtr<NiWireframeProperty> m_spWireframe;
    NiRefPtr<NiNode> m_spPolygonMarker;
    NiRefPtr<NiNode> m_spBoundingBox;
    NiRefPtr<NiNode> m_spBoundingSphere;
    NiRefPtr<NiNode> m_spPathLine;
    NiRefPtr<NiNode> m_spAxes;
    // The path whose route the path line shows; not owned.
    PathEnginePath* m_pPathSource = nullptr;
    STDvector<NiAVObject*> m_kLodNodes;
    int32 m_iLodLevel = -1;
    int32 m_iWord3 = 0;
    std::array<float, kDistanceCount> m_afDistances{-1.0e9f, 1000.0f, 10000.0f, 1.0e9f, 1.0e9f};
    uint16 m_usNumLayer = 0;
    float m_fTime = 0.0f;
    float m_fTimeScale = 1.0f;
    std::array<int32, 3> m_aiDerived{};
    float m_fDecay = 0.0f;
    float m_fDehydration = 0.0f;
    float m_fPassTime = 0.5f;
    float m_fSnowCoverage = 0.0f;
    float m_fSnowConst = 0.0f;
    float m_fGlossiness = 1.0f;
    float m_fFurLength = 0.2f;
    float m_fFurBrightness = 0.0f;
    float m_fFurMinDistance = 100.0f;
    float m_fFurMaxDistance = 1.0e9f;
    int32 m_iShader = 0;
    int32 m_iAppliedShader = 0;
    STDvector<NiMaterialProperty*> m_kMaterials;
    STDvector<AlphaState> m_kAlphaStates;
    uint8 m_bAnyBlended = 0;
    STDvector<BlendedGeometry> m_kBlendedGeometry;
    float m_fOpacity = 1.0f;
    TextureSlotBlock m_kTextureSlots;
    STDvector<TextureName> m_kLoadedTextures;
    TextureLayerMap m_kTextureLayers;
    std::array<int32, 9> m_aiIndications{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    VisibilityGroupMap m_kGroups;
    AttachmentMap m_kAttachments;
    uint8 m_bAttachmentTexturesDirty = 0;
    NodePaintMap m_kNodePaints;
    std::array<NiColorA, 5> m_akColors{};
    uint8 m_bRotationIsMatrix = 0;
    STDvector<NiGeometry*> m_kGeometry;
    uint8 m_bNotYetDrawn = 1;

protected:
    // Refreshes the root's properties and effects when marked changed, and clears the marks.
    void RefreshChangedStates();
    void SetFlag(uint32 flag, bool on);
    // Shared by the destructor and Unload: the base release, never a replaced one.
    bool UnloadBase();

private:
    // The resource the object was built from: its own, or the placeholder when it has no
    // entry (its own name and folder stay). Released on unload only when this object's
    // load succeeded.
    TextureName m_kSource;
    bool m_bHoldsSource = false;
};

// Free helpers of graphic objects.
// The registry has a texture entry of that name in that folder.
bool TextureResourceExists(const WString& name, const WString& folder);
// Built-in texture 1 into shader maps 2 and 3 below the node; with resetNormalMap also
// built-in texture 4 into shader map 0.
bool ResetShaderMaps(NiAVObject* node, bool resetNormalMap);
// The visible geometry of a model resource, appended to out; false when there is none.
bool CollectResourceGeometry(const WString& folder, const WString& name, STDvector<NiGeometry*>& out);
// Every geometry whose app-culled flag is clear, depth first (nodes are descended whatever
// their flag); particle systems only when asked.
void CollectVisibleGeometry(NiAVObject* node, STDvector<NiGeometry*>& out, bool withParticles);
// Widens low and high to every model-space vertex of the geometry.
void GrowModelBounds(const STDvector<NiGeometry*>& geometry, NiPoint3& low, NiPoint3& high);
// The main texture of the entry's model (the base map of its "hd" node, else of the first
// visible geometry with one): its file name without folder and extension, lower-cased;
// empty without entry or texture.
WString EntryBaseTextureStem(const WString& folder, const WString& name);
// A hide counter of the group (when the object has it) raised or lowered by one, lowering
// stopping at 0; the group's geometry is hidden while its counter is not 0.
void RaiseGroupCount(VisibilityGroupMap& groups, int32 number);
void LowerGroupCount(VisibilityGroupMap& groups, int32 number);
// Re-points a geometry's skin to the same-named bones of another scene graph.
bool RebindSkin(NiGeometry* geometry, NiAVObject* skeleton);
// The recursive draw of the colour-picking pass.
void DrawPickGeometry(NiRenderer* renderer, NiAVObject* object, PickingTarget* pickTarget, const NiColorA& colour);
