#include "base/graphics/CFocusSystemImpl.h"

CFocusSystemImpl* FOCUSSYSTEM()
{
    return CFocusSystemImpl::Instance();
}
