/*
 * Keeps the empty folder lists as function-local statics, so the returned references stay valid
 * after the call; a refused callback is consumed all the same.
 */
#include "base/gui/GuiHost.h"

#include "base/utils/Callback.h"
#include "base/utils/FileIndex.h"

namespace gui
{
const FileIndex& GuiHost::GetMenuFolders() const
{
    static const FileIndex s_empty;
    return s_empty;
}

const WStringList& GuiHost::GetCastFolders() const
{
    static const WStringList s_empty;
    return s_empty;
}

bool GuiHost::RegisterCallback(const String&, EventCallback* callback, int32, int32, int32, uint16, uint16)
{
    if (callback)
        FreeCallback(callback);
    return false;
}
} // namespace gui
