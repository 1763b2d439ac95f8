#include "base/ai/CollisionSystemImpl.h"

CollisionSystemImpl* COLLISIONSYSTEM()
{
    return CollisionSystemImpl::Instance();
}
