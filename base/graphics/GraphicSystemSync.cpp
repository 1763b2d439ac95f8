// GraphicSystemImpl: scene objects following their game objects' variables.
#include <cmath>

#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicObjectKFM.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicVariables.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/ModelGraphicObject.h"
#include "base/graphics/NodeSearch.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiAVObject.h"

namespace
{
// Touches only the bits in the mask and raises no change bit.
void SetSyncFlag(GraphicObject& object, uint32 flag, bool on)
{
    if (on)
        object.m_uiFlags |= flag;
    else
        object.m_uiFlags &= ~flag;
}

// A float variable into a field when present, with change bits when it differs.
void SyncFloat(GameObject& gameObject, HashKey key, float& field, GraphicObject& object, uint32 changeBits)
{
    // A missing variable leaves the field at its last value. With changeBits 0 the value is copied
    // without announcing a change.
    const float* value = FindSetUpVariable<float>(gameObject, key);
    if (!value || *value == field)
        return;
    field = *value;
    object.m_uiChangeFlags |= changeBits;
}

// The snow of a terrain cell; 0 for a cell outside the grid.
float CellSnow(int32 cell)
{
    if (!TerrainImpl::Exists())
        return 0.0f;
    const auto& cells = TerrainImpl::Instance()->m_kGroundGrid.Surfaces().GetCells();
    // A negative index reads cell 0, and the clamp must precede the cast, which would turn it into
    // a huge number. With 100 cells, -1 reads cell 0 and 100 gives 0.0.
    if (cell < 0)
        cell = 0;
    if (static_cast<std::size_t>(cell) >= cells.size())
        return 0.0f;
    return cells[static_cast<std::size_t>(cell)].m_fSnow;
}

// A bend applies while active and the object shows a level of detail up to maxLevel;
// otherwise its bone list is emptied.
void SyncBend(GameObject& g, HashKey rotationKey, HashKey activeKey, HashKey bonesKey, int32 level, int32 maxLevel,
              NiPoint3& rotation, STDvector<String>& bones)
{
    const NiPoint3* value = FindSetUpVariable<NiPoint3>(g, rotationKey);
    // Without a rotation variable neither the rotation nor the bone list is touched.
    if (!value)
        return;
    const bool* active = FindSetUpVariable<bool>(g, activeKey);
    const STDvector<String>* names = FindSetUpVariable<STDvector<String>>(g, bonesKey);
    // With maxLevel 0, an object at level 1 loses its bones. The rotation keeps its last value
    // then, which has no bone left to act on.
    if (active && *active && level <= maxLevel)
    {
        rotation = *value;
        bones = names ? *names : STDvector<String>();
    }
    else
        bones.clear();
}

// The requested, layered and scaled animation of an actor; requests are consumed.
void SyncActorAnimation(GraphicObjectKFM& actor, GameObject& g, float now)
{
    bool* direct = FindSetUpVariable<bool>(g, SETANIMDIRECT);
    bool* force = FindSetUpVariable<bool>(g, FORCEANIMUPDATE);
    // Both request flags are read here before they are reset below. They are reset even when the
    // object has no ANIMATION, so an old request cannot apply to a later animation.
    if (const AnimCode* code = FindSetUpVariable<AnimCode>(g, ANIMATION))
        actor.SetAnimation(*code, direct && *direct, &now, force && *force);
    if (direct)
        *direct = false;
    if (force)
        *force = false;

    const STDvector<uint32>* layers = FindSetUpVariable<STDvector<uint32>>(g, LAYERANIMTYPELIST);
    const STDvector<float>* weights = FindSetUpVariable<STDvector<float>>(g, LAYERANIMWEIGHTLIST);
    // Types and weights belong together; with one list missing the actor's layers stay as they
    // were.
    if (layers && weights)
        actor.SetLayeredAnimations(*layers, *weights);

    bool* scaleChanged = FindSetUpVariable<bool>(g, BONESCALECHANGED);
    // The actor can ask for its scales too, through its dirty mark, without any change on the game
    // object's side.
    if ((scaleChanged && *scaleChanged) || actor.m_bBoneScalesDirty)
    {
        const STDvector<String>* names = FindSetUpVariable<STDvector<String>>(g, BONENAMELIST);
        const STDvector<float>* scales = FindSetUpVariable<STDvector<float>>(g, BONESCALELIST);
        // A missing list is handed over as an empty one.
        actor.SetBoneScales(names ? *names : STDvector<String>(), scales ? *scales : STDvector<float>());
        if (scaleChanged)
            *scaleChanged = false;
    }

    const int32* maxLevel = FindSetUpVariable<int32, VAR_INT>(g, MAXBENDINGLOD);
    // A missing or negative limit counts as 0, so bending then ends above level 0.
    const int32 m = maxLevel && *maxLevel >= 0 ? *maxLevel : 0;
    // SyncBend edits a copy, and the result goes back through the setter. Without a rotation
    // variable the list returns unchanged.
    STDvector<String> bones = actor.m_BendSpineBones;
    SyncBend(g, BENDSPINEROTATION, BENDSPINEACTIVE, BENDSPINE, actor.m_iLodLevel, m, actor.m_kBendSpineRotation, bones);
    actor.SetBendSpineBones(bones);
    bones = actor.m_BendHeadBones;
    SyncBend(g, BENDHEADROTATION, BENDHEADACTIVE, BENDHEAD, actor.m_iLodLevel, m, actor.m_kBendHeadRotation, bones);
    actor.SetBendHeadBones(bones);
}
} // namespace

float GraphicSystemImpl::GetGameTime()
{
    // Ticks turned into seconds. SyncGraphicObject reads the clock once, so the animation request,
    // the update and the overlays share one moment.
    return static_cast<float>(AITIME()->GetCount()) * GraphicSecondsPerTick();
}

void GraphicSystemImpl::SyncGraphicObject(GraphicObject* object, GraphicObject* parent, GameObject* gameObject,
                                          NiCamera* camera, bool force)
{
    if (!object || !gameObject)
        return;
    GameObject& g = *gameObject;
    const float now = GetGameTime();
    SyncLimbs(object, gameObject);

    // The mark keeps placement and looks from being copied again while it is set. ShowReached
    // passes parentDrawn as force, so an object under a drawn parent is synced again and follows
    // the parent's latest placement.
    if (force || !(object->m_uiFlags & GraphicObject::kFlagFrameMark))
    {
        object->m_uiFlags |= GraphicObject::kFlagFrameMark;
        SyncPlacement(*object, parent, g);
        SyncLooks(*object, g);
        if (auto* actor = object->m_iKind == GraphicObject::kKindActor ? dynamic_cast<GraphicObjectKFM*>(object) : nullptr)
            SyncActorAnimation(*actor, g, now);
    }

    // The animation time: TIME less its latency; a playing object without time runs on the clock.
    // So does an actor without a time of its own (none, or a negative one): its clips play at the
    // time its actor manager advances to, where they would hold their first pose.
    const float* ownTime = FindSetUpVariable<float>(g, TIME);
    float time = ownTime ? *ownTime : 0.0f;
    // The latency is taken off only once the time has reached it: time 5 with latency 2 gives 3,
    // while time 1 stays 1.
    if (const float* latency = FindSetUpVariable<float>(g, LATENCY); latency && time >= *latency)
        time -= *latency;
    const bool actor = object->m_iKind == GraphicObject::kKindActor;
    if (((object->m_uiFlags & GraphicObject::kFlagPlay) || actor) && time < 0.0f)
        time = now;
    // A missing TIME was read as 0 above, which the test for negative values does not catch, so it
    // needs a test of its own.
    if (actor && !ownTime)
        time = now;
    // Runs after the sync, so that the update finds the change bits raised above.
    object->Update(time, camera);
    object->UpdateOverlays(now);
}

void GraphicSystemImpl::SyncPlacement(GraphicObject& object, GraphicObject* parent, GameObject& g)
{
    // References into the game object: for an attached object the place worked out below is
    // written back to its variables, while a free object is placed from them.
    NiPoint3& translation = g.GetVariable<NiPoint3>(TRANSLATION);
    NiPoint3& rotation = g.GetVariable<NiPoint3>(ROTATION);
    if (!parent)
    {
        object.SetAngles(rotation);
        if (!(translation == object.m_kPosition))
        {
            object.m_kPosition = translation;
            object.m_uiChangeFlags |= GraphicObject::kChangePlacement | GraphicObject::kChangePush;
        }
        return;
    }

    if (const String* nodeName = FindSetUpVariable<String>(g, PARENTNODENAME))
    {
        String name = *nodeName;
        // A variation that is not empty replaces the node name, also as the default for the mount
        // below.
        if (const String* variation = FindSetUpVariable<String>(g, PARENTNODENAMEVARIATION); variation && !variation->empty())
            name = *variation;
        NiAVObject* anchor = FindNodeByDataName(parent->m_spRoot, name.c_str());
        // When the parent has no such node, the object keeps its place and rotation, but its
        // bounds and change bits are still brought up to date.
        if (anchor)
        {
            translation = anchor->GetWorldTranslate();
            const String* mountName = FindSetUpVariable<String>(g, MOUNTNODENAME);
            NiAVObject* mount = FindNodeByDataName(object.m_spRoot, mountName ? mountName->c_str() : name.c_str());
            NiRotMatrix turn = anchor->GetWorldRotate();
            if (mount)
            {
                // Shifts the root so that the mount, not the root, lies on the anchor. With the
                // anchor at x 10, the root at 3 and the mount at 1, the root goes to 12 and the
                // mount ends at 10.
                translation = translation + (object.m_spRoot->GetWorldTranslate() - mount->GetWorldTranslate());
                turn = anchor->GetWorldRotate() * mount->GetRotate();
            }
            // The offset is turned first, so it is measured along the attached object's axes and
            // not the world's.
            if (const NiPoint3* offset = FindSetUpVariable<NiPoint3>(g, ATTACHMENTOFFSET))
                translation = translation + turn * *offset;
            if (!(translation == object.m_kPosition))
            {
                object.m_kPosition = translation;
                object.m_uiChangeFlags |= GraphicObject::kChangePlacement;
            }
            object.m_bRotationIsMatrix = 1;
            object.SetRotationMatrix(turn);
        }
    }
    else
    {
        // Without a node name the object takes over the parent's angles and position. DEEPNESS
        // lowers it: a parent at z 50 and a deepness of 5 give 45.
        rotation = parent->m_kAngles;
        object.SetAngles(rotation);
        translation = parent->m_kPosition;
        if (const float* deepness = FindSetUpVariable<float>(g, DEEPNESS))
            translation.z -= *deepness;
        object.SetPosition(translation, false);
    }
    // Only attached objects get here. Their translation has just been rewritten, and UpdateObject
    // tests the bounding centre against the view, so the centre has to follow.
    g.UpdateBoundCenter();
    GraphicObject::InheritChangeFlags(*parent, object);
}

void GraphicSystemImpl::SyncLooks(GraphicObject& object, GameObject& g)
{
    // Door parts of scene objects.
    if (auto* model = object.m_iKind == GraphicObject::kKindScene ? dynamic_cast<ModelGraphicObject*>(&object) : nullptr)
    {
        ModelGraphicObject& scene = *model;
        if (const NiPoint3* front = FindSetUpVariable<NiPoint3>(g, FRONTTRANSLATION))
            scene.SetFrontTranslation(*front);
        if (const NiPoint3* back = FindSetUpVariable<NiPoint3>(g, BACKTRANSLATION))
            scene.SetBackTranslation(*back);
        SyncFloat(g, FRONTROTATION, scene.m_fFrontRotation, object, GraphicObject::kChangeFrontRotation);
        SyncFloat(g, BACKROTATION, scene.m_fBackRotation, object, GraphicObject::kChangeBackRotation);
        if (const uint16* layers = FindSetUpVariable<uint16>(g, NUMLAYER))
            object.m_usNumLayer = *layers;
    }

    if (const NiPoint3* pivot = FindSetUpVariable<NiPoint3>(g, PIVOTROTATION))
        object.SetPivotRotation(*pivot);
    // DIMENSION, SCALE and TIMESCALE are read without a test for presence, unlike the optional
    // variables around them, so a game object must have them.
    object.SetDimension(g.GetVariable<NiPoint3>(DIMENSION));
    const float scale = g.GetVariable<float>(SCALE) * m_fGlobalScale;
    // The product is compared, so a new global scale is noticed even when the object's own SCALE
    // stays the same: 2 with a global 1.5 gives 3.
    if (scale != object.m_fScale)
    {
        object.m_fScale = scale;
        object.m_uiChangeFlags |= GraphicObject::kChangePlacement | GraphicObject::kChangePush;
    }
    const float timeScale = g.GetVariable<float>(TIMESCALE);
    if (timeScale != object.m_fTimeScale)
    {
        object.m_fTimeScale = timeScale;
        object.m_uiChangeFlags |= GraphicObject::kChangeTime;
    }
    // The flag is the reverse of the variable: an object that is not INDOOR counts as outdoor.
    SetSyncFlag(object, GraphicObject::kFlagOutdoor, !g.GetBoolVariable(INDOOR));
    SyncFloat(g, DECAY, object.m_fDecay, object, GraphicObject::kChangeDecay);
    SyncFloat(g, TEXTUREWEIGHT, object.m_fTextureWeight, object, 0);

    for (int32 set = 0; set < 4; ++set)
        ApplyTextureSet(set, &object, &g, false);
    SyncNodePaints(object, g);

    ApplyDistances(object, g);

    // A kind flag: an object without it is no actor.
    const bool actor = g.GetBoolVariable(ACTOR);
    SetSyncFlag(object, GraphicObject::kFlagActor, actor);
    object.m_pPathSource = g.GetPath();
    SyncFloat(g, GLOSSINESS, object.m_fGlossiness, object, 0);
    SyncFloat(g, DEHYDRATION, object.m_fDehydration, object, 0);

    if (!actor)
    {
        const int32* cell = FindSetUpVariable<int32, VAR_INT>(g, CELL);
        // Set on each sync, so an object whose CELL is gone falls back to no snow instead of
        // keeping its last value. Actors skip the whole block.
        object.m_fSnowCoverage = cell ? CellSnow(*cell) : 0.0f;
        SyncFloat(g, SNOWCONST, object.m_fSnowConst, object, 0);
    }

    SyncFloat(g, FURLENGTH, object.m_fFurLength, object, 0);
    SyncFloat(g, FURBRIGHTNESS, object.m_fFurBrightness, object, 0);
    SyncFloat(g, FURMINDISTANCE, object.m_fFurMinDistance, object, 0);
    const float* furMax = FindSetUpVariable<float>(g, FURMAXDISTANCE);
    // Without a variable of its own the limit is the game object's near distance, so it is written
    // each time; the other fur values keep their last value when theirs is missing.
    object.m_fFurMaxDistance = furMax ? *furMax : g.m_fNearDistance;

    // Colours 1-3 only for objects with texture layers; 0 and fur for all.
    const struct
    {
        HashKey key;
        int32 index;
        bool layered;
    } colours[] = {{COLORFORTEXSET1, 1, true}, {COLORFORTEXSET2, 2, true}, {COLORFORTEXSET3, 3, true},
                   {COLORFORTEXSET0, 0, false}, {COLORFUR, 4, false}};
    const bool layered = g.HasVariable<STDvector<uint32>>(LAYERIDLIST);
    for (const auto& colour : colours)
    {
        // Skips sets 1 to 3 for an object without a LAYERIDLIST, even if it has the colour
        // variables.
        if (colour.layered && !layered)
            continue;
        if (const NiColorA* value = FindSetUpVariable<NiColorA>(g, colour.key))
            object.SetColor(colour.index, *value);
    }
}
