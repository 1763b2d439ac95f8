#pragma once
// What every object of the recording device shares: its reference count, its name and its
// entry in the device. An object of its own holds a reference to the device; the last
// Release records "<name> Release" and deletes it.
#include "platform/d3d9/RecordingDevice.h"

template <class Interface> class RecordingObject : public D3DObject<Interface>
{
public:
    HRESULT GetDevice(IDirect3DDevice9** device) override
    {
        if (!device)
            return D3DERR_INVALIDCALL;
        m_device.AddRef();
        *device = &m_device;
        return D3D_OK;
    }

    const std::string& GetName() const { return m_name; }
    RecordingDevice& Device() const { return m_device; }

    ~RecordingObject() override
    {
        m_device.Leave(this);
        if (m_holdsDevice)
            m_device.Release();
    }

protected:
    // An object that belongs to another one (a texture's level, the device's back buffer)
    // holds no reference of its own to the device.
    RecordingObject(RecordingDevice& device, RecordingDevice::Kind kind, std::string name, bool defaultPool,
                    bool holdsDevice)
        : m_device(device), m_name(std::move(name)), m_holdsDevice(holdsDevice)
    {
        if (m_holdsDevice)
            m_device.AddRef();
        m_device.Enter(this, kind, &m_name, defaultPool, holdsDevice);
    }

    void OnLastRelease() override
    {
        auto lock = m_device.Guard();
        Record(D3DTranscript::Call::Release, [](D3DTranscript::Line&) {});
    }

    // Records a call on this object, unless the device only counts.
    template <class Fill> void Record(D3DTranscript::Call call, Fill fill)
    {
        m_device.Transcript().Write(m_name, call, fill);
    }

private:
    RecordingDevice& m_device;
    std::string m_name;
    bool m_holdsDevice;
};
