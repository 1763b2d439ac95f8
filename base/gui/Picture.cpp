/*
 * Draws a texture, or a cut-out of it, over the component's pixel rectangle. SetTexture,
 * SetTextureFrom and SetTextureRect end in OnLayoutChanged, which computes the transform that Draw
 * uses later, so nothing is drawn until both texture and transform exist. The cut-out is optional,
 * and the transform and the exact hit test both fall back to the whole texture without it.
 */
#include "base/gui/Picture.h"

#include <cstdlib>

#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/IGuiTexture.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/IGuiTransformPool.h"
#include "base/gui/Manager.h"

namespace gui
{
const int32 Picture::TYPE = NextComponentTypeId();

namespace
{
int32 TexelEdge(int32 size, float fraction)
{
    // Adding 0.5 before the truncating cast rounds to the nearest texel: 255 * 0.5 = 127.5 becomes
    // 128.
    return static_cast<int32>(static_cast<float>(size) * fraction + 0.5f);
}

// The move that brings [start, start + extent] inside [0, limit]; 0 when it is inside.
int32 ScreenMove(int32 start, int32 extent, int32 limit)
{
    // A picture at 700, 200 wide on a screen of 800, gives 800 - 200 - 700 = -100, so it moves
    // left by 100.
    if (start + extent > limit)
        return limit - extent - start;
    if (start < 0)
        return -start;
    return 0;
}
} // namespace

Picture::Picture() : Component(nullptr, TYPE) {}

Picture::Picture(Container* parent, int32 typeId) : Component(parent, typeId) {}

Picture::~Picture() = default;

// The texture must be set; both callers check that before they come here.
void Picture::EnsureTextureRect()
{
    if (m_bHasTextureRect)
        return;
    m_kTextureRect = {0, 0, m_pTexture->GetWidth(), m_pTexture->GetHeight()};
    m_bHasTextureRect = true;
}

void Picture::SetTexture(const WString& name, float offsetU, float offsetV, float scaleU, float scaleV)
{
    // Dropped first, so a failed lookup leaves no texture instead of the old one, and the picture
    // stops drawing.
    m_pTexture = nullptr;
    if (IGuiTextureManager* textures = GuiHost::Get()->GetTextureManager())
    {
        // A texture already known by this name is shared. Only a miss loads the file, and the
        // result is registered so that the next picture finds it.
        m_pTexture = textures->FindTexture(name);
        if (!m_pTexture)
            if ((m_pTexture = textures->CreateFromFile(name)))
                textures->AddNamedTexture(m_pTexture);
    }
    if (m_pTexture)
    {
        SetTextureOffset(offsetU, offsetV);
        SetTextureScale(scaleU, scaleV, false);
    }
    OnLayoutChanged();
}

// A null texture is allowed: the three calls below then return at once.
void Picture::SetTextureFrom(IGuiTexture* texture, float scaleU, float scaleV)
{
    m_pTexture = texture;
    SetTextureOffset(0.0f, 0.0f);
    SetTextureScale(scaleU, scaleV, false);
    OnLayoutChanged();
}

void Picture::SetTextureRect(const GuiRect& rect)
{
    m_kTextureRect = rect;
    m_bHasTextureRect = true;
    OnLayoutChanged();
}

void Picture::SetTextureOffset(float u, float v)
{
    if (!m_pTexture)
        return;
    EnsureTextureRect();
    m_kTextureRect.left = TexelEdge(m_pTexture->GetWidth(), u);
    m_kTextureRect.top = TexelEdge(m_pTexture->GetHeight(), v);
}

void Picture::SetTextureScale(float u, float v, bool update)
{
    if (!m_pTexture)
        return;
    EnsureTextureRect();
    // The scale gives the right and bottom edges as fractions of the whole texture, not a size
    // counted from the offset. For a width of 256, offset 0.25 and scale 0.75 give the edges 64
    // and 192, a cut-out 128 wide.
    m_kTextureRect.right = TexelEdge(m_pTexture->GetWidth(), u);
    m_kTextureRect.bottom = TexelEdge(m_pTexture->GetHeight(), v);
    m_fTextureScaleU = u;
    m_fTextureScaleV = v;
    if (update)
        OnLayoutChanged();
}

void Picture::OnLayoutChanged()
{
    // Without a texture even the rectangles wait.
    if (!m_pTexture)
        return;
    Component::OnLayoutChanged();
    // The transform is taken from the pool once and then overwritten on each layout change.
    if (!m_pTransform)
        if (IGuiTransformPool* pool = GuiHost::Get()->GetTransformPool())
            m_pTransform = pool->Next();
    if (!m_pTransform)
        return;
    const float x0 = static_cast<float>(m_iPixelX);
    const float y0 = static_cast<float>(m_iPixelY);
    const float x1 = static_cast<float>(m_iPixelX + m_iPixelWidth);
    const float y1 = static_cast<float>(m_iPixelY + m_iPixelHeight);
    // Only the size of the cut-out goes into the transform; its position reaches the renderer
    // through the rectangle that Draw passes.
    if (m_bHasTextureRect)
        m_pTexture->ComputeSubRectTransform(*m_pTransform, x0, y0, x1, y1,
                                            static_cast<float>(m_kTextureRect.right - m_kTextureRect.left),
                                            static_cast<float>(m_kTextureRect.bottom - m_kTextureRect.top));
    else
        m_pTexture->ComputeStretchTransform(*m_pTransform, x0, y0, x1, y1);
}

void Picture::Draw()
{
    if (!m_bVisible || !m_pTexture || !m_pTransform)
        return;
    if (IGuiRenderer* renderer = GuiHost::Get()->GetRenderer())
        renderer->DrawTexturedQuad(*m_pTransform, m_pTexture, m_kEffectiveTint, m_kEffectiveOffset, GetTextureRect());
}

Component* Picture::HitTest(int32 x, int32 y)
{
    if (!Component::HitTest(x, y))
        return nullptr;
    if (!m_bExactHitTest || !m_pTexture)
        return this;
    // Guards the divisions below; an empty picture cannot be hit.
    if (m_iPixelWidth == 0 || m_iPixelHeight == 0)
        return nullptr;
    // The pointer becomes a fraction of the picture and then a texel. At pixel x 100 with width
    // 50, x = 125 gives 0.5, which in a cut-out from 40 to 240 is texel 40 + 100 = 140.
    const float fx = static_cast<float>(x - m_iPixelX) / static_cast<float>(m_iPixelWidth);
    const float fy = static_cast<float>(y - m_iPixelY) / static_cast<float>(m_iPixelHeight);
    int32 tx, ty;
    if (m_bHasTextureRect)
    {
        tx = m_kTextureRect.left + static_cast<int32>(static_cast<float>(m_kTextureRect.right - m_kTextureRect.left) * fx);
        ty = m_kTextureRect.top + static_cast<int32>(static_cast<float>(m_kTextureRect.bottom - m_kTextureRect.top) * fy);
    }
    else
    {
        tx = static_cast<int32>(static_cast<float>(m_pTexture->GetWidth()) * fx);
        ty = static_cast<int32>(static_cast<float>(m_pTexture->GetHeight()) * fy);
    }
    return m_pTexture->IsOpaqueAt(tx, ty) ? this : nullptr;
}

void Picture::CollectScreenCorrection(int32& dx, int32& dy)
{
    if (!m_bVisible)
        return;
    const int32 width = Manager::Exists() ? GUIMANAGER()->GetScreenWidth() : 0;
    const int32 height = Manager::Exists() ? GUIMANAGER()->GetScreenHeight() : 0;
    const int32 moveX = ScreenMove(m_iPixelX, m_iPixelWidth, width);
    const int32 moveY = ScreenMove(m_iPixelY, m_iPixelHeight, height);
    // dx and dy collect the largest move per axis over several calls, so the caller must set them
    // beforehand. A dx of -30 stays when this picture needs only 10.
    if (std::abs(moveX) > std::abs(dx))
        dx = moveX;
    if (std::abs(moveY) > std::abs(dy))
        dy = moveY;
}

// The clone has no parent and is returned as a raw pointer, so the caller has to take care of it.
// It shares the source's texture.
Picture* Picture::Clone(const Picture* source)
{
    auto* copy = new Picture();
    copy->m_pTexture = source->m_pTexture;
    // A source without cut-out gives a clone that draws the whole texture.
    copy->m_kTextureRect = source->m_kTextureRect;
    copy->m_bHasTextureRect = source->m_bHasTextureRect;
    // Comes after the texture and cut-out are copied, because OnLayoutChanged does nothing without
    // a texture.
    copy->SetPixelRect(source->m_iPixelX, source->m_iPixelY, source->m_iPixelWidth, source->m_iPixelHeight, true);
    return copy;
}
} // namespace gui
