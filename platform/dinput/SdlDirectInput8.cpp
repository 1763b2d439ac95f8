/*
 * Offers the system mouse, the system keyboard and the game controllers known to SDL through the
 * DirectInput 8 interface. DirectInput8Create checks its arguments and returns an object that
 * holds one reference; building it starts SDL's controller subsystem and attaches the shared input
 * hub, and the last Release undoes both. The enumerations and the status query work on a fresh
 * AttachedDevices list, whose instance GUIDs are what CreateDevice accepts. A created device has
 * its own reference count and does not keep this object alive.
 */
#include "platform/dinput/SdlDirectInput8.h"

#include "platform/dinput/SdlInputHub.h"
#include "platform/dinput/SdlKeyboardDevice.h"
#include "platform/dinput/SdlMouseDevice.h"
#include "platform/dinput/SdlPadDevice.h"
#include "platform/win32/SdlLibrary.h"

namespace dinput
{
namespace
{
// Maps a device type to the class EnumDevices filters by. Types without a case count as
// DI8DEVCLASS_DEVICE, so a caller that asks for pointers, keyboards or game controllers does not
// get them.
std::uint32_t ClassOf(std::uint32_t devType)
{
    switch (GetDeviceType(devType))
    {
    case DI8DEVTYPE_MOUSE:
    case DI8DEVTYPE_SCREENPOINTER:
        return DI8DEVCLASS_POINTER;
    case DI8DEVTYPE_KEYBOARD:
        return DI8DEVCLASS_KEYBOARD;
    case DI8DEVTYPE_JOYSTICK:
    case DI8DEVTYPE_GAMEPAD:
    case DI8DEVTYPE_DRIVING:
    case DI8DEVTYPE_FLIGHT:
    case DI8DEVTYPE_1STPERSON:
        return DI8DEVCLASS_GAMECTRL;
    default:
        return DI8DEVCLASS_DEVICE;
    }
}

// The SDL device index of a joystick id, -1 when it is gone.
int DeviceIndexOf(std::int32_t joystickId)
{
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == joystickId)
            return i;
    return -1;
}
} // namespace

// On success the caller owns the single reference the object starts with. The result pointer is
// cleared before the other checks, so each later failure leaves null in it.
HRESULT DirectInput8Create(void* instance, std::uint32_t version, const GUID& iid, void** out, void* outer)
{
    if (!out)
        return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (!instance)
        return DIERR_INVALIDPARAM;
    if (version < DIRECTINPUT_VERSION)
        return DIERR_OLDDIRECTINPUTVERSION;
    if (version > DIRECTINPUT_VERSION)
        return DIERR_BETADIRECTINPUTVERSION;
    // Only the ANSI interface is on offer; a request for another IID ends here.
    if (!(iid == IID_IDirectInput8A))
        return DIERR_NOINTERFACE;
    if (outer)
        return DIERR_INVALIDPARAM;
    *out = static_cast<IDirectInput8A*>(new SdlDirectInput8);
    return DI_OK;
}

SdlDirectInput8::SdlDirectInput8()
{
    // Signals belong to the window layer; game pads are read whichever window has the focus,
    // as DirectInput's background devices are.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Pads are brought up to date when they are read and the list when it is asked for, not
    // at every pump of the message queue, which would look for new pads (two system calls)
    // every frame.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    // The hints are set first so that they are in place when the subsystem starts. SDL counts the
    // starts of a subsystem, so the result is kept and the destructor quits only what was really
    // started here.
    m_bControllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    SdlInputHub::Get().Attach();
}

// Devices may outlive this object. They stay registered with the hub, but once the last
// DirectInput object has detached, no mouse or key events reach them.
SdlDirectInput8::~SdlDirectInput8()
{
    SdlInputHub::Get().Detach();
    if (m_bControllers)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::uint32_t SdlDirectInput8::AddRef()
{
    return ++m_uRefCount;
}

// The count is copied to a local because the member is gone once the object has deleted itself.
std::uint32_t SdlDirectInput8::Release()
{
    if (m_uRefCount == 0)
        return 0;
    const std::uint32_t count = --m_uRefCount;
    if (count == 0)
        delete this;
    return count;
}

// Builds the list anew on each call. Mouse and keyboard are in it unconditionally; joysticks that
// SDL has no game controller mapping for fail Describe and are left out.
std::vector<DIDEVICEINSTANCEA> SdlDirectInput8::AttachedDevices() const
{
    std::vector<DIDEVICEINSTANCEA> devices{SdlMouseDevice::Describe(), SdlKeyboardDevice::Describe()};
    if (m_bControllers)
    {
        // Pads plugged in or out since the last look.
        SDL_JoystickUpdate();
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
        {
            DIDEVICEINSTANCEA pad;
            if (SdlPadDevice::Describe(i, pad))
                devices.push_back(pad);
        }
    }
    return devices;
}

// Picks the device by instance GUID: the two system GUIDs directly, any other as a pad GUID that
// carries a joystick id. The new device starts with one reference, which belongs to the caller,
// and failures leave null in the result.
HRESULT SdlDirectInput8::CreateDevice(const GUID& instance, IDirectInputDevice8A** device, void* outer)
{
    if (!device)
        return DIERR_INVALIDPARAM;
    *device = nullptr;
    if (outer)
        return DIERR_INVALIDPARAM;
    if (instance == GUID_SysMouse)
    {
        *device = new SdlMouseDevice;
        return DI_OK;
    }
    if (instance == GUID_SysKeyboard)
    {
        *device = new SdlKeyboardDevice;
        return DI_OK;
    }
    std::int32_t joystickId = 0;
    if (!m_bControllers || !SdlPadDevice::JoystickIdOf(instance, joystickId))
        return DIERR_DEVICENOTREG;
    // SDL's device index shifts as pads come and go while the joystick id stays with one
    // connection, so the index is looked up right before use. A pad unplugged since it was
    // enumerated gives -1 here and is reported as not registered.
    const int index = DeviceIndexOf(joystickId);
    DIDEVICEINSTANCEA description;
    if (index < 0 || !SdlPadDevice::Describe(index, description))
        return DIERR_DEVICENOTREG;
    // The open controller passes to the SdlPadDevice, which closes it in its destructor.
    SDL_GameController* controller = SDL_GameControllerOpen(index);
    if (!controller)
        return DIERR_DEVICENOTREG;
    *device = new SdlPadDevice(description, controller);
    return DI_OK;
}

// Calls back once for each attached device of the class, in list order, until the callback returns
// DIENUM_STOP. The flags are ignored. Stopping early still counts as success.
HRESULT SdlDirectInput8::EnumDevices(std::uint32_t devClass, LPDIENUMDEVICESCALLBACKA callback, void* ref,
                                     std::uint32_t)
{
    if (!callback || devClass > DI8DEVCLASS_GAMECTRL)
        return DIERR_INVALIDPARAM;
    // The loop runs over its own copy of the list, so a callback may create devices or enumerate
    // again without disturbing it.
    for (const DIDEVICEINSTANCEA& device : AttachedDevices())
    {
        if (devClass != DI8DEVCLASS_ALL && ClassOf(device.dwDevType) != devClass)
            continue;
        if (callback(&device, ref) == DIENUM_STOP)
            break;
    }
    return DI_OK;
}

// Compares against a fresh list, so a pad that was unplugged and plugged in again under a new
// joystick id no longer matches its old GUID.
HRESULT SdlDirectInput8::GetDeviceStatus(const GUID& instance)
{
    for (const DIDEVICEINSTANCEA& device : AttachedDevices())
        if (device.guidInstance == instance)
            return DI_OK;
    return DI_NOTATTACHED;
}

// Creates each attached device and offers it to the callback with the same priority flag. The
// action format is only checked for null here; matching actions to controls is left to the
// device's BuildActionMap.
HRESULT SdlDirectInput8::EnumDevicesBySemantics(const char*, DIACTIONFORMATA* format,
                                                LPDIENUMDEVICESBYSEMANTICSCBA callback, void* ref,
                                                std::uint32_t)
{
    if (!format || !callback)
        return DIERR_INVALIDPARAM;
    const std::vector<DIDEVICEINSTANCEA> devices = AttachedDevices();
    for (std::size_t i = 0; i < devices.size(); ++i)
    {
        IDirectInputDevice8A* device = nullptr;
        // A pad can vanish between listing and opening; it is passed over and the enumeration goes
        // on.
        if (Failed(CreateDevice(devices[i].guidInstance, &device, nullptr)))
            continue;
        // The callback keeps the device by taking a reference of its own.
        const BOOL next =
            callback(&devices[i], device, DIEDBS_MAPPEDPRI1, std::uint32_t(devices.size() - i - 1), ref);
        // Gives up the reference from CreateDevice. If the callback took none, the device is
        // destroyed here, so its pointer must not be used after this line.
        device->Release();
        if (next == DIENUM_STOP)
            break;
    }
    return DI_OK;
}

HRESULT SdlDirectInput8::ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK, DICONFIGUREDEVICESPARAMSA*,
                                          std::uint32_t, void*)
{
    return DIERR_UNSUPPORTED;
}
} // namespace dinput
