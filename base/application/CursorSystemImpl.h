#pragma once
// The mouse cursors: the system cursor by id, and the drawn cursor of a replay.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NiRenderer;

class CursorSystemImpl : public Singleton<CursorSystemImpl>
{
public:
    // The cursor images come from folders.
    bool Initialize(void* window, const WStringList& folders);
    // 0 hides the cursor, 2 is the standard one, 5 the load cursor.
    void SetCursor(int32 id, bool force);
    bool InitializeRenderCursor(NiRenderer* /*renderer*/, int32 /*width*/, int32 /*height*/) { return true; }
    void Shutdown() {}

    int32 GetCursor() const { return m_iCursor; }

private:
    WStringList m_folders;
    int32 m_iCursor = -1;
};

CursorSystemImpl* CURSORSYSTEM();
