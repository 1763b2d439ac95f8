#pragma once
// The utility layer's buffer: a block of bytes with a reference count.
#include <string_view>
#include <vector>

#include "platform/d3d9/D3DObject.h"
#include "platform/d3d9/D3DX9.h"

class D3DXMemoryBuffer : public D3DObject<ID3DXBuffer>
{
public:
    explicit D3DXMemoryBuffer(std::uint32_t size);
    // A buffer holding the text and its terminating zero.
    static D3DXMemoryBuffer* FromText(std::string_view text);

    void* GetBufferPointer() override { return m_bytes.data(); }
    std::uint32_t GetBufferSize() override { return static_cast<std::uint32_t>(m_bytes.size()); }

private:
    ~D3DXMemoryBuffer() override = default;

    std::vector<std::uint8_t> m_bytes;
};
