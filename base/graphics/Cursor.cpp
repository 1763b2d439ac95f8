/*
 * Draws the pointer as a textured quad cut from one sheet of images. CreateRenderCursor checks the
 * resource and hands the sheet to SetSheet, which builds the quad; SelectImage then looks up the
 * cell and has UpdateQuad write corners and texture coordinates. Draw only moves the finished quad
 * to the pointer position and renders it. The sheet has to come before the image, because
 * UpdateQuad does nothing without a quad and SelectImage ignores a repeated image.
 */
#include "base/graphics/Cursor.h"

#include <cstdio>

#include "base/graphics/GraphicData.h"
#include "base/graphics/ScreenPass.h"
#include "base/utils/ErrorLog.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiScreenElement.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/main/NiScreenGeometryData.h"
#include "engine/main/NiScreenSpaceCamera.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"

namespace
{
NiRefPtr<Cursor> s_spRenderCursor;

struct CursorImage
{
    // Image number, top left corner of its cell in sheet texels, and hot spot in pixels from that
    // corner.
    int32 image, cellX, cellY, hotX, hotY;
};
// The sheet's cells by image; the game draws only the standard arrow.
constexpr CursorImage kCursorImages[] = {{13, 160, 32, 10, 6}};
} // namespace

Cursor::Cursor(NiRenderer* renderer, const Rect& bounds) : NiCursor(renderer, bounds) {}

Cursor::~Cursor() = default;

void Cursor::SetSheet(NiSourceTexture* sheet)
{
    m_spSheet = sheet;
    if (sheet && m_spRenderer)
        m_spRenderer->PreloadTexture(sheet);
    // UpdateQuad divides cell positions by this size; zero stands for no sheet.
    m_uiSheetWidth = sheet ? sheet->GetWidth() : 0;
    m_uiSheetHeight = sheet ? sheet->GetHeight() : 0;
    m_spQuad = CreateScreenQuad(kSize, kSize);
    auto* texturing = static_cast<NiTexturingProperty*>(m_spQuad->GetProperty(NiProperty::TEXTURING));
    texturing->SetBaseMap(sheet);
    texturing->GetBaseMap()->SetClampMode(NiTexturingProperty::CLAMP_S_CLAMP_T);
    // Texel for pixel: filtering would pull in the neighbouring cells at the quad's edge.
    texturing->GetBaseMap()->SetFilterMode(NiTexturingProperty::FILTER_NEAREST);
    texturing->SetApplyMode(0); // replace: the sheet's own colours
    auto* alpha = new NiAlphaProperty();
    alpha->SetAlphaBlending(true);
    m_spQuad->AddProperty(alpha);
    m_spQuad->RefreshProperties();
    m_spQuad->RefreshEffects();
    m_uiImageWidth = kSize;
    m_uiImageHeight = kSize;
}

void Cursor::SelectImage(int32 image)
{
    // m_iImage starts at -1, so the first selection of a listed image gets past this test.
    if (image == m_iImage)
        return;
    for (const CursorImage& row : kCursorImages)
    {
        if (row.image != image)
            continue;
        m_iImage = image;
        m_iCellX = row.cellX;
        m_iCellY = row.cellY;
        m_iHotX = row.hotX;
        m_iHotY = row.hotY;
        SetHotSpot(uint32(row.hotX), uint32(row.hotY));
        UpdateQuad();
    }
}

void Cursor::UpdateQuad()
{
    if (!m_spQuad)
        return;
    auto* data = static_cast<NiScreenGeometryData*>(m_spQuad->GetModelData());
    NiScreenElement* element = data->GetElement(0);
    if (!element)
        return;
    const float hx = float(m_iHotX);
    const float hy = float(m_iHotY);
    const float size = float(kSize);
    // Hot spot (10, 6) gives corners (-10, -6), (-10, 26), (22, 26) and (22, -6), so the quad's
    // origin is the hot spot.
    const NiFloatPair corners[4] = {{-hx, -hy}, {-hx, -hy + size}, {-hx + size, -hy + size}, {-hx + size, -hy}};
    // A size of 1 replaces zero to keep the divisions below defined.
    const float w = m_uiSheetWidth ? float(m_uiSheetWidth) : 1.0f;
    const float h = m_uiSheetHeight ? float(m_uiSheetHeight) : 1.0f;
    const float u = float(m_iCellX) / w;
    const float v = float(m_iCellY) / h;
    // Same corner order as the positions. On a 256 x 256 sheet, cell (160, 32) runs from (0.625,
    // 0.125) to (0.75, 0.25).
    const NiFloatPair uv[4] = {{u, v}, {u, v + size / h}, {u + size / w, v + size / h}, {u + size / w, v}};
    const int count = element->m_usVertices < 4 ? element->m_usVertices : 4;
    for (int i = 0; i < count; ++i)
    {
        element->m_pkPositions[i] = corners[i];
        if (element->m_pkTextures)
            element->m_pkTextures[i] = uv[i];
    }
    data->Rebuild();
}

void Cursor::Draw()
{
    if (!IsVisible() || !m_spQuad)
        return;
    ++m_uiDrawCount;
    if (!m_spRenderer)
        return;
    // Made on the first draw that has a renderer; the quad is attached to the camera's screen root
    // here and stays there for later draws.
    if (!m_spCamera)
    {
        m_spCamera = new NiScreenSpaceCamera();
        m_spCamera->SetRenderer(m_spRenderer);
        m_spCamera->GetScreenRoot()->AttachChild(m_spQuad);
    }
    // The quad's corners lie around the hot spot: placing it at the position puts the
    // hot spot under the pointer.
    m_spQuad->SetTranslate(NiPoint3(float(m_iX), float(m_iY), 0.0f));
    m_spCamera->FitFrustumToScreen();
    m_spCamera->Update(0.0f);
    m_spCamera->GetScreenRoot()->Update(0.0f);
    // Within an open scene the elements join it; otherwise the camera renders through Click.
    auto* dx9 = NiDynamicCast<NiDX9Renderer>(m_spRenderer.Get());
    if (dx9 && dx9->IsInScene())
        m_spCamera->DrawScreenElements();
    else
        m_spCamera->Click();
}

// The text lives in a member buffer, so the next call overwrites it; longer text is cut at 95
// characters.
const char* Cursor::GetDebugDescription()
{
    std::snprintf(m_acDescription, sizeof(m_acDescription), "Cursor image %d cell (%d, %d) hot spot (%d, %d)",
                  m_iImage, m_iCellX, m_iCellY, m_iHotX, m_iHotY);
    return m_acDescription;
}

Cursor* CreateRenderCursor(const NiCursor::Rect& bounds, NiRenderer* renderer)
{
    // Once the cursor exists, the bounds and renderer of later calls are ignored.
    if (s_spRenderCursor)
        return s_spRenderCursor;
    NiRefPtr<Cursor> cursor = new Cursor(renderer, bounds);
    if (!GraphicData::Exists() || !GRAPHICDATA()->FindEntry(u"system", u"cursor"))
    {
        ErrorAt(u"Cursor", __LINE__)
            ->ErrorFormat(u"graphic resource not found (#/#)", WString(u"cursor"), WString(u"system"));
        return nullptr;
    }
    NiRefPtr<NiSourceTexture> sheet = GRAPHICDATA()->AcquireTexture(u"system", u"cursor");
    if (!sheet)
        return nullptr;
    cursor->SetSheet(sheet);
    cursor->SetFlags(4);
    cursor->SelectImage(13);
    // Stored only when complete: after a failure the local reference frees the cursor, and the
    // next call starts afresh.
    s_spRenderCursor = cursor;
    return s_spRenderCursor;
}

void ReleaseRenderCursor()
{
    s_spRenderCursor = nullptr;
}
