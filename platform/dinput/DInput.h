/*
 * Declares the constants, structures and two abstract interfaces through which callers read the
 * mouse, the keyboard and game controllers. DirectInput8Create gives an IDirectInput8A, which
 * enumerates devices and creates an IDirectInputDevice8A for an instance GUID. The caller then
 * describes the state layout with a DIDATAFORMAT, or with an action map, and acquires the device.
 * Input is read as a snapshot with GetDeviceState or as buffered records with GetDeviceData; under
 * a data format both use the same byte offsets. Calls other than the reference counting report
 * through an HRESULT, negative for failure.
 */
#pragma once
// Our own layer in place of DirectInput 8: the system mouse, the system keyboard and game
// controllers, read through SDL2. Mouse motion, wheel and buttons and the keyboard come from the
// SDL events that the window layer's message queue takes (platform/win32); game controllers are
// SDL game controllers, read when polled.
//
// The shape follows DirectInput 8 (ANSI interfaces): the numbers callers and stored data depend
// on (GUIDs, error codes, device types, cooperative-level bits, property ids, scan codes, data
// offsets, semantics) are DirectInput's own. Main thread only.
#include <cstdint>

namespace dinput
{
using HRESULT = std::int32_t;
using BOOL = std::int32_t;

// Only the sign counts: DI_NOTATTACHED and DI_BUFFEROVERFLOW are 1 and so pass as success. A
// caller that cares about them compares with the code itself.
constexpr bool Failed(HRESULT hr)
{
    return hr < 0;
}
constexpr bool Succeeded(HRESULT hr)
{
    return hr >= 0;
}

struct GUID
{
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};

    friend constexpr bool operator==(const GUID& a, const GUID& b)
    {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i])
                return false;
        return true;
    }
};

// --- GUIDs ------------------------------------------------------------------------------------
inline constexpr GUID IID_IDirectInput8A = {
    0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
inline constexpr GUID IID_IDirectInput8W = {
    0xBF798031, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
inline constexpr GUID GUID_SysMouse = {
    0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID GUID_SysKeyboard = {
    0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID GUID_XAxis = {
    0xA36D02E0, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID GUID_YAxis = {
    0xA36D02E1, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID GUID_ZAxis = {
    0xA36D02E2, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID GUID_RxAxis = {
    0xA36D02F4, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID GUID_RyAxis = {
    0xA36D02F5, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID GUID_RzAxis = {
    0xA36D02E3, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID GUID_Slider = {
    0xA36D02E4, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID GUID_Button = {
    0xA36D02F0, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID GUID_Key = {
    0x55728220, 0xD33C, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID GUID_POV = {
    0xA36D02F2, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID GUID_Unknown = {
    0xA36D02F3, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// --- results ------------------------------------------------------------------------------------
constexpr std::uint32_t DIRECTINPUT_VERSION = 0x0800;

// Codes written as 0x8... have the top bit set, and the cast to the signed HRESULT makes them
// negative: 0x8007001E becomes -2147024866, so Failed holds. Some names share a number
// (DI_NOTATTACHED, DI_BUFFEROVERFLOW and DI_NOEFFECT are all 1), so such a code has a meaning only
// together with the call that returned it.
enum : HRESULT
{
    DI_OK = 0,
    DI_NOTATTACHED = 1, // S_FALSE
    DI_BUFFEROVERFLOW = 1,
    DI_NOEFFECT = 1,
    DI_POLLEDDEVICE = 2,
    DIERR_OLDDIRECTINPUTVERSION = HRESULT(0x8007047Eu),
    DIERR_BETADIRECTINPUTVERSION = HRESULT(0x80070481u),
    DIERR_BADDRIVERVER = HRESULT(0x80070077u),
    DIERR_DEVICENOTREG = HRESULT(0x80040154u),
    DIERR_NOTFOUND = HRESULT(0x80070002u),
    DIERR_OBJECTNOTFOUND = HRESULT(0x80070002u),
    DIERR_INVALIDPARAM = HRESULT(0x80070057u),
    DIERR_NOINTERFACE = HRESULT(0x80004002u),
    DIERR_GENERIC = HRESULT(0x80004005u),
    DIERR_OUTOFMEMORY = HRESULT(0x8007000Eu),
    DIERR_UNSUPPORTED = HRESULT(0x80004001u),
    DIERR_NOTINITIALIZED = HRESULT(0x80070015u),
    DIERR_ALREADYINITIALIZED = HRESULT(0x800704DFu),
    DIERR_INPUTLOST = HRESULT(0x8007001Eu),
    DIERR_ACQUIRED = HRESULT(0x800700AAu),
    DIERR_NOTACQUIRED = HRESULT(0x8007000Cu),
    DIERR_OTHERAPPHASPRIO = HRESULT(0x80070005u),
    DIERR_NOTBUFFERED = HRESULT(0x80040207u),
    DIERR_UNPLUGGED = HRESULT(0x80040209u),
};

// --- device classes, types and enumeration ----------------------------------------------------
enum : std::uint32_t
{
    DI8DEVCLASS_ALL = 0,
    DI8DEVCLASS_DEVICE = 1,
    DI8DEVCLASS_POINTER = 2,
    DI8DEVCLASS_KEYBOARD = 3,
    DI8DEVCLASS_GAMECTRL = 4,

    DI8DEVTYPE_DEVICE = 0x11,
    DI8DEVTYPE_MOUSE = 0x12,
    DI8DEVTYPE_KEYBOARD = 0x13,
    DI8DEVTYPE_JOYSTICK = 0x14,
    DI8DEVTYPE_GAMEPAD = 0x15,
    DI8DEVTYPE_DRIVING = 0x16,
    DI8DEVTYPE_FLIGHT = 0x17,
    DI8DEVTYPE_1STPERSON = 0x18,
    DI8DEVTYPE_DEVICECTRL = 0x19,
    DI8DEVTYPE_SCREENPOINTER = 0x1A,
    DI8DEVTYPE_REMOTE = 0x1B,
    DI8DEVTYPE_SUPPLEMENTAL = 0x1C,

    // Subtypes mean something only beside their type: 2 is a traditional mouse and also a standard
    // gamepad. DirectInput keeps the subtype in the second byte of dwDevType, so such a gamepad
    // reads 0x0215.
    DI8DEVTYPEMOUSE_TRADITIONAL = 2,
    DI8DEVTYPEKEYBOARD_PCENH = 4,
    DI8DEVTYPEGAMEPAD_STANDARD = 2,

    DIEDFL_ALLDEVICES = 0,
    DIEDFL_ATTACHEDONLY = 1,

    // Zero does not mean the same as for EnumDevices: DIEDFL 0 takes in all devices, while
    // DIEDBSFL 0 keeps to attached ones.
    DIEDBSFL_ATTACHEDONLY = 0,
    DIEDBSFL_THISUSER = 0x10,
    DIEDBSFL_AVAILABLEDEVICES = 0x1000,

    DIEDBS_MAPPEDPRI1 = 1,
    DIEDBS_MAPPEDPRI2 = 2,
    DIEDBS_RECENTDEVICE = 0x10,
    DIEDBS_NEWDEVICE = 0x20,

    DIENUM_STOP = 0,
    DIENUM_CONTINUE = 1,
};

// Drops the subtype and any higher bits, so that the result can be compared with the DI8DEVTYPE
// values: 0x0215 gives 0x15, DI8DEVTYPE_GAMEPAD.
constexpr std::uint32_t GetDeviceType(std::uint32_t devType)
{
    return devType & 0xFF;
}

// --- cooperative levels --------------------------------------------------------------------------
enum : std::uint32_t
{
    DISCL_EXCLUSIVE = 0x1,
    DISCL_NONEXCLUSIVE = 0x2,
    DISCL_FOREGROUND = 0x4,
    DISCL_BACKGROUND = 0x8,
    DISCL_NOWINKEY = 0x10,
};

// --- objects and data formats ----------------------------------------------------------------------
enum : std::uint32_t
{
    // An object id packs three things: kind bits in the low byte, the instance number in bits 8 to
    // 23 and DIDFT_OPTIONAL in bit 31. DIDFT_AXIS and DIDFT_BUTTON each join two kinds, so test
    // them as masks for nonzero, not for equality: a relative axis is 0x1, not 0x3.
    DIDFT_ALL = 0,
    DIDFT_RELAXIS = 0x1,
    DIDFT_ABSAXIS = 0x2,
    DIDFT_AXIS = 0x3,
    DIDFT_PSHBUTTON = 0x4,
    DIDFT_TGLBUTTON = 0x8,
    DIDFT_BUTTON = 0xC,
    DIDFT_POV = 0x10,
    DIDFT_ANYINSTANCE = 0x00FFFF00,
    DIDFT_OPTIONAL = 0x80000000,

    // Format-wide flags for DIDATAFORMAT, numbered the opposite way to the DIDFT bits: 1 is
    // absolute here and relative there. Mixing the two sets compiles and swaps the axis mode.
    DIDF_ABSAXIS = 0x1,
    DIDF_RELAXIS = 0x2,

    DIDOI_ASPECTPOSITION = 0x100,

    DIGDD_PEEK = 0x1,
    DI_INFINITE = 0xFFFFFFFF,
};

// Numbers above 0xFFFF are cut so that they cannot run into DIDFT_OPTIONAL. 0x1E gives 0x1E00, and
// 0xFFFF gives exactly DIDFT_ANYINSTANCE.
constexpr std::uint32_t DIDFT_MAKEINSTANCE(std::uint32_t n)
{
    return (n & 0xFFFF) << 8;
}
// The mask after the shift removes the optional bit, which lands in bit 23: 0x80001E0C shifts to
// 0x0080001E and comes out as 0x1E. An id made with DIDFT_ANYINSTANCE gives 0xFFFF, a wildcard and
// not a real number.
constexpr std::uint32_t DIDFT_GETINSTANCE(std::uint32_t id)
{
    return (id >> 8) & 0xFFFF;
}
constexpr std::uint32_t DIDFT_GETTYPE(std::uint32_t id)
{
    return id & 0xFF;
}

// Offsets in the mouse state (DIMOUSESTATE2).
enum : std::uint32_t
{
    DIMOFS_X = 0,
    DIMOFS_Y = 4,
    DIMOFS_Z = 8,
    DIMOFS_BUTTON0 = 12,
    DIMOFS_BUTTON7 = 19,
};

// Three 4-byte axes, then one byte per button from offset 12, matching the DIMOFS values.
// c_dfDIMouse covers just the first 16 bytes and c_dfDIMouse2 all 20, so a field moved or added
// here must be followed in the offsets and the formats.
struct DIMOUSESTATE2
{
    std::int32_t lX = 0;
    std::int32_t lY = 0;
    std::int32_t lZ = 0;
    std::uint8_t rgbButtons[8] = {};
};
static_assert(sizeof(DIMOUSESTATE2) == 20);

// One wanted object and the byte of the state block where its value goes. In DirectInput a null
// pguid means that the type GUID is not looked at, leaving dwType to decide. The GUID is held by
// pointer, so it must outlive the format.
struct DIOBJECTDATAFORMAT
{
    const GUID* pguid = nullptr;
    std::uint32_t dwOfs = 0;
    std::uint32_t dwType = 0;
    std::uint32_t dwFlags = 0;
};

struct DIDATAFORMAT
{
    std::uint32_t dwSize = 0;
    std::uint32_t dwObjSize = 0;
    std::uint32_t dwFlags = 0;
    std::uint32_t dwDataSize = 0;
    std::uint32_t dwNumObjs = 0;
    const DIOBJECTDATAFORMAT* rgodf = nullptr;
};

// The predefined formats: the 4-button and 8-button mouse (relative axes) and the keyboard
// (256 bytes by scan code).
extern const DIDATAFORMAT c_dfDIMouse;
extern const DIDATAFORMAT c_dfDIMouse2;
extern const DIDATAFORMAT c_dfDIKeyboard;

// One buffered record.
struct DIDEVICEOBJECTDATA
{
    // Under a data format, the byte offset of the object that changed: 12 is the first mouse
    // button, and with the keyboard format it is the scan code itself.
    std::uint32_t dwOfs = 0;
    std::uint32_t dwData = 0;
    std::uint32_t dwTimeStamp = 0;
    std::uint32_t dwSequence = 0;
    std::uintptr_t uAppData = 0; // the action's application value on action-mapped devices
};

constexpr std::uint32_t kMaxPath = 260;

struct DIDEVICEINSTANCEA
{
    std::uint32_t dwSize = sizeof(DIDEVICEINSTANCEA);
    GUID guidInstance;
    GUID guidProduct;
    std::uint32_t dwDevType = 0;
    char tszInstanceName[kMaxPath] = {};
    char tszProductName[kMaxPath] = {};
    GUID guidFFDriver;
    std::uint16_t wUsagePage = 0;
    std::uint16_t wUsage = 0;
};

struct DIDEVICEOBJECTINSTANCEA
{
    std::uint32_t dwSize = sizeof(DIDEVICEOBJECTINSTANCEA);
    GUID guidType;
    std::uint32_t dwOfs = 0;
    std::uint32_t dwType = 0;
    std::uint32_t dwFlags = 0;
    char tszName[kMaxPath] = {};
};

// --- properties ---------------------------------------------------------------------------------
enum : std::uint32_t
{
    DIPROP_BUFFERSIZE = 1,
    DIPROP_AXISMODE = 2,
    DIPROP_GRANULARITY = 3,
    DIPROP_RANGE = 4,
    DIPROP_DEADZONE = 5,
    DIPROP_SATURATION = 6,

    DIPH_DEVICE = 0,
    DIPH_BYOFFSET = 1,
    DIPH_BYID = 2,

    DIPROPAXISMODE_ABS = 0,
    DIPROPAXISMODE_REL = 1,
};

// First member of each property structure, so callers pass a pointer to diph and the property id
// tells which structure surrounds it. dwSize is the size of that whole structure (20 for
// DIPROPDWORD, 24 for DIPROPRANGE) and starts at 0 because the header alone cannot know it;
// dwHeaderSize is the header's own 16.
struct DIPROPHEADER
{
    std::uint32_t dwSize = 0;
    std::uint32_t dwHeaderSize = sizeof(DIPROPHEADER);
    std::uint32_t dwObj = 0;
    std::uint32_t dwHow = DIPH_DEVICE;
};

struct DIPROPDWORD
{
    DIPROPHEADER diph{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE};
    std::uint32_t dwData = 0;
};

struct DIPROPRANGE
{
    DIPROPHEADER diph{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), 0, DIPH_DEVICE};
    std::int32_t lMin = 0;
    std::int32_t lMax = 0;
};

// --- action mapping -----------------------------------------------------------------------------
enum : std::uint32_t
{
    DIAH_UNMAPPED = 0,
    DIAH_USERCONFIG = 0x1,
    DIAH_APPREQUESTED = 0x2,
    DIAH_HWAPP = 0x4,
    DIAH_HWDEFAULT = 0x8,
    DIAH_DEFAULT = 0x20,
    DIAH_ERROR = 0x80000000,

    DIDBAM_DEFAULT = 0,
    DIDSAM_DEFAULT = 0,

    DICD_DEFAULT = 0,
    DICD_EDIT = 1,
};

// Semantic layout: genre in the top byte, the control type in bits 9 and 10, the index in the
// low byte.
enum : std::uint32_t
{
    // Mask first, then compare the whole result. DISEM_TYPE_POV has both type bits set, so a test
    // of the axis bit alone would also accept a POV.
    DISEM_TYPE_MASK = 0x600,
    DISEM_TYPE_AXIS = 0x200,
    DISEM_TYPE_BUTTON = 0x400,
    DISEM_TYPE_POV = 0x600,
};

// The caller supplies the value, semantic and name; mapping supplies the device, object and dwHow,
// which starts as DIAH_UNMAPPED. uAppData comes back in the buffered records of an action-mapped
// device and is wide enough to hold a pointer.
struct DIACTIONA
{
    std::uintptr_t uAppData = 0;
    std::uint32_t dwSemantic = 0;
    std::uint32_t dwFlags = 0;
    const char* lptszActionName = nullptr;
    GUID guidInstance; // filled by BuildActionMap
    std::uint32_t dwObjID = 0;
    std::uint32_t dwHow = DIAH_UNMAPPED;
};

struct DIACTIONFORMATA
{
    std::uint32_t dwSize = sizeof(DIACTIONFORMATA);
    std::uint32_t dwActionSize = sizeof(DIACTIONA);
    std::uint32_t dwDataSize = 0;
    std::uint32_t dwNumActions = 0;
    DIACTIONA* rgoAction = nullptr;
    GUID guidActionMap;
    std::uint32_t dwGenre = 0;
    std::uint32_t dwBufferSize = 0;
    std::int32_t lAxisMin = 0;
    std::int32_t lAxisMax = 0;
    void* hInstString = nullptr;
    std::uint64_t ftTimeStamp = 0;
    std::uint32_t dwCRC = 0;
    char tszActionMap[kMaxPath] = {};
};

struct DICONFIGUREDEVICESPARAMSA
{
    std::uint32_t dwSize = sizeof(DICONFIGUREDEVICESPARAMSA);
    std::uint32_t dwcUsers = 0;
    const char* lptszUserNames = nullptr;
    std::uint32_t dwcFormats = 0;
    DIACTIONFORMATA* lprgFormats = nullptr;
    void* hwnd = nullptr;
    void* lpUnkDDSTarget = nullptr;
};

// --- interfaces ----------------------------------------------------------------------------------
class IDirectInputDevice8A;

using LPDIENUMDEVICESCALLBACKA = BOOL (*)(const DIDEVICEINSTANCEA* instance, void* ref);
using LPDIENUMDEVICEOBJECTSCALLBACKA = BOOL (*)(const DIDEVICEOBJECTINSTANCEA* object, void* ref);
using LPDIENUMDEVICESBYSEMANTICSCBA = BOOL (*)(const DIDEVICEINSTANCEA* instance,
                                               IDirectInputDevice8A* device, std::uint32_t flags,
                                               std::uint32_t remaining, void* ref);
using LPDICONFIGUREDEVICESCALLBACK = BOOL (*)(void* target, void* ref);

// Objects are reference-counted: creation hands out one reference, Release frees at 0.
class IDirectInputDevice8A
{
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

    virtual HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* ref, std::uint32_t flags) = 0;
    virtual HRESULT GetProperty(std::uint32_t property, DIPROPHEADER* header) = 0;
    virtual HRESULT SetProperty(std::uint32_t property, const DIPROPHEADER* header) = 0;
    // DirectInput's order is data format or action map, cooperative level and buffer size first,
    // then Acquire; state and buffered data can be read only while the device is acquired.
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    virtual HRESULT GetDeviceState(std::uint32_t size, void* data) = 0;
    // Takes up to *inOut records (data null: discards them) and stores the count taken.
    virtual HRESULT GetDeviceData(std::uint32_t objectDataSize, DIDEVICEOBJECTDATA* data,
                                  std::uint32_t* inOut, std::uint32_t flags) = 0;
    virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
    virtual HRESULT SetCooperativeLevel(void* hwnd, std::uint32_t flags) = 0;
    virtual HRESULT GetDeviceInfo(DIDEVICEINSTANCEA* instance) = 0;
    virtual HRESULT Poll() = 0;
    virtual HRESULT BuildActionMap(DIACTIONFORMATA* format, const char* userName, std::uint32_t flags) = 0;
    virtual HRESULT SetActionMap(DIACTIONFORMATA* format, const char* userName, std::uint32_t flags) = 0;

protected:
    // Protected so that callers cannot delete a device through the interface; Release is the way
    // to give it up.
    virtual ~IDirectInputDevice8A() = default;
};

class IDirectInput8A
{
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

    virtual HRESULT CreateDevice(const GUID& instance, IDirectInputDevice8A** device, void* outer) = 0;
    virtual HRESULT EnumDevices(std::uint32_t devClass, LPDIENUMDEVICESCALLBACKA callback, void* ref,
                                std::uint32_t flags) = 0;
    // In DirectInput a known but absent device yields DI_NOTATTACHED, which passes Succeeded, so
    // compare with DI_OK to learn whether it is there.
    virtual HRESULT GetDeviceStatus(const GUID& instance) = 0;
    virtual HRESULT EnumDevicesBySemantics(const char* userName, DIACTIONFORMATA* format,
                                           LPDIENUMDEVICESBYSEMANTICSCBA callback, void* ref,
                                           std::uint32_t flags) = 0;
    virtual HRESULT ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK callback, DICONFIGUREDEVICESPARAMSA* params,
                                     std::uint32_t flags, void* ref) = 0;

protected:
    virtual ~IDirectInput8A() = default;
};

// Creates the DirectInput object. instance must be non-null, version 0x0800 and iid
// IID_IDirectInput8A; aggregation (outer) is not supported.
HRESULT DirectInput8Create(void* instance, std::uint32_t version, const GUID& iid, void** out, void* outer);
} // namespace dinput
