#pragma once
// The GUI's host in the running application: screen size and layout folders, the event,
// input, cursor and audio systems, and GuiDX's renderer parts. Made and installed with the
// application's other hosts; it holds nothing of its own. Without an application the
// screen is 0 x 0, both folder lists are empty and the clock stands still.
#include "base/GuiDX/GuiHostDX.h"

class Application;

namespace gui
{
class GuiApplicationWin : public GuiHostDX
{
public:
    explicit GuiApplicationWin(Application* application);
    ~GuiApplicationWin() override;

    int32 GetScreenWidth() const override;
    int32 GetScreenHeight() const override;
    const FileIndex& GetMenuFolders() const override;
    const WStringList& GetCastFolders() const override;
    WString GetInitDataPath() const override;

    bool RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key, int32 modifier,
                          uint16 interval, uint16 level) override;
    bool UnregisterCallback(int32 type, const String& name) override;
    float GetTickLength() const override;
    // The application's clock, which its frame limiter reads as well.
    float GetClockSeconds() const override;
    void GetMousePosition(int32& x, int32& y) const override;
    bool IsKeyHeld(int32 key) const override;
    uint16 GetDispatchLevel() const override;
    void SetDispatchLevel(uint16 level) override;
    bool IsReplaying() const override;
    void SetCursor(int32 number) override;
    void ForceCursor(int32 number) override;
    int32 PlayMessageSound(const WString& path) override;
    int32 GetMessageSound() const override;
    void ReleaseMessageSound() override;

private:
    Application* m_pApplication;
};
} // namespace gui
