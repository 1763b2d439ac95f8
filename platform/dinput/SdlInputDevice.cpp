/*
 * Implements the part of a DirectInput device that does not depend on its kind: lifetime,
 * acquisition, focus rules and the record buffer. A device registers with the hub when built;
 * after a data format or action map and, if wanted, a buffer size are set, Acquire opens it for
 * reading. Derived classes feed PushRecord, and GetDeviceData hands the records out oldest first.
 * Every read passes through CheckReadable, which also takes a foreground device out of acquisition
 * when its window has lost the focus. Settings that shape reading are refused while the device is
 * acquired.
 */
#include "platform/dinput/SdlInputDevice.h"

#include <algorithm>
#include <cstring>

#include "platform/dinput/SdlInputHub.h"
#include "platform/win32/SdlLibrary.h"
#include "platform/win32/Window32.h"

namespace dinput
{
SdlInputDevice::SdlInputDevice(const DIDEVICEINSTANCEA& instance) : m_instance(instance)
{
    SdlInputHub::Get().AddDevice(this);
}

// The hub keeps a plain pointer and no reference, so the entry must go before the memory does.
SdlInputDevice::~SdlInputDevice()
{
    SdlInputHub::Get().RemoveDevice(this);
}

// strncpy adds no terminator when the name fills the space, hence the explicit zero in the last
// place.
void SdlInputDevice::CopyName(char (&target)[kMaxPath], const char* name)
{
    std::strncpy(target, name ? name : "", kMaxPath - 1);
    target[kMaxPath - 1] = 0;
}

std::uint32_t SdlInputDevice::AddRef()
{
    return ++m_uRefCount;
}

std::uint32_t SdlInputDevice::Release()
{
    if (m_uRefCount == 0)
        return 0;
    const std::uint32_t count = --m_uRefCount;
    if (count == 0)
    {
        // Must come before the delete: in the base destructor the derived part is already gone,
        // and OnUnacquire would no longer reach the derived class.
        Unacquire();
        delete this;
    }
    return count;
}

// Answers for the buffer size alone. The header must state its own size and that of the whole
// structure, since the cast below relies on a DIPROPDWORD lying behind it.
HRESULT SdlInputDevice::GetProperty(std::uint32_t property, DIPROPHEADER* header)
{
    if (!header || header->dwHeaderSize != sizeof(DIPROPHEADER))
        return DIERR_INVALIDPARAM;
    if (property == DIPROP_BUFFERSIZE)
    {
        if (header->dwSize != sizeof(DIPROPDWORD) || header->dwHow != DIPH_DEVICE)
            return DIERR_INVALIDPARAM;
        reinterpret_cast<DIPROPDWORD*>(header)->dwData = m_uBufferSize;
        return DI_OK;
    }
    return DIERR_UNSUPPORTED;
}

HRESULT SdlInputDevice::SetProperty(std::uint32_t property, const DIPROPHEADER* header)
{
    if (!header || header->dwHeaderSize != sizeof(DIPROPHEADER))
        return DIERR_INVALIDPARAM;
    if (property == DIPROP_BUFFERSIZE)
    {
        if (header->dwSize != sizeof(DIPROPDWORD) || header->dwHow != DIPH_DEVICE)
            return DIERR_INVALIDPARAM;
        if (m_bAcquired)
            return DIERR_ACQUIRED;
        SetBufferSize(reinterpret_cast<const DIPROPDWORD*>(header)->dwData);
        return DI_OK;
    }
    return DIERR_UNSUPPORTED;
}

// A smaller size drops the newest records from the back and keeps the oldest. Size 0 turns
// buffering off: PushRecord then ignores records and GetDeviceData fails.
void SdlInputDevice::SetBufferSize(std::uint32_t size)
{
    m_uBufferSize = size;
    while (m_buffer.size() > m_uBufferSize)
        m_buffer.pop_back();
}

bool SdlInputDevice::HasFocus() const
{
    return static_cast<void*>(win32::GetForegroundWindow()) == m_hwnd;
}

// The checks run from lasting to momentary: no format set, already acquired, no focus, then the
// device's own OnAcquire. The acquired flag is set only after OnAcquire succeeds, so a failure
// changes nothing here.
HRESULT SdlInputDevice::Acquire()
{
    if (!IsReadyToAcquire())
        return DIERR_INVALIDPARAM;
    if (m_bAcquired)
        return DI_NOEFFECT;
    if ((m_uCooperativeLevel & DISCL_FOREGROUND) && !HasFocus())
        return DIERR_OTHERAPPHASPRIO;
    const HRESULT hr = OnAcquire();
    if (Failed(hr))
        return hr;
    m_bAcquired = true;
    // Each acquisition starts with an empty buffer, so no records from an earlier one are read as
    // new input.
    m_buffer.clear();
    m_bOverflow = false;
    return DI_OK;
}

// The flag falls before OnUnacquire runs, so a record pushed from there would be dropped. Calling
// it on an unacquired device does nothing.
HRESULT SdlInputDevice::Unacquire()
{
    if (!m_bAcquired)
        return DI_NOEFFECT;
    m_bAcquired = false;
    m_buffer.clear();
    m_bOverflow = false;
    OnUnacquire();
    return DI_OK;
}

HRESULT SdlInputDevice::CheckReadable()
{
    if (!m_bAcquired)
        return DIERR_NOTACQUIRED;
    // Background devices, which is the default level, skip the focus test and stay readable
    // whichever window is in front.
    if ((m_uCooperativeLevel & DISCL_FOREGROUND) && !HasFocus())
    {
        Unacquire();
        return DIERR_INPUTLOST;
    }
    return DI_OK;
}

void SdlInputDevice::PushRecord(std::uint32_t offset, std::uint32_t data, std::uintptr_t appData)
{
    if (!m_bAcquired || m_uBufferSize == 0)
        return;
    // A full buffer keeps what it has and loses the newcomer. The dropped record takes no sequence
    // number, because the number is drawn only further down.
    if (m_buffer.size() >= m_uBufferSize)
    {
        m_bOverflow = true;
        return;
    }
    DIDEVICEOBJECTDATA record;
    record.dwOfs = offset;
    record.dwData = data;
    record.dwTimeStamp = SDL_GetTicks();
    record.dwSequence = SdlInputHub::Get().NextSequence();
    record.uAppData = appData;
    m_buffer.push_back(record);
}

// On entry inOut holds the room in data, on return the number of records handled. With room for 8
// and 3 records waiting, 3 are copied and inOut becomes 3. A null data pointer skips the copy but
// still removes the records, which is how a caller flushes the buffer; DIGDD_PEEK leaves both the
// records and the overflow mark in place.
HRESULT SdlInputDevice::GetDeviceData(std::uint32_t objectDataSize, DIDEVICEOBJECTDATA* data,
                                      std::uint32_t* inOut, std::uint32_t flags)
{
    if (!inOut || (data && objectDataSize != sizeof(DIDEVICEOBJECTDATA)))
        return DIERR_INVALIDPARAM;
    if (m_uBufferSize == 0)
    {
        *inOut = 0;
        return DIERR_NOTBUFFERED;
    }
    const HRESULT readable = CheckReadable();
    if (Failed(readable))
    {
        *inOut = 0;
        return readable;
    }
    const std::size_t count = std::min<std::size_t>(*inOut, m_buffer.size());
    if (data)
        std::copy_n(m_buffer.begin(), count, data);
    const bool peek = (flags & DIGDD_PEEK) != 0;
    if (!peek)
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + std::ptrdiff_t(count));
    *inOut = std::uint32_t(count);
    // The mark is saved before it is cleared, so an overflow is reported by one normal read,
    // together with the records that survived.
    const bool overflow = m_bOverflow;
    if (!peek)
        m_bOverflow = false;
    return overflow ? DI_BUFFEROVERFLOW : DI_OK;
}

HRESULT SdlInputDevice::SetCooperativeLevel(void* hwnd, std::uint32_t flags)
{
    if (m_bAcquired)
        return DIERR_ACQUIRED;
    const std::uint32_t exclusivity = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    const std::uint32_t focus = flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    // Exactly one flag of each pair is required: foreground with nonexclusive passes, while
    // foreground alone or both focus flags together are refused.
    if (exclusivity == 0 || exclusivity == (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE) || focus == 0 ||
        focus == (DISCL_FOREGROUND | DISCL_BACKGROUND))
        return DIERR_INVALIDPARAM;
    // A foreground device follows the focus of a real window.
    if ((flags & DISCL_FOREGROUND) && !win32::IsWindow(static_cast<win32::HWND>(hwnd)))
        return DIERR_INVALIDPARAM;
    m_hwnd = hwnd;
    m_uCooperativeLevel = flags;
    return DI_OK;
}

HRESULT SdlInputDevice::GetDeviceInfo(DIDEVICEINSTANCEA* instance)
{
    if (!instance || instance->dwSize != sizeof(DIDEVICEINSTANCEA))
        return DIERR_INVALIDPARAM;
    *instance = m_instance;
    return DI_OK;
}

// The base version fetches nothing. It serves devices whose records arrive by event, and still
// notices a lost focus.
HRESULT SdlInputDevice::Poll()
{
    const HRESULT readable = CheckReadable();
    return Failed(readable) ? readable : DI_NOEFFECT;
}

HRESULT SdlInputDevice::BuildActionMap(DIACTIONFORMATA*, const char*, std::uint32_t)
{
    return DIERR_UNSUPPORTED;
}

HRESULT SdlInputDevice::SetActionMap(DIACTIONFORMATA*, const char*, std::uint32_t)
{
    return DIERR_UNSUPPORTED;
}
} // namespace dinput
