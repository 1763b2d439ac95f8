#pragma once
// The GUI manager: owns the load bar, runs message boxes and keeps the frame and
// message callbacks with which its modal loops keep the program going.
#include <memory>

#include "base/gui/LoadBar.h"
#include "base/utils/Callback.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

namespace gui
{
class Manager : public Singleton<Manager>
{
public:
    Manager();
    ~Manager() override;

    bool Initialize(void* window, int32 width, int32 height, const WString& fontName);
    // Null before Initialize and after Clear.
    LoadBar* GetLoadBar() { return m_pLoadBar.get(); }
    // Asks with up to three button codes (0: no button) and answers the chosen code.
    // Until boxes are drawn the first button is taken.
    int32 ShowMessageBox(const WString& title, const WString& text, int32 button1, int32 button2,
                         int32 button3);
    // Clears the components' state flags when the program quits.
    void ResetModalState() {}
    void Clear();

    // Both are owned; a previous one is freed.
    void SetFrameCallback(Callback<void>* callback);
    void SetMessageCallback(Callback<bool>* callback);
    Callback<void>* GetFrameCallback() const { return m_pFrame; }
    Callback<bool>* GetMessageCallback() const { return m_pMessage; }

    bool m_bFullscreen = false;
    bool m_bDebug = false;

private:
    std::unique_ptr<LoadBar> m_pLoadBar;
    Callback<void>* m_pFrame = nullptr;
    Callback<bool>* m_pMessage = nullptr;
};
} // namespace gui

gui::Manager* GUIMANAGER();
