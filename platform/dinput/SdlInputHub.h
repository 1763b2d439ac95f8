#pragma once
// Where the SDL events of the window layer's message queue meet the input devices: it keeps the
// keyboard's state by scan code and hands mouse and key records to the devices that listen.
// It listens to the window layer while at least one DirectInput object exists.
#include <cstdint>
#include <vector>

namespace dinput
{
class SdlInputDevice;

class SdlInputHub
{
public:
    static SdlInputHub& Get();

    // Counted: the first attach starts listening, the last detach stops.
    void Attach();
    void Detach();

    void AddDevice(SdlInputDevice* device);
    void RemoveDevice(SdlInputDevice* device);

    // 0x80 for a key that is down, by DirectInput scan code.
    const std::uint8_t* GetKeyState() const { return m_keys; }

    // Takes one SDL event (an SDL_Event).
    void OnEvent(const void* sdlEvent);

    // Record numbers run on across all devices, as DirectInput's do.
    std::uint32_t NextSequence() { return ++m_sequence; }

private:
    SdlInputHub() = default;
    void Broadcast(bool mouse, std::uint32_t offset, std::uint32_t data);
    void ReleaseAllKeys();

    int m_attached = 0;
    std::vector<SdlInputDevice*> m_devices;
    std::uint8_t m_keys[256] = {};
    std::uint32_t m_sequence = 0;
};
} // namespace dinput
