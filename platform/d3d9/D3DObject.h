#pragma once
// The reference count every object of the layer carries: QueryInterface answers IUnknown
// only, and the last Release deletes the object (after OnLastRelease).
#include <atomic>

#include "platform/d3d9/D3D9.h"

template <class Interface> class D3DObject : public Interface
{
public:
    D3DObject(const D3DObject&) = delete;
    D3DObject& operator=(const D3DObject&) = delete;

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
            OnLastRelease();
            delete this;
        }
        return left;
    }

    std::uint32_t GetReferenceCount() const { return m_references.load(); }

protected:
    D3DObject() = default;
    virtual void OnLastRelease() {}

private:
    std::atomic<std::uint32_t> m_references{1};
};

// A resource of a device: GetDevice hands out the device with one more reference. An object
// of its own holds a reference to the device; one that belongs to another object (a
// texture's level, the back buffer) holds none.
template <class Interface, class DeviceType> class D3DDeviceChild : public D3DObject<Interface>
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

    DeviceType& Device() const { return m_device; }

    ~D3DDeviceChild() override
    {
        if (m_holdsDevice)
            m_device.Release();
    }

protected:
    D3DDeviceChild(DeviceType& device, bool holdsDevice) : m_device(device), m_holdsDevice(holdsDevice)
    {
        if (m_holdsDevice)
            m_device.AddRef();
    }

private:
    DeviceType& m_device;
    bool m_holdsDevice;
};

namespace d3d9
{
// Hands out an object with one more reference (null stays null); refused without a place
// to put it or for a slot the device does not have.
template <class Interface> HRESULT HandOut(Interface* object, Interface** out, bool slotExists = true)
{
    if (!out)
        return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (!slotExists)
        return D3DERR_INVALIDCALL;
    *out = object;
    if (object)
        object->AddRef();
    return D3D_OK;
}
} // namespace d3d9
