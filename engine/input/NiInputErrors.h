#pragma once
// Result codes of the engine's input layer; 0 is success. The system stores the last one.
#include <cstdint>

enum NiInputError : std::uint32_t
{
    NIIERR_OK = 0,
    NIIERR_MAPPING_FAILED = 0x80000000,      // producing action data failed for a device
    NIIERR_NOT_SUPPORTED = 0x80000001,       // not supported by this input system
    NIIERR_INVALID_ARGUMENT = 0x80000002,    // or DirectInput not created
    NIIERR_CREATE_FAILED = 0x80000003,       // DirectInput creation or device enumeration failed
    NIIERR_NO_DEVICE_INTERFACE = 0x80000004, // no DirectInput device, or unexpected acquire error
    NIIERR_NO_DEVICE = 0x80000005,           // no available device of the requested kind
    NIIERR_DEVICE_LOST = 0x80000006,         // refused, not acquired or input lost
    NIIERR_DEVICE_CREATE_FAILED = 0x80000007,
    NIIERR_DEVICE_SETUP_FAILED = 0x80000008, // data format, cooperative level or buffer size
    NIIERR_READ_FAILED = 0x80000009,         // including a mouse buffer overflow
    NIIERR_GAMEPAD_LOST = 0x8000000A,
    NIIERR_NO_GAMEPAD_PLACE = 0x8000000B,  // all eight places taken
    NIIERR_ACTION_MAP_FAILED = 0x8000000C, // DirectInput's action map could not be built or set
    NIIERR_NO_MEMORY = 0x8000000D,
    NIIERR_NO_ACTION_MAP = 0x8000000F,
    NIIERR_ACTION_MAP_INSTALLED = 0x80000010,
    NIIERR_ALREADY_MAPPED = 0x80000014, // the control already serves another action
    NIIERR_ENUM_NOT_COMPLETE = 0x80000030,
    NIIERR_ENUM_DONE = 0x80000031,
};
