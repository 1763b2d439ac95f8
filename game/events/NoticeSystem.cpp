#include "game/events/NoticeSystem.h"

#include <sstream>

#include "base/utils/ErrorLog.h"
#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"

namespace
{
// As a stream reads it: a text that is no number gives 0, and nobody asks the stream.
template <typename T>
T ReadNoticeNumber(const String& item)
{
    T value{};
    std::istringstream(item) >> value;
    return value;
}

// The items of the key the walk stands on; several of a single value keep the last.
void ReadNoticeKey(const String& key, const IniFile::ItemList& items, NoticeSettings& record)
{
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const String& item = items[i];
        if (key == "FontName")
            record.m_sFontName = ToWide(item);
        else if (key == "FontSize")
            record.m_iFontSize = ReadNoticeNumber<int32>(item);
        else if (key == "FontColor" && i < 4)
            record.m_afFontColor[i] = ReadNoticeNumber<float>(item);
        else if (key == "AutoFadeOut")
            record.m_fAutoFadeOut = ReadNoticeNumber<float>(item);
    }
}
} // namespace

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
    bool foundDefaults = false;
    String name;
    while (read && file.NextSection(name))
    {
        if (defaults && name != "defaultsettings")
            continue;
        foundDefaults = foundDefaults || name == "defaultsettings";
        NoticeSettings record = m_defaults;
        record.m_sName = name;
        String key;
        while (file.NextKey(key))
            ReadNoticeKey(key, file.GetItems(), record);
        m_settings.push_back(record);
        if (defaults)
            m_defaults = record;
    }
    if (defaults && !foundDefaults)
        ErrorAt(u"NoticeSystem", __LINE__)->Console(u"Didn't find defaultsettings!");
    return read && (!defaults || foundDefaults);
}

const NoticeSettings* NoticeSystem::GetSettings(const String& key) const
{
    for (const NoticeSettings& settings : m_settings)
        if (settings.m_sName == key)
            return &settings;
    return nullptr;
}
