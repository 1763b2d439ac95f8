#pragma once
// What every object of the recording device shares: its reference count, its name and its
// entry in the device. An object of its own holds a reference to the device; the last
// Release records "<name> Release" and deletes it.
#include "platform/d3d9/RecordingDevice.h"

template <class Interface> class RecordingObject : public D3DDeviceChild<Interface, RecordingDevice>
{
public:
    const std::string& GetName() const { return m_name; }

    ~RecordingObject() override { this->Device().Leave(this); }

protected:
    // An object that belongs to another one (a texture's level, the device's back buffer)
    // holds no reference of its own to the device.
    RecordingObject(RecordingDevice& device, RecordingDevice::Kind kind, std::string name, bool defaultPool,
                    bool holdsDevice)
        : D3DDeviceChild<Interface, RecordingDevice>(device, holdsDevice), m_name(std::move(name))
    {
        device.Enter(this, kind, &m_name, defaultPool, holdsDevice);
    }

    void OnLastRelease() override
    {
        auto lock = this->Device().Guard();
        Record(D3DTranscript::Call::Release, [](D3DTranscript::Line&) {});
    }

    // Records a call on this object, unless the device only counts.
    template <class Fill> void Record(D3DTranscript::Call call, Fill fill)
    {
        this->Device().Transcript().Write(m_name, call, fill);
    }

private:
    std::string m_name;
};
