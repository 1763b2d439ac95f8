/*
 * Gives callers the shared relative mouse input object through a free function.
 */
#include "base/application/DirectInputSystemImpl.h"

DirectInputSystemImpl* DIRECTINPUTSYSTEM()
{
    return DirectInputSystemImpl::Instance();
}
