#pragma once
// How the notices look and how long they stay, as "notice.ini" of the first init folder
// declares them: a section "defaultsettings" whose values every other section starts
// from, then one section per notice key. Queueing and showing are the notice window's.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

struct NoticeSettings
{
    String m_sName;
    WString m_sFontName = u"Arial";
    int32 m_iFontSize = 14;
    float m_afFontColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_fAutoFadeOut = -1.0f; // seconds; 0 or less: shown until closed
};

class NoticeSystem : public Singleton<NoticeSystem>
{
public:
    // Appends one record per section of the file. With defaults only, reads only
    // "defaultsettings" and makes it the defaults of every later record ("Didn't find
    // defaultsettings!" when missing). False when the file or that section is missing.
    bool Load(const WStringList& initFolders, bool defaults);
    void ClearNotices() { m_settings.clear(); }
    // The first record of exactly that key; null when no section has it.
    const NoticeSettings* GetSettings(const String& key) const;

    STDvector<NoticeSettings> m_settings;

private:
    // Kept for the whole run once "defaultsettings" is read; clearing the list keeps them.
    NoticeSettings m_defaults;
};

NoticeSystem* NOTICESYSTEM();
