/*
 * Switches the platform cursor by numeric id and, separately, manages a cursor drawn by the
 * renderer. SetCursor turns an id into a file name, loads it from the first folder that has it and
 * caches the handle; id 0 hides the cursor. Initialize sets the folders and asks for id 2, whose
 * handle becomes the fallback for missing files. ReleaseCursors undoes both halves and runs on
 * re-initialisation and destruction.
 */
#include "base/application/input/CursorSystemImpl.h"

#include <iterator>
#include <set>

#include "base/graphics/Cursor.h"

CursorSystemImpl* CURSORSYSTEM()
{
    return CursorSystemImpl::Instance();
}

namespace
{
// Shows or hides the platform cursor by driving its display count across zero.
void ShowPlatformCursor(bool show)
{
    // Each call moves the count by one and returns the new value, so one call may not be enough:
    // hiding from a count of 1 takes two, returning 0 and then -1.
    if (show)
        while (win32::ShowCursor(true) < 0)
        {
        }
    else
        while (win32::ShowCursor(false) >= 0)
        {
        }
}
} // namespace

CursorSystemImpl::~CursorSystemImpl()
{
    ReleaseCursors();
}

const char16_t* CursorSystemImpl::GetCursorName(int32 id)
{
    // The index is the cursor id, so the order matters. Ids 0 and 1 have no file.
    static const char16_t* const kNames[] = {
        nullptr,
        nullptr,
        u"standard",
        u"over",
        u"pressed",
        u"load",
        u"sell",
        u"zoomin",
        u"zoomout",
        u"erase",
        u"drag",
        u"noactionpossible",
        u"rotate",
        u"moveinfluencearea",
        u"objectbeneathmouse",
        u"target",
        u"level",
        u"buildup",
        u"builddown",
        u"grip",
    };
    if (id < 0 || id >= int32(std::size(kNames)))
        return nullptr;
    return kNames[id];
}

bool CursorSystemImpl::Initialize(void*, const WStringList& folders)
{
    // Must precede the assignment, since releasing also empties the folder list.
    ReleaseCursors();
    m_folders = folders;
    // Our window layer keeps no per-class cursor that would reset the choice on every move.
    SetCursor(2, false);
    return true;
}

void CursorSystemImpl::ReleaseCursors()
{
    if (m_pRenderCursor)
    {
        // Gives back the reference that InitializeRenderCursor took.
        m_pRenderCursor->DropReference();
        m_pRenderCursor = nullptr;
    }
    ReleaseRenderCursor();
    // Ids whose file was missing share the standard cursor: each cursor is destroyed once.
    std::set<win32::HCURSOR> cursors;
    for (const auto& [id, cursor] : m_cache)
        cursors.insert(cursor);
    for (win32::HCURSOR cursor : cursors)
        win32::DestroyCursor(cursor);
    m_cache.clear();
    // This handle is also in the cache and was destroyed with it, so it is only cleared here.
    m_hDefault = nullptr;
    m_folders.clear();
}

win32::HCURSOR CursorSystemImpl::LoadCursorFile(const char16_t* name) const
{
    // Folder order outranks the extension: an .ani in the first folder wins over a .cur in the
    // second.
    for (const WString& folder : m_folders)
        for (const char16_t* extension : {u".cur", u".ani"})
            if (win32::HCURSOR cursor =
                    win32::LoadCursorFromFile(folder + u"\\cursor\\" + WString(name) + extension))
                return cursor;
    return nullptr;
}

void CursorSystemImpl::SetCursor(int32 id, bool force)
{
    // While the cursor is hidden, only a forced call can bring one back. Asking for the current id
    // does nothing, even when forced.
    if (id == m_iCurrent || (m_iCurrent == 0 && !force))
        return;
    m_iPrevious = m_iCurrent;
    if (id == 0)
    {
        ShowPlatformCursor(false);
        m_iCurrent = 0;
        return;
    }

    win32::HCURSOR cursor = nullptr;
    if (auto cached = m_cache.find(id); cached != m_cache.end())
        cursor = cached->second;
    else
    {
        const char16_t* name = GetCursorName(id);
        if (!name)
            return;
        win32::HCURSOR loaded = LoadCursorFile(name);
        // With neither a file nor a fallback, whatever cursor the platform has is shown. Nothing
        // is cached, so the next request for this id tries the disk again.
        if (!loaded && !m_hDefault)
        {
            ShowPlatformCursor(true);
            return;
        }
        // A missing file falls back to the standard cursor, kept under this id as well.
        cursor = loaded ? loaded : m_hDefault;
        m_cache[id] = cursor;
        if (id == 2)
            m_hDefault = cursor;
    }
    m_iCurrent = id;
    win32::SetCursor(cursor);
    ShowPlatformCursor(true);
}

bool CursorSystemImpl::InitializeRenderCursor(NiRenderer* renderer, int32 width, int32 height)
{
    Cursor* cursor = CreateRenderCursor(NiCursor::Rect{0, width, 0, height}, renderer);
    // Getting the same object back must not add a second reference, as only one is dropped on
    // release.
    if (cursor != m_pRenderCursor)
    {
        if (cursor)
            cursor->AddReference();
        if (m_pRenderCursor)
            m_pRenderCursor->DropReference();
        m_pRenderCursor = cursor;
    }
    if (m_pRenderCursor)
        m_pRenderCursor->SetPosition(0, 320, 240);
    return m_pRenderCursor != nullptr;
}

void CursorSystemImpl::DrawRenderCursor(int32 x, int32 y)
{
    // Draws only when the render cursor is both switched on and created.
    if (!m_bRenderCursor || !m_pRenderCursor)
        return;
    m_pRenderCursor->Show(true);
    m_pRenderCursor->SetPosition(0, x, y);
    m_pRenderCursor->Draw();
}
