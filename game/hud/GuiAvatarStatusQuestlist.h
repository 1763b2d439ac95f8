#pragma once
// The avatar status window's page of quests. So far what the quests ask of it: the page is
// rebuilt from the current user's quests whenever one is added, changes or goes; the ids
// listed are kept, and nothing is drawn until the window comes.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiAvatarStatusQuestlist : public Singleton<GuiAvatarStatusQuestlist>
{
public:
    // The page anew from the user's quests.
    void UpdateList();

    const STDvector<uint32>& GetListedIds() const { return m_ListedIds; }
    uint32 GetUpdateCount() const { return m_uUpdates; }

private:
    STDvector<uint32> m_ListedIds;
    uint32 m_uUpdates = 0;
};

GuiAvatarStatusQuestlist* GUIAVATARSTATUSQUESTLIST();
