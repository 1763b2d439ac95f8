#include "game/economy/Statistic.h"

#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"

Statistic* STATISTIC()
{
    return Statistic::Instance();
}

bool Statistic::Init()
{
    return true;
}

bool Statistic::Load(XMLFile& file, int32 /*version*/)
{
    if (!file.EnterTag("monthdata", true))
        return false;
    file.Read<int32>("parklevel", &m_iParkLevel, true);
    return file.LeaveTag();
}

bool Statistic::Save(XMLFile& file)
{
    return file.EnterTag("monthdata") && XML::Write<int32>("parklevel", file, m_iParkLevel) && file.LeaveTag();
}
