/*
 * Brings up DirectInput and turns its enumeration callbacks into device descriptions and open game
 * pads. CreateFrom() stores the names and handles, Initialize() makes the DirectInput object, and
 * EnumerateDevices() then runs two passes. Controllers are mapped and opened during the first
 * pass, while mice and keyboards are only described until OpenMouse() or OpenKeyboard() asks for
 * them. The pads share one action format whose pointers lead into members of the system, so it is
 * built before the first pass and has to stay in place afterwards.
 */
#include "engine/input/NiDI8InputSystem.h"

#include <cstring>

#include "engine/input/NiDI8InputDeviceInfo.h"
#include "engine/input/NiInputDI8GamePad.h"
#include "engine/input/NiInputDI8Keyboard.h"
#include "engine/input/NiInputDI8Mouse.h"

NI_IMPLEMENT_CLASS_INFO(NiDI8InputSystem, NiInputSystem)
constinit const NiClassInfo
    NiDI8InputSystem::DI8CreateParams::ms_kClassInfo("NiDI8InputSystem::DI8CreateParams",
                                                     &NiInputSystem::CreateParams::ms_kClassInfo);

using namespace dinput;

// Both handles are static: each CreateFrom() overwrites them for all systems, and Shutdown()
// leaves them set.
void* NiDI8InputSystem::ms_pvInstance = nullptr;
void* NiDI8InputSystem::ms_pvWindow = nullptr;

// Index i means the same action here, in kDefaultActionNames and in the uAppData of a buffered
// record, so the two tables must be reordered together.
const std::uint32_t NiDI8InputSystem::kActionSemantics[kActionCount] = {
    0x09024204, 0x09010202, 0x09008201, 0x09018203, 0xFF004201, 0xFF004202, 0xFF004203,
    0xFF004204, 0x09004601, 0xFF004400, 0xFF004401, 0xFF004402, 0xFF004403, 0xFF004404,
    0xFF004405, 0xFF004406, 0xFF004407, 0xFF004408, 0xFF004409, 0xFF00440A, 0xFF00440B,
};

const char* const NiDI8InputSystem::kDefaultActionNames[kActionCount] = {
    "Stick 1 Horz",
    "Stick 1 Vert",
    "Stick 2 Horz",
    "Stick 2 Vert",
    "Stick 3 Horz",
    "Stick 3 Vert",
    "Stick 4 Horz",
    "Stick 4 Vert",
    "D-Pad (LUP/DOWN/LEFT/RIGHT)",
    "R UP",
    "R DOWN",
    "R LEFT",
    "R RIGHT",
    "L1",
    "R1",
    "START",
    "SELECT",
    "L2",
    "R2",
    "A",
    "B",
};

namespace
{
bool IsAxisGuid(const GUID& guid)
{
    return guid == GUID_XAxis || guid == GUID_YAxis || guid == GUID_ZAxis || guid == GUID_RxAxis ||
           guid == GUID_RyAxis || guid == GUID_RzAxis || guid == GUID_Slider;
}

// ref has to be the NiDI8InputDeviceInfo pointer itself, as EnumerateControls() passes it, because
// the cast back from void* does no conversion. Objects of a type not tested here are passed over.
BOOL OnDeviceObject(const DIDEVICEOBJECTINSTANCEA* object, void* ref)
{
    auto* desc = static_cast<NiDI8InputDeviceInfo*>(ref);
    if (!object)
        return DIENUM_CONTINUE;
    // strnlen() stops at kMaxPath, so a name that fills the array without a terminator is not read
    // past its end.
    const std::string name(object->tszName, ::strnlen(object->tszName, kMaxPath));
    // Axes, buttons and hats become named controls; keys only raise a counter. A slider is an axis
    // here.
    if (IsAxisGuid(object->guidType))
        desc->AddControl(name, NiInputDeviceInfo::kAxis, object->dwFlags, object->dwOfs);
    else if (object->guidType == GUID_Button)
        desc->AddControl(name, NiInputDeviceInfo::kButton, object->dwFlags, object->dwOfs);
    else if (object->guidType == GUID_POV)
        desc->AddControl(name, NiInputDeviceInfo::kHat, object->dwFlags, object->dwOfs);
    else if (object->guidType == GUID_Key)
        desc->CountKey();
    return DIENUM_CONTINUE;
}

std::string NameOf(const char (&text)[kMaxPath])
{
    return std::string(text, ::strnlen(text, kMaxPath));
}
} // namespace

// The order matters: names and handles first, then Initialize(), then the enumeration. When
// Initialize() fails, the local reference is the only one shown to hold the system, so returning
// null destroys it.
NiRefPtr<NiInputSystem> NiDI8InputSystem::CreateFrom(DI8CreateParams& params)
{
    NiRefPtr<NiDI8InputSystem> system = new NiDI8InputSystem;
    // The text is copied into the system's own strings, so the caller's pointers need not outlive
    // the call. This must precede EnumerateDevices(), which passes pointers to these strings to
    // DirectInput.
    for (std::uint32_t i = 0; i < kActionCount; ++i)
        if (params.m_apcActionNames[i])
            system->m_akActionNames[i] = params.m_apcActionNames[i];
    // Initialize() refuses to run while either handle is null, so both are stored before it.
    ms_pvInstance = params.m_pvInstance;
    ms_pvWindow = params.m_pvWindow;
    if (system->Initialize(&params) != NIIERR_OK)
        return nullptr;
    // Its outcome shows in the enumeration status, not in the result.
    system->EnumerateDevices();
    return NiRefPtr<NiInputSystem>(system.Get());
}

NiDI8InputSystem::NiDI8InputSystem()
{
    for (std::uint32_t i = 0; i < kActionCount; ++i)
        m_akActionNames[i] = kDefaultActionNames[i];
}

NiDI8InputSystem::~NiDI8InputSystem()
{
    // After an explicit Shutdown() this finds m_pkDirectInput null, so DirectInput is not released
    // twice.
    NiDI8InputSystem::Shutdown();
}

const std::string& NiDI8InputSystem::GetActionName(std::uint32_t index) const
{
    // An index past the end, such as 21, gives the name of action 0, so the reference refers to an
    // existing string.
    return m_akActionNames[index < kActionCount ? index : 0];
}

std::uint32_t NiDI8InputSystem::Initialize(CreateParams* params)
{
    const std::uint32_t result = NiInputSystem::Initialize(params);
    if (result != NIIERR_OK)
        return result;
    // DirectInput8Create() does not take the window, but the mouse and keyboard need it for their
    // cooperative level and ConfigureDevices() for its dialog.
    if (!ms_pvInstance || !ms_pvWindow)
        return m_uiLastError = NIIERR_INVALID_ARGUMENT;
    void* directInput = nullptr;
    if (Failed(DirectInput8Create(ms_pvInstance, DIRECTINPUT_VERSION, IID_IDirectInput8A, &directInput,
                                  nullptr)) ||
        !directInput)
        return m_uiLastError = NIIERR_CREATE_FAILED;
    m_pkDirectInput = static_cast<IDirectInput8A*>(directInput);
    return NIIERR_OK;
}

std::uint32_t NiDI8InputSystem::Shutdown()
{
    // The devices go before the DirectInput object they came from.
    NiInputSystem::Shutdown();
    if (m_pkDirectInput)
    {
        m_pkDirectInput->Release();
        m_pkDirectInput = nullptr;
    }
    // With the flag cleared, EnumerateDevices() no longer answers NIIERR_ENUM_DONE.
    m_bEnumerated = false;
    return NIIERR_OK;
}

// The format keeps raw pointers to m_akActions and to the text of m_akActionNames. Changing a name
// or moving the system after this call would leave them pointing at the wrong memory.
void NiDI8InputSystem::BuildActionFormat()
{
    for (std::uint32_t i = 0; i < kActionCount; ++i)
    {
        m_akActions[i] = DIACTIONA{};
        // DirectInput hands this value back with each buffered record, and
        // NiInputDI8GamePad::UpdateDevice() uses it as the action index.
        m_akActions[i].uAppData = i;
        m_akActions[i].dwSemantic = kActionSemantics[i];
        m_akActions[i].lptszActionName = m_akActionNames[i].c_str();
    }
    m_kActionFormat = DIACTIONFORMATA{};
    // Each action takes one 4-byte value, so 21 actions make 84 bytes of device data.
    m_kActionFormat.dwDataSize = 4 * kActionCount;
    m_kActionFormat.dwNumActions = kActionCount;
    m_kActionFormat.rgoAction = m_akActions;
    m_kActionFormat.guidActionMap = kActionMapGuid;
    m_kActionFormat.dwGenre = kGenre;
    m_kActionFormat.dwBufferSize = kActionCount;
    // AddGamePad() reads these two limits back as the raw range of every pad axis.
    m_kActionFormat.lAxisMin = m_iAxisLow;
    m_kActionFormat.lAxisMax = m_iAxisHigh;
    // Copying at most kMaxPath - 1 characters leaves the last zero of the fresh structure as
    // terminator.
    std::strncpy(m_kActionFormat.tszActionMap, kActionFormatName, kMaxPath - 1);
}

// Succeeds once; a repeat gives NIIERR_ENUM_DONE. A failed run leaves m_bEnumerated false, so it
// does not block another attempt.
std::uint32_t NiDI8InputSystem::EnumerateDevices()
{
    if (!m_pkDirectInput)
        return m_uiLastError = NIIERR_INVALID_ARGUMENT;
    if (m_bEnumerated)
        return m_uiLastError = NIIERR_ENUM_DONE;
    BuildActionFormat();
    // Both enumerations call back before they return, so the plain this pointer is enough as
    // context. The format must be complete by now, because AddGamePad() applies it from inside the
    // callback.
    const HRESULT bySemantics = m_pkDirectInput->EnumDevicesBySemantics(
        nullptr, &m_kActionFormat, &OnSemanticDevice, this, DIEDBSFL_ATTACHEDONLY);
    const HRESULT all =
        m_pkDirectInput->EnumDevices(DI8DEVCLASS_ALL, &OnAttachedDevice, this, DIEDFL_ATTACHEDONLY);
    // Only the enumeration calls themselves decide the result. An error noted by a callback stays
    // in m_uiLastError while this function still returns NIIERR_OK.
    if (Failed(bySemantics) || Failed(all))
        return m_uiLastError = NIIERR_CREATE_FAILED;
    m_bEnumerated = true;
    m_bEnumerationComplete = true;
    return NIIERR_OK;
}

// DirectInput lends device for the length of the callback; a pad that is to keep it adds its own
// reference. Every path continues the enumeration, so one unsuitable device does not hide the
// next.
BOOL NiDI8InputSystem::OnSemanticDevice(const DIDEVICEINSTANCEA* instance, IDirectInputDevice8A* device,
                                        std::uint32_t, std::uint32_t, void* ref)
{
    if (!instance || !device || !ref)
        return DIENUM_CONTINUE;
    switch (GetDeviceType(instance->dwDevType))
    {
    case DI8DEVTYPE_JOYSTICK:
    case DI8DEVTYPE_GAMEPAD:
    case DI8DEVTYPE_DRIVING:
    case DI8DEVTYPE_FLIGHT:
    case DI8DEVTYPE_1STPERSON:
    case DI8DEVTYPE_SUPPLEMENTAL:
        static_cast<NiDI8InputSystem*>(ref)->AddGamePad(*instance, device);
        break;
    default: // mouse, keyboard, screen pointer and the rest
        break;
    }
    return DIENUM_CONTINUE;
}

// Finds a free place, applies the action map, describes the device and only then wraps it in a
// pad. The early returns all come before the place is filled, so it stays free.
void NiDI8InputSystem::AddGamePad(const DIDEVICEINSTANCEA& instance, IDirectInputDevice8A* device)
{
    // Takes the lowest empty place: with 0 and 1 in use, the loop stops at 2. The bound is tested
    // before the array is read.
    std::uint32_t place = 0;
    while (place < kMaxGamePads && m_aspGamePads[place])
        ++place;
    if (place == kMaxGamePads)
    {
        m_uiLastError = NIIERR_NO_GAMEPAD_PLACE;
        return;
    }
    // DirectInput does not accept a new action map on an acquired device.
    device->Unacquire();
    if (Failed(device->BuildActionMap(&m_kActionFormat, nullptr, DIDBAM_DEFAULT)) ||
        Failed(device->SetActionMap(&m_kActionFormat, nullptr, DIDSAM_DEFAULT)))
        m_uiLastError = NIIERR_ACTION_MAP_FAILED;
    else
        device->Acquire();
    // One failure stops every later controller of the enumeration too.
    if (m_uiLastError != NIIERR_OK)
        return;

    NiRefPtr<NiDI8InputDeviceInfo> desc =
        new NiDI8InputDeviceInfo(NiInputDeviceInfo::kGamePad, GetDeviceDescCount(), 0,
                                 NameOf(instance.tszProductName), NameOf(instance.tszInstanceName));
    desc->SetGuid(instance.guidInstance);
    EnumerateControls(desc, device);
    // The count is taken before the call because AddDeviceDesc() may change it; a result equal to
    // the old count ends the function without a pad.
    const std::uint32_t count = GetDeviceDescCount();
    if (AddDeviceDesc(desc) == count)
        return;

    NiRefPtr<NiInputDI8GamePad> pad = new NiInputDI8GamePad(desc, device, place);
    DIPROPDWORD deadZone;
    // 2500 of 10,000 means that the first quarter of the way out from the centre still reads as
    // centred.
    deadZone.dwData = kDeadZone;
    if (Succeeded(device->SetProperty(DIPROP_DEADZONE, &deadZone.diph)) && pad->Acquire() != NIIERR_OK)
        pad->SetLastError(NIIERR_DEVICE_LOST);
    for (std::uint32_t axis = 0; axis < NiInputGamePad::kAxisCount; ++axis)
    {
        pad->SetAxisRange(axis, m_iAxisLow, m_iAxisHigh);
        // Action data arrives in the action format's axis range.
        pad->SetAxisRawRange(axis, m_kActionFormat.lAxisMin, m_kActionFormat.lAxisMax);
    }
    pad->SetStatus(NiInputDI8GamePad::kOpen);
    desc->SetInUse(true);
    m_aspGamePads[place] = pad;
    MapDeviceActions(pad);
}

BOOL NiDI8InputSystem::OnAttachedDevice(const DIDEVICEINSTANCEA* instance, void* ref)
{
    if (instance && ref)
        static_cast<NiDI8InputSystem*>(ref)->AddDescription(*instance);
    return DIENUM_CONTINUE;
}

// Game controllers stay kOther and get no description here, since the semantic pass deals with
// them. A device that cannot be created is left out silently.
void NiDI8InputSystem::AddDescription(const DIDEVICEINSTANCEA& instance)
{
    // This device only serves to list the controls and is released at the end; CreateFreeDevice()
    // makes a new one from the stored GUID.
    IDirectInputDevice8A* device = nullptr;
    if (Failed(m_pkDirectInput->CreateDevice(instance.guidInstance, &device, nullptr)) || !device)
        return;
    std::uint32_t kind = NiInputDeviceInfo::kOther;
    switch (GetDeviceType(instance.dwDevType))
    {
    case DI8DEVTYPE_MOUSE:
    case DI8DEVTYPE_SCREENPOINTER:
        kind = NiInputDeviceInfo::kMouse;
        break;
    case DI8DEVTYPE_KEYBOARD:
        kind = NiInputDeviceInfo::kKeyboard;
        break;
    default:
        break;
    }
    if (kind != NiInputDeviceInfo::kOther)
    {
        NiRefPtr<NiDI8InputDeviceInfo> desc = new NiDI8InputDeviceInfo(
            kind, GetDeviceDescCount(), 0, NameOf(instance.tszProductName), NameOf(instance.tszInstanceName));
        desc->SetGuid(instance.guidInstance);
        EnumerateControls(desc, device);
        AddDeviceDesc(desc);
    }
    device->Release();
}

std::uint32_t NiDI8InputSystem::EnumerateControls(NiDI8InputDeviceInfo* desc, IDirectInputDevice8A* device)
{
    if (!desc || !device)
        return NIIERR_INVALID_ARGUMENT;
    return Failed(device->EnumObjects(&OnDeviceObject, desc, DIDFT_ALL)) ? NIIERR_CREATE_FAILED : NIIERR_OK;
}

namespace
{
// The first available description of that kind from DirectInput.
NiDI8InputDeviceInfo* FindAvailable(NiInputSystem& system, std::uint32_t kind)
{
    // The system itself keeps the position of this walk, so starting another one inside the loop
    // would disturb it. Comparing the exact type record is what makes the downcast valid.
    for (NiInputDeviceInfo* desc = system.GetFirstDeviceDesc(); desc; desc = system.GetNextDeviceDesc())
        if (desc->GetKind() == kind && desc->GetTypeRecord() == &NiDI8InputDeviceInfo::ms_kClassInfo)
            return static_cast<NiDI8InputDeviceInfo*>(desc);
    return nullptr;
}
} // namespace

// The caller owns the returned reference and has to release it. desc is written before the device
// is created, so it can be set even when the result is null.
dinput::IDirectInputDevice8A* NiDI8InputSystem::CreateFreeDevice(std::uint32_t kind, NiDI8InputDeviceInfo*& desc)
{
    if (!m_pkDirectInput)
    {
        m_uiLastError = NIIERR_INVALID_ARGUMENT;
        return nullptr;
    }
    desc = FindAvailable(*this, kind);
    if (!desc)
    {
        m_uiLastError = NIIERR_NO_DEVICE;
        return nullptr;
    }
    IDirectInputDevice8A* device = nullptr;
    if (Failed(m_pkDirectInput->CreateDevice(desc->GetGuid(), &device, nullptr)) || !device)
    {
        m_uiLastError = NIIERR_DEVICE_CREATE_FAILED;
        return nullptr;
    }
    return device;
}

void NiDI8InputSystem::FinishOpen(NiInputDevice& device, std::uint32_t setupResult, NiDI8InputDeviceInfo& desc)
{
    // A device whose set-up failed is not acquired. All three outcomes go on to mark the
    // description as in use and to map the actions, so callers learn of a failure from the last
    // error, not from a null pointer.
    if (setupResult != NIIERR_OK)
        m_uiLastError = NIIERR_DEVICE_SETUP_FAILED;
    else if (device.Acquire() != NIIERR_OK)
    {
        m_uiLastError = NIIERR_DEVICE_LOST;
        device.SetLastError(NIIERR_DEVICE_LOST);
    }
    device.SetStatus(0);
    desc.SetInUse(true);
    MapDeviceActions(&device);
}

NiInputMouse* NiDI8InputSystem::OpenMouse()
{
    // A mouse that is already open is returned as it is, without a second device or another
    // set-up.
    if (m_spMouse && m_pkDirectInput)
        return m_spMouse;
    NiDI8InputDeviceInfo* desc = nullptr;
    IDirectInputDevice8A* device = CreateFreeDevice(NiInputDeviceInfo::kMouse, desc);
    if (!device)
        return nullptr;
    NiRefPtr<NiInputDI8Mouse> mouse = new NiInputDI8Mouse(desc, device, m_uiMouseFlags);
    // Creation gave one reference and the constructor added another; dropping the first leaves the
    // mouse as the owner.
    device->Release();
    // The data format and cooperative level cannot be changed on an acquired device, so Setup()
    // runs before FinishOpen() acquires it.
    const std::uint32_t setup = mouse->Setup(ms_pvWindow);
    m_spMouse = mouse.Get();
    FinishOpen(*m_spMouse, setup, *desc);
    return m_spMouse;
}

NiInputKeyboard* NiDI8InputSystem::OpenKeyboard()
{
    if (m_spKeyboard && m_pkDirectInput)
        return m_spKeyboard;
    NiDI8InputDeviceInfo* desc = nullptr;
    IDirectInputDevice8A* device = CreateFreeDevice(NiInputDeviceInfo::kKeyboard, desc);
    if (!device)
        return nullptr;
    NiRefPtr<NiInputDI8Keyboard> keyboard = new NiInputDI8Keyboard(desc, device, m_uiKeyboardFlags);
    // The keyboard holds its own reference by now, so the one from CreateFreeDevice() is given
    // back.
    device->Release();
    const std::uint32_t setup = keyboard->Setup(ms_pvWindow);
    m_spKeyboard = keyboard.Get();
    FinishOpen(*m_spKeyboard, setup, *desc);
    return m_spKeyboard;
}

// Creates nothing, as the pads were opened during enumeration. index is compared with the port in
// the description, not with the place in the array: 3 finds the pad on port 3 wherever it is
// stored. Any index from kMaxGamePads up gives the first open pad. Finding no match returns null
// without setting the last error.
NiInputGamePad* NiDI8InputSystem::OpenGamePad(std::uint32_t index, std::uint32_t)
{
    if (!m_pkDirectInput)
    {
        m_uiLastError = NIIERR_INVALID_ARGUMENT;
        return nullptr;
    }
    for (const auto& pad : m_aspGamePads)
    {
        if (!pad)
            continue;
        if (index >= kMaxGamePads)
            return pad;
        if (pad->GetDesc() && pad->GetDesc()->GetPort() == index)
            return pad;
    }
    return nullptr;
}

// Goes on after a lost device so that each one gets its attempt. A failure other than
// NIIERR_DEVICE_LOST is kept only in that device's last error and does not change the result.
std::uint32_t NiDI8InputSystem::ReacquireDevices()
{
    bool lost = false;
    for (NiInputDevice* device : OpenDevices())
    {
        const std::uint32_t result = device->Acquire();
        device->SetLastError(result);
        if (result == NIIERR_DEVICE_LOST)
            lost = true;
    }
    return lost ? NIIERR_DEVICE_LOST : NIIERR_OK;
}

// Lets the user edit the bindings in DirectInput's dialog, then applies the format to each pad
// again so that the changes take effect. Errors are returned without being stored in
// m_uiLastError.
std::uint32_t NiDI8InputSystem::ConfigureDevices()
{
    if (!m_pkDirectInput)
        return NIIERR_INVALID_ARGUMENT;
    DICONFIGUREDEVICESPARAMSA params;
    params.dwcUsers = 1;
    params.dwcFormats = 1;
    params.lprgFormats = &m_kActionFormat;
    params.hwnd = ms_pvWindow;
    if (Failed(m_pkDirectInput->ConfigureDevices(nullptr, &params, DICD_EDIT, nullptr)))
        return NIIERR_NOT_SUPPORTED;
    for (const auto& pad : m_aspGamePads)
    {
        auto* di8 = static_cast<NiInputDI8GamePad*>(pad.Get());
        if (!di8 || !di8->GetDIDevice())
            continue;
        // The map can only be replaced while the device is unacquired, and it has to be built
        // before it is set.
        di8->GetDIDevice()->Unacquire();
        di8->GetDIDevice()->BuildActionMap(&m_kActionFormat, nullptr, DIDBAM_DEFAULT);
        di8->GetDIDevice()->SetActionMap(&m_kActionFormat, nullptr, DIDSAM_DEFAULT);
    }
    // The pads were unacquired above, so the open devices are acquired again before the update
    // reads them.
    for (NiInputDevice* device : OpenDevices())
        device->Acquire();
    UpdateDevices();
    return NIIERR_OK;
}
