#include "base/graphics/Cursor.h"

#include "base/graphics/GraphicData.h"
#include "base/utils/ErrorImpl.h"
#include "engine/main/NiRefPtr.h"
#include "platform/win32/Win32.h"

namespace
{
NiRefPtr<Cursor> s_spRenderCursor;

// The graphic data have no resource table yet: the "cursor" image of the "system" graphics
// is the standard cursor file of the first cast folder that has one.
WString FindCursorImage()
{
    if (!GraphicData::Exists())
        return WString();
    for (const WString& folder : GRAPHICDATA()->m_CastFolders)
    {
        const WString path = folder + u"\\cursor\\standard.cur";
        if (win32::FileExists(path))
            return path;
    }
    return WString();
}
} // namespace

Cursor* CreateRenderCursor(const NiCursor::Rect& bounds, NiRenderer* renderer)
{
    if (s_spRenderCursor)
        return s_spRenderCursor;
    const WString image = FindCursorImage();
    NiRefPtr<Cursor> cursor = new Cursor(renderer, bounds);
    if (image.empty() || !cursor->SetImage(image))
    {
        ErrorAt(u"Cursor", __LINE__)
            ->ErrorFormat(u"graphic resource not found (#/#)", WString(u"cursor"), WString(u"system"));
        return nullptr;
    }
    cursor->SetFlags(4);
    s_spRenderCursor = cursor;
    return s_spRenderCursor;
}

void ReleaseRenderCursor()
{
    s_spRenderCursor = nullptr;
}
