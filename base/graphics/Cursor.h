#pragma once
// The render cursor: one process-wide cursor drawn by the renderer, made on first request.
#include "base/utils/Types.h"
#include "engine/dx9renderer/NiCursor.h"

class Cursor : public NiCursor
{
public:
    using NiCursor::NiCursor;
};

// The process-wide render cursor; made on the first call for renderer, within bounds, with
// flags 4 and the "cursor" image of the "system" graphics. Null (with a log record) when
// that image is missing.
Cursor* CreateRenderCursor(const NiCursor::Rect& bounds, NiRenderer* renderer);
// Drops the process-wide reference.
void ReleaseRenderCursor();
