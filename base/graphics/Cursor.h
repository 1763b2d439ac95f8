#pragma once
// The render cursor: one process-wide cursor drawn by the renderer as a 32 x 32 screen quad
// cut from the cursor sheet ("cursor" of the "system" graphics), made on first request.
#include "base/utils/Types.h"
#include "engine/dx9renderer/NiCursor.h"

class NiScreenGeometry;
class NiScreenSpaceCamera;
class NiSourceTexture;

class Cursor : public NiCursor
{
public:
    static constexpr int32 kSize = 32;

    Cursor(NiRenderer* renderer, const Rect& bounds);
    ~Cursor() override;

    // The quad at the position, drawn through a screen-space camera of the renderer.
    void Draw() override;
    // "Cursor" with the image, its sheet cell and hot spot.
    virtual const char* GetDebugDescription();
    // Takes the sheet and makes the quad textured with it.
    void SetSheet(NiSourceTexture* sheet);
    // Selects an image of the sheet; only image 13 has a cell. The current one is kept.
    void SelectImage(int32 image);
    // Quad corners around the hot spot and the cell's texture coordinates.
    virtual void UpdateQuad();

    NiScreenGeometry* GetQuad() const { return m_spQuad; }

    int32 m_iImage = -1;
    int32 m_iCellX = 0;
    int32 m_iCellY = 0;
    int32 m_iHotX = 0;
    int32 m_iHotY = 0;
    uint32 m_uiSheetWidth = 0;
    uint32 m_uiSheetHeight = 0;

private:
    NiRefPtr<NiSourceTexture> m_spSheet;
    NiRefPtr<NiScreenGeometry> m_spQuad;
    NiRefPtr<NiScreenSpaceCamera> m_spCamera;
    char m_acDescription[96] = {};
};

// The process-wide render cursor; made on the first call for renderer within bounds.
// Null (with a log record) without the graphic resource "cursor" of "system", or when its
// texture cannot be had.
Cursor* CreateRenderCursor(const NiCursor::Rect& bounds, NiRenderer* renderer);
// Drops the process-wide reference.
void ReleaseRenderCursor();
