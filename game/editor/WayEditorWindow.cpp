#include "game/editor/WayEditorWindow.h"

#include "base/utils/CallRecord.h"

WayEditorWindow* WAYEDITORWINDOW()
{
    return WayEditorWindow::Instance();
}

void WayEditorWindow::RebuildDecorationList()
{
    CallRecord::Add("WayEditorWindow::RebuildDecorationList");
}
