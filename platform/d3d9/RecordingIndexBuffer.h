#pragma once
#include "platform/d3d9/RecordingBuffer.h"

class RecordingIndexBuffer : public RecordingBuffer<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC>
{
public:
    RecordingIndexBuffer(RecordingDevice& device, std::string name, const D3DINDEXBUFFER_DESC& desc)
        : RecordingBuffer(device, RecordingDevice::Kind::IndexBuffer, std::move(name), desc)
    {
    }
};
