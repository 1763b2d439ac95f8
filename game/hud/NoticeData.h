#pragma once
// A notice request: the notice's key (its text in the language folder "message", its look in
// "notice.ini" and its speech), the text the notice window fills in, and the icon a quest
// notice names (kept, not shown). A value: callers build one and hand it over by copy.
#include "base/utils/Types.h"

struct NoticeData
{
    explicit NoticeData(const char* key) : m_sKey(key ? key : "") {}
    explicit NoticeData(const String& key) : m_sKey(key) {}

    String m_sKey;
    WString m_sText;
    WString m_sIconFolder;
    WString m_sIconName;
};
