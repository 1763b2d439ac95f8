#pragma once
// What every object of the recording device shares: its reference count, its name and its
// entry in the device. An object of its own holds a reference to the device; the last
// Release records "<name> Release" and deletes it.
#include "platform/d3d9/RecordingDevice.h"

template <class Interface> class RecordingObject : public Interface
{
public:
    RecordingObject(const RecordingObject&) = delete;
    RecordingObject& operator=(const RecordingObject&) = delete;

    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_INVALIDARG;
        *object = nullptr;
        if (riid != IID_IUnknown)
            return E_NOINTERFACE;
        this->AddRef();
        *object = static_cast<IUnknown*>(this);
        return S_OK;
    }

    std::uint32_t AddRef() override { return ++m_references; }

    std::uint32_t Release() override
    {
        const std::uint32_t left = --m_references;
        if (left == 0)
        {
            {
                auto lock = m_device.Guard();
                D3DTranscript& transcript = m_device.GetTranscriptForObjects();
                if (transcript.Begin(D3DTranscript::Call::Release))
                {
                    D3DTranscript::Line line(m_name, D3DTranscript::Call::Release);
                    transcript.Add(line);
                }
            }
            delete this;
        }
        return left;
    }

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

    std::uint32_t References() const { return m_references.load(); }

    // Records a call on this object, unless the device only counts.
    template <class Fill> void Record(D3DTranscript::Call call, Fill fill)
    {
        D3DTranscript& transcript = m_device.GetTranscriptForObjects();
        if (!transcript.Begin(call))
            return;
        D3DTranscript::Line line(m_name, call);
        fill(line);
        transcript.Add(line);
    }

private:
    RecordingDevice& m_device;
    std::string m_name;
    bool m_holdsDevice;
    std::atomic<std::uint32_t> m_references{1};
};
