#pragma once
// A notice request: its key, its text and two further texts.
#include "base/utils/Types.h"

struct NoticeData
{
    explicit NoticeData(const WString& key) : m_sKey(key) {}

    WString m_sKey;
    WString m_sText;
    WString m_sParameter1;
    WString m_sParameter2;
};
