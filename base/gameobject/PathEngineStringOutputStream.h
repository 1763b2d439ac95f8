#pragma once
// Collects what the path-finding library writes (a path's text) in a narrow string, for
// copying a path and for saving it with its object.
#include "base/utils/Types.h"
#include "platform/pathengine/iOutputStream.h"

class PathEngineStringOutputStream : public iOutputStream
{
public:
    void put(const char* data, std::uint32_t size) override;

    String m_sBuffer;
};
