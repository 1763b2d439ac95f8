#pragma once
// Shadow maps for the scene.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class ShadowMapping : public Singleton<ShadowMapping>
{
public:
    void ReleaseResources() {}
};

ShadowMapping* SHADOWMAPPING();
