/*
 * Fits the shared recording buffer to vertex buffers by fixing its interface, description and
 * kind; storage and locking are left to the base.
 */
#pragma once
#include "platform/d3d9/RecordingBuffer.h"

class RecordingVertexBuffer : public RecordingBuffer<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC>
{
public:
    RecordingVertexBuffer(RecordingDevice& device, std::string name, const D3DVERTEXBUFFER_DESC& desc)
        : RecordingBuffer(device, RecordingDevice::Kind::VertexBuffer, std::move(name), desc)
    {
    }
    /* Hands the base a share in memory that other holders of the pointer may keep too. */
    RecordingVertexBuffer(RecordingDevice& device, std::string name, const D3DVERTEXBUFFER_DESC& desc,
                          std::shared_ptr<void> memory)
        : RecordingBuffer(device, RecordingDevice::Kind::VertexBuffer, std::move(name), desc, std::move(memory))
    {
    }
};
