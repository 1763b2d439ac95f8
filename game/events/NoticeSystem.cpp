#include "game/events/NoticeSystem.h"

#include "base/utils/ErrorImpl.h"
#include "base/utils/IniFile.h"

NoticeSystem* NOTICESYSTEM()
{
    return NoticeSystem::Instance();
}

bool NoticeSystem::Load(const WStringList& initFolders, bool defaults)
{
    IniFile file(true);
    const WString path = (initFolders.empty() ? WString() : initFolders.front() + u"\\") + u"notice.ini";
    if (!file.Open(path, false, true, false))
    {
        ErrorAt(u"NoticeSystem", __LINE__)->DebugFormat(u"Could not load #", path);
        return false;
    }
    if (defaults)
    {
        m_bDefaultsLoaded = file.FindSection("defaultsettings");
        if (!m_bDefaultsLoaded)
            ErrorAt(u"NoticeSystem", __LINE__)->Debug(u"Didn't find defaultsettings!");
        return m_bDefaultsLoaded;
    }
    String name;
    while (file.NextSection(name))
        if (!name.empty() && name != "defaultsettings")
            m_notices.push_back(name);
    return true;
}
