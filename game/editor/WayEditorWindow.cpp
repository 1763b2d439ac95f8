/*
 * Gives access to the single window; its list rebuild is empty.
 */
#include "game/editor/WayEditorWindow.h"

WayEditorWindow* WAYEDITORWINDOW()
{
    return WayEditorWindow::Instance();
}

void WayEditorWindow::RebuildDecorationList() {}
