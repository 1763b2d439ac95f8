/*
 * Serves Lock with a pointer straight into the buffer's bytes, so what a caller writes is at once
 * what Bytes shows. Lock, Unlock and GetDesc take the device's guard, work out a result and write
 * it to the transcript, refused calls included. The device also decides whether a valid Lock fails
 * by plan, while m_lockCount pairs locks with unlocks.
 */
#pragma once
// A vertex or index buffer of the recording device: real memory of its size, its own or a
// caller's (shared with it). Locks nest, as the platform's do; every Lock needs its Unlock.
#include <cstring>
#include <memory>
#include <vector>

#include "platform/d3d9/RecordingObject.h"

template <class Interface, class Desc> class RecordingBuffer : public RecordingObject<Interface>
{
public:
    RecordingBuffer(RecordingDevice& device, RecordingDevice::Kind kind, std::string name, const Desc& desc)
        : RecordingObject<Interface>(device, kind, std::move(name), desc.Pool == D3DPOOL_DEFAULT, true),
          m_desc(desc), m_own(desc.Size, 0), m_bytes(m_own.data())
    {
    }
    // Over memory of at least desc.Size bytes.
    RecordingBuffer(RecordingDevice& device, RecordingDevice::Kind kind, std::string name, const Desc& desc,
                    std::shared_ptr<void> memory)
        : RecordingObject<Interface>(device, kind, std::move(name), desc.Pool == D3DPOOL_DEFAULT, true),
          m_desc(desc), m_memory(std::move(memory)), m_bytes(static_cast<std::uint8_t*>(m_memory.get()))
    {
    }

    D3DRESOURCETYPE GetType() override { return m_desc.Type; }

    HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) override
    {
        auto lock = this->Device().Guard();
        HRESULT result = D3D_OK;
        // Testing offset first keeps Size - offset from wrapping. With Size 100 and offset 60,
        // size 40 passes and 41 is refused; size 0 passes at any offset up to 100. The fault plan
        // is asked last, so a request with bad arguments does not use up one of its lock numbers.
        if (!data || offset > m_desc.Size || (size != 0 && size > m_desc.Size - offset))
            result = D3DERR_INVALIDCALL;
        else if (this->Device().NextLockFails())
            result = D3DERR_INVALIDCALL;
        if (data)
            *data = result == D3D_OK ? m_bytes + offset : nullptr;
        if (result == D3D_OK)
        {
            ++m_lockCount;
            ++m_locksTaken;
        }
        this->Record(D3DTranscript::Call::Lock, [&](D3DTranscript::Line& line)
                     { line.Number(offset).Number(size).Hex(flags).Result(result); });
        return result;
    }

    HRESULT Unlock() override
    {
        auto lock = this->Device().Guard();
        // An Unlock without an open Lock is refused and leaves the count at zero, which keeps the
        // unsigned count from wrapping.
        const HRESULT result = m_lockCount > 0 ? D3D_OK : D3DERR_INVALIDCALL;
        if (result == D3D_OK)
            --m_lockCount;
        this->Record(D3DTranscript::Call::Unlock, [&](D3DTranscript::Line& line) { line.Result(result); });
        return result;
    }

    HRESULT GetDesc(Desc* desc) override
    {
        auto lock = this->Device().Guard();
        const HRESULT result = desc ? D3D_OK : D3DERR_INVALIDCALL;
        if (desc)
            *desc = m_desc;
        this->Record(D3DTranscript::Call::GetDesc, [&](D3DTranscript::Line& line) { line.Result(result); });
        return result;
    }

    const Desc& GetBufferDesc() const { return m_desc; }
    const std::uint8_t* Bytes() const { return m_bytes; }
    std::uint32_t Size() const { return m_desc.Size; }
    // Locks granted so far: the contents may have changed when this has.
    std::uint64_t LocksTaken() const { return m_locksTaken; }

private:
    Desc m_desc;
    std::vector<std::uint8_t> m_own;
    std::shared_ptr<void> m_memory;
    // Declared after m_own and m_memory because members are initialised in declaration order and
    // the constructors take this pointer from one of the two.
    std::uint8_t* m_bytes;
    std::uint32_t m_lockCount = 0;
    std::uint64_t m_locksTaken = 0;
};
