#pragma once
// The mouse cursor by a small id: cursor files found by name in the data folders, each loaded
// once and kept by id; id 0 hides the cursor. While an event replay runs the platform's
// cursor stands still, so a render cursor is drawn at the replayed mouse position instead.
#include <map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "platform/win32/Cursor32.h"

class NiRenderer;
class Cursor;

class CursorSystemImpl : public Singleton<CursorSystemImpl>
{
public:
    // No cursor has this id: the first real request always acts.
    static constexpr int32 kNoCursor = 20;

    CursorSystemImpl() = default;
    ~CursorSystemImpl() override;

    // Forgets the cursors, takes the folders to search (in order) and selects the standard
    // cursor. Always true.
    bool Initialize(void* window, const WStringList& folders);
    // 0 hides the cursor, 2 is the standard one, 5 the load cursor (see GetCursorName).
    // Nothing happens for the current id, or while hidden unless force is set.
    virtual void SetCursor(int32 id, bool force);
    // Drops the render cursor, destroys every loaded cursor and forgets the folders.
    void ReleaseCursors();

    // The render cursor within [0, width) x [0, height), placed at (320, 240).
    bool InitializeRenderCursor(NiRenderer* renderer, int32 width, int32 height);
    // Draws the render cursor at (x, y) while it is switched on.
    void DrawRenderCursor(int32 x, int32 y);
    void SetRenderCursor(bool on) { m_bRenderCursor = on; }
    bool IsRenderCursorOn() const { return m_bRenderCursor; }
    Cursor* GetRenderCursor() const { return m_pRenderCursor; }

    int32 GetCursor() const { return m_iCurrent; }
    int32 GetPreviousCursor() const { return m_iPrevious; }
    // The file name of an id ("standard" for 2, ...); null for an id without one.
    static const char16_t* GetCursorName(int32 id);

private:
    win32::HCURSOR LoadCursorFile(const char16_t* name) const;

    Cursor* m_pRenderCursor = nullptr; // one count held while set
    bool m_bRenderCursor = false;
    WStringList m_folders;
    std::map<int32, win32::HCURSOR> m_cache;
    int32 m_iCurrent = kNoCursor;
    int32 m_iPrevious = kNoCursor;
    win32::HCURSOR m_hDefault = nullptr; // the standard cursor once loaded
};

CursorSystemImpl* CURSORSYSTEM();
