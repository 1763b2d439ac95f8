#pragma once
// The avatar status window's page of quests. So far what the quests ask of it: the page is
// rebuilt from the current user's quests whenever one is added, changes or goes, and its
// entries take in their objectives' progress texts when those change; the ids and texts
// listed are kept, and nothing is drawn until the window comes.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiAvatarStatusQuestlist : public Singleton<GuiAvatarStatusQuestlist>
{
public:
    // The page anew from the user's quests.
    void UpdateList();
    // Each listed quest's objectives' progress texts anew; a quest gone is recorded.
    void RefreshEntries();

    const STDvector<uint32>& GetListedIds() const { return m_ListedIds; }
    uint32 GetUpdateCount() const { return m_uUpdates; }
    // Per listed quest, as of the last refresh.
    const STDvector<WStringList>& GetProgressTexts() const { return m_ProgressTexts; }

private:
    STDvector<uint32> m_ListedIds;
    uint32 m_uUpdates = 0;
    STDvector<WStringList> m_ProgressTexts;
};

GuiAvatarStatusQuestlist* GUIAVATARSTATUSQUESTLIST();
