#include "game/events/NoticeSystem.h"

#include "base/utils/ErrorLog.h"
#include "base/utils/IniFile.h"

NoticeSystem* NOTICESYSTEM()
{
    return NoticeSystem::Instance();
}

bool NoticeSystem::Load(const WStringList& initFolders, bool defaults)
{
    IniFile file(true);
    const WString path = (initFolders.empty() ? WString() : initFolders.front() + u"\\") + u"notice.ini";
    // A file that cannot be read has no sections: without notices the game goes on, so
    // the missing defaults are a console record, not a warning.
    const bool read = file.Open(path, false, true, false);
    if (defaults)
    {
        m_bDefaultsLoaded = read && file.FindSection("defaultsettings");
        if (!m_bDefaultsLoaded)
            ErrorAt(u"NoticeSystem", __LINE__)->Console(u"Didn't find defaultsettings!");
        return m_bDefaultsLoaded;
    }
    if (!read)
        return false;
    String name;
    while (file.NextSection(name))
        if (!name.empty() && name != "defaultsettings")
            m_notices.push_back(name);
    return true;
}
