/*
 * Gives callers the shared input switch through a free function.
 */
#include "base/application/InputSystemImpl.h"

InputSystemImpl* INPUTSYSTEM()
{
    return InputSystemImpl::Instance();
}
