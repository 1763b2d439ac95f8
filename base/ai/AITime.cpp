#include "base/ai/AITime.h"

AITime* AITIME()
{
    return AITime::Instance();
}
