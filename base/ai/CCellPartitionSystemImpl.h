#pragma once
// The partition of the world into cells for neighbour queries.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class CCellPartitionSystemImpl : public Singleton<CCellPartitionSystemImpl>
{
public:
    bool Initialize(const WStringList& /*cells*/) { return true; }
    void Release() {}
};

CCellPartitionSystemImpl* CELLPARTITIONSYSTEM();
