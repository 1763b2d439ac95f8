#include "base/graphics/CLensFlareImpl.h"

CLensFlareImpl* LENSFLARE()
{
    return CLensFlareImpl::Instance();
}
