#pragma once
// What the mouse, the keyboard and the game controllers share: the reference count, the
// cooperative level, acquisition (a foreground device is lost when its window loses the
// keyboard focus), the record buffer and the buffer-size property.
#include <deque>

#include "platform/dinput/DInput.h"

namespace dinput
{
class SdlInputDevice : public IDirectInputDevice8A
{
public:
    explicit SdlInputDevice(const DIDEVICEINSTANCEA& instance);
    SdlInputDevice(const SdlInputDevice&) = delete;
    SdlInputDevice& operator=(const SdlInputDevice&) = delete;

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    HRESULT GetProperty(std::uint32_t property, DIPROPHEADER* header) override;
    HRESULT SetProperty(std::uint32_t property, const DIPROPHEADER* header) override;
    HRESULT Acquire() override;
    HRESULT Unacquire() override;
    HRESULT GetDeviceData(std::uint32_t objectDataSize, DIDEVICEOBJECTDATA* data, std::uint32_t* inOut,
                          std::uint32_t flags) override;
    HRESULT SetCooperativeLevel(void* hwnd, std::uint32_t flags) override;
    HRESULT GetDeviceInfo(DIDEVICEINSTANCEA* instance) override;
    HRESULT Poll() override;
    HRESULT BuildActionMap(DIACTIONFORMATA* format, const char* userName, std::uint32_t flags) override;
    HRESULT SetActionMap(DIACTIONFORMATA* format, const char* userName, std::uint32_t flags) override;

    // Records from the SDL event stream (the hub); devices take those of their kind.
    virtual void OnMouseRecord(std::uint32_t /*offset*/, std::uint32_t /*data*/) {}
    virtual void OnKeyRecord(std::uint32_t /*offset*/, std::uint32_t /*data*/) {}

protected:
    ~SdlInputDevice() override;

    // DI_OK while acquired and allowed to read; DIERR_INPUTLOST once when a foreground device's
    // window lost the focus (the device is then unacquired), else DIERR_NOTACQUIRED.
    HRESULT CheckReadable();
    // Appends to the buffer while acquired; a full buffer drops the record and reports an
    // overflow at the next read.
    void PushRecord(std::uint32_t offset, std::uint32_t data, std::uintptr_t appData = 0);

    // A data format or an action map is set: the device may be acquired.
    virtual bool IsReadyToAcquire() const = 0;
    // Last word before acquiring: a failure keeps the device unacquired.
    virtual HRESULT OnAcquire() { return DI_OK; }
    virtual void OnUnacquire() {}

    // Copies a name into a fixed name field, cut to fit; null copies as empty.
    static void CopyName(char (&target)[kMaxPath], const char* name);

    bool IsAcquired() const { return m_bAcquired; }
    void SetBufferSize(std::uint32_t size);

    DIDEVICEINSTANCEA m_instance;

private:
    bool HasFocus() const;

    std::uint32_t m_uRefCount = 1;
    void* m_hwnd = nullptr;
    std::uint32_t m_uCooperativeLevel = DISCL_BACKGROUND | DISCL_NONEXCLUSIVE;
    bool m_bAcquired = false;
    std::deque<DIDEVICEOBJECTDATA> m_buffer;
    std::uint32_t m_uBufferSize = 0;
    bool m_bOverflow = false;
};
} // namespace dinput
