#include "base/ai/CCellPartitionSystemImpl.h"

CCellPartitionSystemImpl* CELLPARTITIONSYSTEM()
{
    return CCellPartitionSystemImpl::Instance();
}
