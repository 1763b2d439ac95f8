/*
 * Hands out the one shared InputSystemImpl, whose switch starts off.
 */
#include "base/application/input/InputSystemImpl.h"

InputSystemImpl* INPUTSYSTEM()
{
    return InputSystemImpl::Instance();
}
