#include "base/graphics/CExteriorAreaImpl.h"

CExteriorAreaImpl* EXTERIORAREA()
{
    return CExteriorAreaImpl::Instance();
}
