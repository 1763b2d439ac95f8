#pragma once
// The monthly statistics of the airlines. So far its start-up, the level it starts at, and its block in location files
// ("monthdata") with the park level a new game sets.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class Statistic : public Singleton<Statistic>
{
public:
    bool Init();
    // False when the file has no "monthdata" element.
    bool Load(XMLFile& file, int32 version);
    bool Save(XMLFile& file);

    int32 m_iCurrentLevel = 1;
    int32 m_iParkLevel = 0;
};

Statistic* STATISTIC();
