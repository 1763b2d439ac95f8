#pragma once
// The level editor's way window, with its list of the location's decoration objects. Until
// the window comes, a rebuild of the list does nothing.
#include "base/utils/Singleton.h"

class WayEditorWindow : public Singleton<WayEditorWindow>
{
public:
    void RebuildDecorationList();
};

WayEditorWindow* WAYEDITORWINDOW();
