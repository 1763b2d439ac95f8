#include "base/graphics/GraphicObject.h"

#include "engine/main/NiAVObject.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiWireframeProperty.h"

// Placeholder bodies; the graphic object's life cycle is being filled in.
GraphicObject::GraphicObject(const WString& folder, const WString& name) : m_wsFolder(folder), m_wsName(name) {}

GraphicObject::~GraphicObject()
{
    UnloadBase();
}

bool GraphicObject::Load(const WString& /*normalMapName*/)
{
    return false;
}

bool GraphicObject::Unload()
{
    return UnloadBase();
}

bool GraphicObject::UnloadBase()
{
    return false;
}

void GraphicObject::Update(float /*time*/, NiCamera* /*camera*/) {}

void GraphicObject::Draw(NiCamera* /*camera*/) {}

bool GraphicObject::IsBeyondHideDistance() const
{
    return false;
}

int32 GraphicObject::ChooseShader(const WString& /*name*/, const WString& /*folder*/, const WString& /*hint*/,
                                  NiAVObject* /*node*/)
{
    return m_iShader;
}

NiAVObject* GraphicObject::GetRoot(int32 /*level*/) const
{
    return m_spRoot;
}

void GraphicObject::CollectGeometry() {}

int GraphicObject::CompareByDistance(const void* /*a*/, const void* /*b*/)
{
    return 0;
}

int GraphicObject::CompareByEntryThenDistance(const void* /*a*/, const void* /*b*/)
{
    return 0;
}

void GraphicObject::InheritChangeFlags(const GraphicObject& /*parent*/, GraphicObject& /*child*/) {}

void GraphicObject::RebuildRenderKey(uint32 /*parts*/, bool /*lookupEntry*/) {}

uint32 RenderStateKey::Hash() const
{
    return 0;
}

void GraphicObject::SetScale(float scale)
{
    if (scale == m_fScale)
        return;
    m_fScale = scale;
    m_uiChangeFlags |= kChangePlacement | kChangePush;
}

void GraphicObject::SetDistance(int32 index, float value)
{
    if (index < 0 || index >= kDistanceCount || m_afDistances[static_cast<std::size_t>(index)] == value)
        return;
    m_afDistances[static_cast<std::size_t>(index)] = value;
    m_uiChangeFlags |= kChangeDistances;
}

void GraphicObject::SetFlag(uint32 flag, bool on)
{
    if (on)
        m_uiFlags |= flag;
    else
        m_uiFlags &= ~flag;
}

void GraphicObject::SetBatched(bool batched)
{
    SetFlag(kFlagBatched | kFlagInBatch, batched);
}

void GraphicObject::SetPosition(const NiPoint3& position, bool noPush)
{
    if (position == m_kPosition)
        return;
    m_kPosition = position;
    m_uiChangeFlags |= kChangePlacement;
    if (!noPush)
        m_uiChangeFlags |= kChangePush;
}

void GraphicObject::SetPivotRotation(const NiPoint3& rotation)
{
    if (rotation == m_kPivotRotation)
        return;
    m_kPivotRotation = rotation;
    m_uiChangeFlags |= kChangePlacement;
}

void GraphicObject::SetAngles(const NiPoint3& angles)
{
    if (angles == m_kAngles)
        return;
    m_kAngles = angles;
    m_uiChangeFlags |= kChangePlacement;
}

void GraphicObject::SetRotationMatrix(const NiRotMatrix& rotation)
{
    m_kRotation = rotation;
    m_uiChangeFlags |= kChangePlacement;
}

void GraphicObject::SetDimension(const NiPoint3& dimension)
{
    if (dimension == m_kDimension)
        return;
    m_kDimension = dimension;
    m_uiChangeFlags |= kChangeDimension;
}

void GraphicObject::SetLooping(bool looping)
{
    if (looping == ((m_uiFlags & kFlagLooping) != 0))
        return;
    SetFlag(kFlagLooping, looping);
    m_uiChangeFlags |= kChangeLooping;
}

void GraphicObject::SetOptionFlags(bool normalMaps, bool secondOption)
{
    SetFlag(kFlagNormalMaps, normalMaps);
    SetFlag(kFlagSecondOption, secondOption);
}

void GraphicObject::SetDrawnInNormalPass(bool drawn)
{
    SetFlag(kFlagDrawnPreviousNormal, (m_uiFlags & kFlagDrawnNormal) != 0);
    SetFlag(kFlagDrawnNormal, drawn);
}

bool GraphicObject::IsDrawnInPass() const
{
    if (m_uiFlags & kFlagPreparingPass)
        return (m_uiFlags & kFlagDrawnInPass) != 0;
    return (m_uiFlags & kFlagDrawnNormal) != 0;
}
