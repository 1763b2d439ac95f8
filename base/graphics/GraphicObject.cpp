#include "base/graphics/GraphicObject.h"

GraphicObject::GraphicObject(const WString& folder, const WString& name, int32 kind)
    : m_sFolder(folder), m_sName(name), m_iKind(kind)
{
}

GraphicObject::~GraphicObject() = default;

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
