#pragma once
// The radar map window: an icon for every active object of the location. Until the window
// comes, adding and dropping icons does nothing; the quest icons are kept while it is shown.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiRadarMap : public Singleton<GuiRadarMap>
{
public:
    void AddObjectIcon(GameObjectPtr object);
    // Also forgets the window's own references to the object.
    void RemoveObjectIcon(uint32 id);
    // While the map is shown: the object's "quest" icon after its QUESTHIGHLIGHT, when it
    // has that flag.
    void RefreshQuestIcon(GameObjectPtr object);
    bool HasQuestIcon(uint32 id) const;

    bool m_bShown = false;

private:
    STDvector<uint32> m_QuestIcons;
};

GuiRadarMap* GUIRADARMAP();
