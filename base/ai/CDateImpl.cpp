#include "base/ai/GlobalDate.h"

GlobalDate* GLOBALDATE()
{
    return GlobalDate::Instance();
}
