#pragma once
// The game date.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GlobalDate : public Singleton<GlobalDate>
{
public:
    void SetDate(int32 year, int32 month, int32 day)
    {
        m_iYear = year;
        m_iMonth = month;
        m_iDay = day;
    }
    void FreeTables() {}

    int32 m_iSettingA = 0;
    int32 m_iSettingB = 0;
    int32 m_iYear = 0;
    int32 m_iMonth = 0;
    int32 m_iDay = 0;
};

GlobalDate* GLOBALDATE();
