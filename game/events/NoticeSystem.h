#pragma once
// The notices the game shows the player, as "notice.ini" of the first init folder
// declares them: a section "defaultsettings" and one section per notice. So far the
// declared notices are listed by name; showing them comes with the notice window.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NoticeSystem : public Singleton<NoticeSystem>
{
public:
    // With defaults only "defaultsettings" is read ("Didn't find defaultsettings!" when
    // it is missing); else the notices. False when the file or the section is missing.
    bool Load(const WStringList& initFolders, bool defaults);
    void ClearNotices() { m_notices.clear(); }

    STDvector<String> m_notices;
    bool m_bDefaultsLoaded = false;
};

NoticeSystem* NOTICESYSTEM();
