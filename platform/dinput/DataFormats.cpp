// The predefined data formats of the mouse and the keyboard.
#include <array>

#include "platform/dinput/DInput.h"

namespace dinput
{
namespace
{
constexpr std::uint32_t kAnyAxis = DIDFT_AXIS | DIDFT_ANYINSTANCE;
// Optional, so that a mouse with fewer buttons can still take the format; only X and Y are
// required.
constexpr std::uint32_t kAnyButton = DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL;

// The order matters: both mouse formats share this array, and c_dfDIMouse takes only its first 7
// entries, the three axes and buttons 0 to 3.
constexpr DIOBJECTDATAFORMAT kMouseObjects[] = {
    {&GUID_XAxis, DIMOFS_X, kAnyAxis, 0},
    {&GUID_YAxis, DIMOFS_Y, kAnyAxis, 0},
    {&GUID_ZAxis, DIMOFS_Z, kAnyAxis | DIDFT_OPTIONAL, 0},
    {nullptr, DIMOFS_BUTTON0 + 0, kAnyButton, 0},
    {nullptr, DIMOFS_BUTTON0 + 1, kAnyButton, 0},
    {nullptr, DIMOFS_BUTTON0 + 2, kAnyButton, 0},
    {nullptr, DIMOFS_BUTTON0 + 3, kAnyButton, 0},
    {nullptr, DIMOFS_BUTTON0 + 4, kAnyButton, 0},
    {nullptr, DIMOFS_BUTTON0 + 5, kAnyButton, 0},
    {nullptr, DIMOFS_BUTTON0 + 6, kAnyButton, 0},
    {nullptr, DIMOFS_BUTTON0 + 7, kAnyButton, 0},
};

// One object per scan code, at the offset of its code.
constexpr auto kKeyboardObjects = []
{
    std::array<DIOBJECTDATAFORMAT, 256> objects{};
    // For i = 0x1E the entry has offset 30 and dwType 0x80001E0C: optional, instance 0x1E, either
    // kind of button.
    for (std::uint32_t i = 0; i < 256; ++i)
        objects[i] = {&GUID_Key, i, DIDFT_BUTTON | DIDFT_MAKEINSTANCE(i) | DIDFT_OPTIONAL, 0};
    return objects;
}();
} // namespace

const DIDATAFORMAT c_dfDIMouse = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 16, 7,
                                  kMouseObjects};
// 3 axes and 8 buttons make 11 objects and 3 * 4 + 8 = 20 bytes, the size of DIMOUSESTATE2.
const DIDATAFORMAT c_dfDIMouse2 = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 20, 11,
                                   kMouseObjects};
const DIDATAFORMAT c_dfDIKeyboard = {
    sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 256, 256, kKeyboardObjects.data()};
} // namespace dinput
