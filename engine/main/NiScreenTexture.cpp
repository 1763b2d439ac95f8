/*
 * Keeps a growable array of screen rectangles with one shared texturing property, and hands itself
 * to the renderer to be drawn. Loading, cloning and callers all add through AddScreenRect, which
 * grows the array by way of Reserve. Streaming takes two steps: LoadBinary reads the rectangles
 * and a link ID, and ResolveLinks later turns that ID into the property. LoadBinary and SaveBinary
 * must keep the same field order.
 */
#include "engine/main/NiScreenTexture.h"

#include <algorithm>

#include "engine/main/NiRenderer.h"
#include "engine/main/NiRendererNotifyDrop.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTexturingProperty.h"

NI_IMPLEMENT_CLASS_INFO(NiScreenTexture, NiObject)

namespace
{
// Six 16-bit numbers and four floats.
constexpr std::uint32_t kRectBytes = 28;
} // namespace

bool NiScreenTexture::ScreenRect::operator==(const ScreenRect& o) const
{
    return m_sPixTop == o.m_sPixTop && m_sPixLeft == o.m_sPixLeft && m_usPixWidth == o.m_usPixWidth &&
           m_usPixHeight == o.m_usPixHeight && m_usTexTop == o.m_usTexTop && m_usTexLeft == o.m_usTexLeft &&
           m_kColor == o.m_kColor;
}

NiScreenTexture::NiScreenTexture() = default;

NiScreenTexture::~NiScreenTexture()
{
    NiRendererNotifyDrop::DropScreenTextureData(this);
    m_spTexturing = nullptr;
    delete[] m_pkRects;
}

void NiScreenTexture::Reserve(std::uint32_t capacity)
{
    // The array only grows; a smaller or equal request leaves it as it is.
    if (capacity <= m_uiRectCapacity)
        return;
    auto* rects = new ScreenRect[capacity];
    // Copies just the rectangles in use. On the first call the source is null and the count 0, so
    // the range is empty.
    std::copy(m_pkRects, m_pkRects + m_uiRectCount, rects);
    delete[] m_pkRects;
    m_pkRects = rects;
    m_uiRectCapacity = capacity;
}

std::uint32_t NiScreenTexture::AddScreenRect(const ScreenRect& rect)
{
    // Doubling gives capacities 1, 2, 4, 8 and so on, so a ninth rectangle moves the array to 16.
    // Growth replaces the array, so references taken from GetScreenRect do not survive it.
    if (m_uiRectCount == m_uiRectCapacity)
        Reserve(m_uiRectCapacity ? m_uiRectCapacity * 2 : 1);
    m_pkRects[m_uiRectCount] = rect;
    return m_uiRectCount++;
}

NiTexturingProperty* NiScreenTexture::GetTexturingProperty() const
{
    return m_spTexturing;
}

void NiScreenTexture::SetTexturingProperty(NiTexturingProperty* property)
{
    m_spTexturing = property;
}

void NiScreenTexture::Draw(NiRenderer& renderer)
{
    renderer.DrawScreenTexture(this);
}

NiObject* NiScreenTexture::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiScreenTexture;
    CopyMembers(clone, context);
    // Reserving the exact count up front means that the loop below never reallocates.
    clone->Reserve(m_uiRectCount);
    for (std::uint32_t i = 0; i < m_uiRectCount; ++i)
        clone->AddScreenRect(m_pkRects[i]);
    // The property is shared with the clone, not cloned.
    clone->m_spTexturing = m_spTexturing;
    clone->m_usChangeMarks = m_usChangeMarks;
    return clone;
}

void NiScreenTexture::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    // Drops the old rectangles but keeps their array for reuse.
    m_uiRectCount = 0;
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // The count is checked before Reserve allocates for it; if it is turned down, the element ends
    // up with no rectangles.
    if (stream.CheckCount(count, kRectBytes))
    {
        Reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            ScreenRect rect;
            stream.Read(&rect.m_sPixTop, 2);
            stream.Read(&rect.m_sPixLeft, 2);
            stream.ReadU16(rect.m_usPixWidth);
            stream.ReadU16(rect.m_usPixHeight);
            stream.ReadU16(rect.m_usTexTop);
            stream.ReadU16(rect.m_usTexLeft);
            rect.m_kColor.LoadBinary(stream);
            AddScreenRect(rect);
        }
    }
    // Read whether or not the rectangles were, since ResolveLinks asks for one linked object in
    // either case.
    stream.ReadLinkID();
}

void NiScreenTexture::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    // Links are taken in the order they were read, so the base class has to take its own first.
    m_spTexturing = stream.NextLinkedObject<NiTexturingProperty>();
}

bool NiScreenTexture::RegisterForSave(NiSceneStream& stream)
{
    if (!NiObject::RegisterForSave(stream))
        return false;
    // The property has to be registered for WriteLinkIndex to refer to it when saving.
    if (m_spTexturing)
        m_spTexturing->RegisterForSave(stream);
    return true;
}

void NiScreenTexture::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteU32(m_uiRectCount);
    for (std::uint32_t i = 0; i < m_uiRectCount; ++i)
    {
        const ScreenRect& rect = m_pkRects[i];
        stream.Write(&rect.m_sPixTop, 2);
        stream.Write(&rect.m_sPixLeft, 2);
        stream.WriteU16(rect.m_usPixWidth);
        stream.WriteU16(rect.m_usPixHeight);
        stream.WriteU16(rect.m_usTexTop);
        stream.WriteU16(rect.m_usTexLeft);
        rect.m_kColor.SaveBinary(stream);
    }
    // Written even when there is no property, because LoadBinary reads a link unconditionally.
    stream.WriteLinkIndex(m_spTexturing);
}

bool NiScreenTexture::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    // The cast relies on the base comparison having turned down null and objects of another class.
    const auto* texture = static_cast<const NiScreenTexture*>(other);
    if (m_uiRectCount != texture->m_uiRectCount ||
        !std::equal(m_pkRects, m_pkRects + m_uiRectCount, texture->m_pkRects))
        return false;
    const NiTexturingProperty* mine = m_spTexturing;
    const NiTexturingProperty* theirs = texture->m_spTexturing;
    // The same property, or none on both sides, is equal; one against none is not; two different
    // ones are compared by content. Change marks and renderer data play no part.
    return mine == theirs || (mine && theirs && mine->IsEqual(theirs));
}
