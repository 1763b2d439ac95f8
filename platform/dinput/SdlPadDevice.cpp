/*
 * Presents an SDL game controller as a DirectInput game pad that is read through an action map.
 * BuildActionMap assigns controls to a game's actions, and SetActionMap turns the result into the
 * list m_mapped. Acquire takes a first snapshot of the raw values; each Poll then takes another,
 * converts the mapped controls of both to DirectInput values and pushes a record for each
 * difference, which GetDeviceData hands out. Without Poll no records appear. Table index, object
 * instance number and snapshot index are the same number throughout, so the tables' order decides
 * which control an action gets.
 */
#include "platform/dinput/SdlPadDevice.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/win32/SdlLibrary.h"

namespace dinput
{
namespace
{
// Ties one DirectInput axis to its SDL source. The trigger flag matters for scaling, because SDL
// reports triggers from 0 to 32767 and sticks from -32768 to 32767.
struct AxisInfo
{
    const GUID* guid;
    std::uint32_t offset; // as in DirectInput's joystick state
    const char* name;
    SDL_GameControllerAxis sdl;
    bool trigger;
};

// The position in this table is the axis's instance number. BuildActionMap deals axes out in this
// order, so the sticks are used up before the triggers, and a reordering would change what
// existing action maps refer to.
constexpr AxisInfo kAxisInfo[SdlPadDevice::kAxes] = {
    {&GUID_XAxis, 0, "X Axis", SDL_CONTROLLER_AXIS_LEFTX, false},
    {&GUID_YAxis, 4, "Y Axis", SDL_CONTROLLER_AXIS_LEFTY, false},
    {&GUID_RxAxis, 12, "X Rotation", SDL_CONTROLLER_AXIS_RIGHTX, false},
    {&GUID_RyAxis, 16, "Y Rotation", SDL_CONTROLLER_AXIS_RIGHTY, false},
    {&GUID_ZAxis, 8, "Z Axis", SDL_CONTROLLER_AXIS_TRIGGERLEFT, true},
    {&GUID_RzAxis, 20, "Z Rotation", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true},
};

// These offsets follow DirectInput's joystick state, where the hats begin at byte 32 and the
// buttons at byte 48, one byte each.
constexpr std::uint32_t kHatOffset = 32;
constexpr std::uint32_t kButtonOffset = 48;
// About half of a trigger's travel of 32767; from here on the trigger counts as a pressed button.
constexpr std::int32_t kTriggerPressed = 16384;

// Button order: the four face buttons from the top clockwise-ish (top, bottom, left, right),
// shoulders, start, back, the triggers as buttons, the stick clicks, the guide button.
// A negative entry is a trigger axis read as a button.
constexpr int kButtonSource[SdlPadDevice::kButtons] = {
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_BACK,
    -1 - SDL_CONTROLLER_AXIS_TRIGGERLEFT,
    -1 - SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
};

// Our instance GUIDs carry the SDL joystick id in Data1 and this tag in Data4.
constexpr std::uint8_t kTag[8] = {'S', 'D', 'L', 'P', 'A', 'D', 0, 0};
} // namespace

// The same joystick id always gives the same GUID, so a GUID from an enumeration can later be
// turned back into the id without keeping a table.
GUID SdlPadDevice::InstanceGuid(std::int32_t joystickId)
{
    GUID guid;
    guid.Data1 = std::uint32_t(joystickId);
    guid.Data2 = 0x5344;
    guid.Data3 = 0x4C32;
    std::memcpy(guid.Data4, kTag, sizeof(kTag));
    return guid;
}

bool SdlPadDevice::JoystickIdOf(const GUID& guid, std::int32_t& joystickId)
{
    // Rebuilds the GUID from the id it claims to carry and compares the whole, so a foreign GUID
    // fails on any of its other fields. It does not tell whether the pad is still attached;
    // CreateDevice finds that out.
    if (!(guid == InstanceGuid(std::int32_t(guid.Data1))))
        return false;
    joystickId = std::int32_t(guid.Data1);
    return true;
}

// Fills the description from SDL's current device list without opening the pad. False means the
// index is out of range, the joystick has no game controller mapping or its id is invalid; the
// output is untouched then.
bool SdlPadDevice::Describe(int deviceIndex, DIDEVICEINSTANCEA& instance)
{
    if (deviceIndex < 0 || deviceIndex >= SDL_NumJoysticks() || !SDL_IsGameController(deviceIndex))
        return false;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0)
        return false;
    instance = DIDEVICEINSTANCEA{};
    instance.guidInstance = InstanceGuid(id);
    const SDL_JoystickGUID product = SDL_JoystickGetDeviceGUID(deviceIndex);
    static_assert(sizeof(product.data) == 16);
    // SDL's 16 bytes are spread over the GUID's fields as 4, 2, 2 and 8 bytes. Copying bytes keeps
    // their order in memory, with no conversion of the integer fields.
    std::memcpy(&instance.guidProduct.Data1, product.data, 4);
    std::memcpy(&instance.guidProduct.Data2, product.data + 4, 2);
    std::memcpy(&instance.guidProduct.Data3, product.data + 6, 2);
    std::memcpy(instance.guidProduct.Data4, product.data + 8, 8);
    instance.dwDevType = DI8DEVTYPE_GAMEPAD | DI8DEVTYPEGAMEPAD_STANDARD << 8;
    // SDL may return null for the name; CopyName makes that an empty string.
    CopyName(instance.tszInstanceName, SDL_GameControllerNameForIndex(deviceIndex));
    CopyName(instance.tszProductName, SDL_GameControllerNameForIndex(deviceIndex));
    instance.wUsagePage = 1;
    instance.wUsage = 5;
    return true;
}

SdlPadDevice::SdlPadDevice(const DIDEVICEINSTANCEA& instance, _SDL_GameController* controller)
    : SdlInputDevice(instance), m_pController(controller)
{
    // Our own hold on SDL's controller subsystem: the device may outlive its DirectInput object.
    m_bSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// The controller is closed before the hold on the subsystem is given up, since quitting the
// subsystem first could take the open controller with it.
SdlPadDevice::~SdlPadDevice()
{
    if (m_pController)
        SDL_GameControllerClose(m_pController);
    if (m_bSubsystem)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlPadDevice::IsAttached() const
{
    return m_pController && SDL_GameControllerGetAttached(m_pController);
}

// Lists the axes, the hat and the buttons, in that order, until the callback stops it. Instance
// numbers start at 0 within each kind; the type bits in dwType tell the kinds apart.
HRESULT SdlPadDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* ref, std::uint32_t)
{
    if (!callback)
        return DIERR_INVALIDPARAM;
    for (int i = 0; i < kAxes; ++i)
    {
        DIDEVICEOBJECTINSTANCEA object;
        object.guidType = *kAxisInfo[i].guid;
        object.dwOfs = kAxisInfo[i].offset;
        object.dwType = DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(std::uint32_t(i));
        object.dwFlags = DIDOI_ASPECTPOSITION;
        CopyName(object.tszName, kAxisInfo[i].name);
        if (callback(&object, ref) == DIENUM_STOP)
            return DI_OK;
    }
    {
        DIDEVICEOBJECTINSTANCEA object;
        object.guidType = GUID_POV;
        object.dwOfs = kHatOffset;
        object.dwType = DIDFT_POV | DIDFT_MAKEINSTANCE(0);
        CopyName(object.tszName, "Hat Switch");
        if (callback(&object, ref) == DIENUM_STOP)
            return DI_OK;
    }
    for (int i = 0; i < kButtons; ++i)
    {
        DIDEVICEOBJECTINSTANCEA object;
        object.guidType = GUID_Button;
        object.dwOfs = kButtonOffset + std::uint32_t(i);
        object.dwType = DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(std::uint32_t(i));
        const std::string name = "Button " + std::to_string(i);
        CopyName(object.tszName, name.c_str());
        if (callback(&object, ref) == DIENUM_STOP)
            return DI_OK;
    }
    return DI_OK;
}

HRESULT SdlPadDevice::GetProperty(std::uint32_t property, DIPROPHEADER* header)
{
    if (!header || header->dwHeaderSize != sizeof(DIPROPHEADER))
        return DIERR_INVALIDPARAM;
    // The range is shared by all axes, so the answer does not depend on which object the header
    // names.
    if (property == DIPROP_RANGE && header->dwSize == sizeof(DIPROPRANGE))
    {
        auto* range = reinterpret_cast<DIPROPRANGE*>(header);
        range->lMin = m_iAxisLow;
        range->lMax = m_iAxisHigh;
        return DI_OK;
    }
    if (property == DIPROP_DEADZONE && header->dwSize == sizeof(DIPROPDWORD))
    {
        // Without an offset, entry 0 answers. With one, the axis is found by its state offset: 12
        // leads to entry 2, the right stick's horizontal axis.
        int axis = 0;
        if (header->dwHow == DIPH_BYOFFSET)
        {
            axis = -1;
            for (int i = 0; i < kAxes; ++i)
                if (kAxisInfo[i].offset == header->dwObj)
                    axis = i;
            if (axis < 0)
                return DIERR_OBJECTNOTFOUND;
        }
        reinterpret_cast<DIPROPDWORD*>(header)->dwData = m_uDeadZone[axis];
        return DI_OK;
    }
    return SdlInputDevice::GetProperty(property, header);
}

HRESULT SdlPadDevice::SetProperty(std::uint32_t property, const DIPROPHEADER* header)
{
    if (!header || header->dwHeaderSize != sizeof(DIPROPHEADER))
        return DIERR_INVALIDPARAM;
    if (property == DIPROP_RANGE)
    {
        if (header->dwSize != sizeof(DIPROPRANGE) || header->dwHow != DIPH_DEVICE)
            return DIERR_INVALIDPARAM;
        const auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
        // An empty or reversed range is refused, so the low end stays below the high end for
        // ScaleAxis.
        if (range->lMin >= range->lMax)
            return DIERR_INVALIDPARAM;
        m_iAxisLow = range->lMin;
        m_iAxisHigh = range->lMax;
        return DI_OK;
    }
    if (property == DIPROP_DEADZONE)
    {
        if (header->dwSize != sizeof(DIPROPDWORD))
            return DIERR_INVALIDPARAM;
        const std::uint32_t value = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
        // Dead zones are in ten-thousandths of the axis's travel from its centre, so 10000 covers
        // all of it.
        if (value > 10000)
            return DIERR_INVALIDPARAM;
        if (header->dwHow == DIPH_DEVICE)
        {
            // A device-wide value overwrites zones that were set for single axes before.
            for (std::uint32_t& zone : m_uDeadZone)
                zone = value;
            return DI_OK;
        }
        if (header->dwHow == DIPH_BYOFFSET)
            for (int i = 0; i < kAxes; ++i)
                if (kAxisInfo[i].offset == header->dwObj)
                {
                    m_uDeadZone[i] = value;
                    return DI_OK;
                }
        return DIERR_OBJECTNOTFOUND;
    }
    return SdlInputDevice::SetProperty(property, header);
}

HRESULT SdlPadDevice::GetDeviceState(std::uint32_t, void*)
{
    // Read through the action map only.
    return DIERR_UNSUPPORTED;
}

HRESULT SdlPadDevice::SetDataFormat(const DIDATAFORMAT*)
{
    return DIERR_UNSUPPORTED;
}

// Maps a raw SDL value to the range the game chose. It is first brought to -1 to 1, then the dead
// zone is cut out and the rest stretched, so that the output starts at the centre without a jump
// and still reaches both ends. A stick at 16384 with dead zone 2000 and range -1000 to 1000: about
// 0.5, less 0.2, divided by 0.8 gives 0.375, and the result is 375.
std::int32_t SdlPadDevice::ScaleAxis(std::int32_t sdlValue, bool trigger, std::uint32_t deadZone,
                                     std::int32_t low, std::int32_t high)
{
    // A trigger's 0 to 32767 is stretched over the full span, so a released trigger sits at the
    // low end and not in the middle.
    double n = trigger ? double(sdlValue) / 32767.0 * 2.0 - 1.0 : double(sdlValue) / 32767.0;
    // Needed for -32768, which divided by 32767 falls just below -1.
    n = std::fmax(-1.0, std::fmin(1.0, n));
    const double zone = std::fmin(double(deadZone), 10000.0) / 10000.0;
    // Also guards the division below: with a full dead zone of 1.0 every value ends here, so 1.0 -
    // zone is never zero there.
    if (std::fabs(n) <= zone)
        n = 0.0;
    else
        n = std::copysign((std::fabs(n) - zone) / (1.0 - zone), n);
    return low + std::int32_t(std::lround((n + 1.0) / 2.0 * (double(high) - double(low))));
}

// Gives the direction in hundredths of a degree clockwise from up, or -1 when centred. Opposite
// directions cancel out: up with right is 4500, while up, down and right together leave only
// right, 9000.
std::int32_t SdlPadDevice::HatFromPad(bool up, bool down, bool left, bool right)
{
    const bool vertical = up != down;
    const bool horizontal = left != right;
    if (vertical && up)
        return horizontal ? (right ? 4500 : 31500) : 0;
    if (vertical)
        return horizontal ? (right ? 13500 : 22500) : 18000;
    if (horizontal)
        return right ? 9000 : 27000;
    return -1;
}

// Collects raw values only; range and dead zone are applied later in ValueOf. Callers run
// SDL_GameControllerUpdate first, because automatic joystick updates are switched off and the
// values would otherwise be stale.
SdlPadDevice::Snapshot SdlPadDevice::Read() const
{
    Snapshot state;
    if (!m_pController)
        return state;
    for (int i = 0; i < kAxes; ++i)
        state.axes[i] = SDL_GameControllerGetAxis(m_pController, kAxisInfo[i].sdl);
    for (int i = 0; i < kButtons; ++i)
    {
        // Trigger entries are stored as -1 - axis, which keeps them negative even for axis 0 and
        // apart from button 0. Axis 4 is stored as -5, and -1 - (-5) gives 4 again.
        const int source = kButtonSource[i];
        state.buttons[i] =
            source >= 0 ? SDL_GameControllerGetButton(m_pController, SDL_GameControllerButton(source)) != 0
                        : SDL_GameControllerGetAxis(m_pController, SDL_GameControllerAxis(-1 - source)) >=
                              kTriggerPressed;
    }
    auto button = [&](SDL_GameControllerButton b)
    { return SDL_GameControllerGetButton(m_pController, b) != 0; };
    state.hat = HatFromPad(button(SDL_CONTROLLER_BUTTON_DPAD_UP), button(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                           button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    return state;
}

// Gives the value as it appears in a record. Negative results, such as a centred hat's -1 or an
// axis below zero, wrap to unsigned, and the reader casts them back to signed.
std::uint32_t SdlPadDevice::ValueOf(const Snapshot& state, const Mapped& mapped) const
{
    switch (mapped.kind)
    {
    case Kind::Axis:
        return std::uint32_t(ScaleAxis(state.axes[mapped.index], kAxisInfo[mapped.index].trigger,
                                       m_uDeadZone[mapped.index], m_iAxisLow, m_iAxisHigh));
    case Kind::Button:
        return state.buttons[mapped.index] ? 0x80 : 0;
    case Kind::Hat:
    default:
        return std::uint32_t(state.hat);
    }
}

std::uint32_t SdlPadDevice::OffsetOf(const Mapped& mapped)
{
    switch (mapped.kind)
    {
    case Kind::Axis:
        return kAxisInfo[mapped.index].offset;
    case Kind::Button:
        return kButtonOffset + std::uint32_t(mapped.index);
    case Kind::Hat:
    default:
        return kHatOffset;
    }
}

HRESULT SdlPadDevice::Acquire()
{
    // An acquired device would make the base class answer DI_NOEFFECT even though the pad is gone.
    // Letting go first sends the call through OnAcquire, which reports the pad as unplugged.
    if (IsAcquired() && !IsAttached())
        Unacquire();
    return SdlInputDevice::Acquire();
}

HRESULT SdlPadDevice::OnAcquire()
{
    if (!IsAttached())
        return DIERR_UNPLUGGED;
    SDL_GameControllerUpdate();
    // The starting point for Poll's comparison. A button already held now gives no record until it
    // is released.
    m_last = Read();
    return DI_OK;
}

HRESULT SdlPadDevice::Poll()
{
    const HRESULT readable = CheckReadable();
    if (Failed(readable))
        return readable;
    if (!IsAttached())
    {
        // An unplugged pad is treated like a lost focus: this call reports the loss, and later
        // ones find the device unacquired until Acquire succeeds again.
        Unacquire();
        return DIERR_INPUTLOST;
    }
    SDL_GameControllerUpdate();
    const Snapshot now = Read();
    for (const Mapped& mapped : m_mapped)
    {
        const std::uint32_t value = ValueOf(now, mapped);
        // Both snapshots are converted with the present settings, so changing the range or a dead
        // zone makes no records by itself, and jitter inside the dead zone stays silent.
        if (value != ValueOf(m_last, mapped))
            PushRecord(OffsetOf(mapped), value, mapped.appData);
    }
    // Replaced even if the buffer was full, so a change lost to an overflow is not sent again.
    m_last = now;
    return DI_OK;
}

// Proposes a mapping by writing object ids into the caller's format; the device itself is not
// changed until SetActionMap. Three button actions, for example, get instances 0, 1 and 2, which
// are Y, A and X.
HRESULT SdlPadDevice::BuildActionMap(DIACTIONFORMATA* format, const char*, std::uint32_t)
{
    if (!format || (format->dwNumActions && !format->rgoAction))
        return DIERR_INVALIDPARAM;
    // The n-th action of a control type gets the n-th control of that type.
    int axes = 0, buttons = 0, hats = 0;
    bool mappedAny = false;
    for (std::uint32_t i = 0; i < format->dwNumActions; ++i)
    {
        DIACTIONA& action = format->rgoAction[i];
        std::uint32_t objectId = 0;
        switch (action.dwSemantic & DISEM_TYPE_MASK)
        {
        case DISEM_TYPE_AXIS:
            if (axes < kAxes)
                objectId = DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(std::uint32_t(axes));
            // Counts on past the last axis, so surplus actions find no control and no control is
            // given out twice.
            ++axes;
            break;
        case DISEM_TYPE_BUTTON:
            if (buttons < kButtons)
                objectId = DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(std::uint32_t(buttons));
            ++buttons;
            break;
        case DISEM_TYPE_POV:
            if (hats < 1)
                objectId = DIDFT_POV | DIDFT_MAKEINSTANCE(0);
            ++hats;
            break;
        default:
            break;
        }
        // 0 can stand for no control because a real id carries type bits even for instance 0. Such
        // actions are left as the caller passed them.
        if (objectId == 0)
            continue;
        action.guidInstance = m_instance.guidInstance;
        action.dwObjID = objectId;
        action.dwHow = DIAH_DEFAULT;
        mappedAny = true;
    }
    // DI_NOEFFECT is a success code as well; it tells the game that none of its actions suits this
    // pad.
    return mappedAny ? DI_OK : DI_NOEFFECT;
}

// Takes over the actions that name this pad's instance GUID and skips the rest, so one format can
// be applied to several devices in turn. An action's uAppData comes back with each of its records.
HRESULT SdlPadDevice::SetActionMap(DIACTIONFORMATA* format, const char*, std::uint32_t)
{
    if (!format || (format->dwNumActions && !format->rgoAction))
        return DIERR_INVALIDPARAM;
    if (IsAcquired())
        return DIERR_ACQUIRED;
    // Gathered in a local list and moved into place at the end, replacing the earlier map as a
    // whole.
    std::vector<Mapped> mapped;
    for (std::uint32_t i = 0; i < format->dwNumActions; ++i)
    {
        const DIACTIONA& action = format->rgoAction[i];
        if (action.dwHow == DIAH_UNMAPPED || (action.dwHow & DIAH_ERROR) ||
            !(action.guidInstance == m_instance.guidInstance))
            continue;
        const std::uint32_t type = DIDFT_GETTYPE(action.dwObjID);
        const int index = int(DIDFT_GETINSTANCE(action.dwObjID));
        // The type is tested against a mask, so relative and absolute axes both count, and the
        // index is checked because Read's snapshot is later indexed with it. Ids that fit no
        // control are dropped without an error.
        if ((type & DIDFT_AXIS) && index < kAxes)
            mapped.push_back({Kind::Axis, index, action.uAppData});
        else if ((type & DIDFT_BUTTON) && index < kButtons)
            mapped.push_back({Kind::Button, index, action.uAppData});
        else if ((type & DIDFT_POV) && index == 0)
            mapped.push_back({Kind::Hat, 0, action.uAppData});
    }
    // A format without a usable range, such as 0 to 0, leaves the present one in force.
    if (format->lAxisMin < format->lAxisMax)
    {
        m_iAxisLow = format->lAxisMin;
        m_iAxisHigh = format->lAxisMax;
    }
    // The buffer size comes with the format, so a game need not set the property itself; a size of
    // 0 would leave Poll's records with nowhere to go.
    SetBufferSize(format->dwBufferSize);
    m_mapped = std::move(mapped);
    m_bActionMapSet = true;
    return DI_OK;
}
} // namespace dinput
