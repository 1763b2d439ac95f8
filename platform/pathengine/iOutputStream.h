#pragma once
// Where the library writes the bytes of what it saves (paths).
#include <cstdint>

class iOutputStream
{
public:
    virtual ~iOutputStream() = default;
    virtual void put(const char* data, std::uint32_t size) = 0;
};
