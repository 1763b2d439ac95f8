#pragma once
// The load bar shown while the program starts and while states change: opened with a
// number of steps, advanced one step at a time (each step draws a frame), then closed.
#include "base/utils/Callback.h"
#include "base/utils/Types.h"

namespace gui
{
class LoadBar
{
public:
    LoadBar() = default;
    ~LoadBar();
    LoadBar(const LoadBar&) = delete;
    LoadBar& operator=(const LoadBar&) = delete;

    void Begin(int32 steps);
    // Advances by one and draws a frame through the update and render callbacks.
    void Step(const WString& text);
    void Close();
    bool IsOpen() const { return m_bOpen; }

    int32 GetStepCount() const { return m_iSteps; }
    int32 GetCurrentStep() const { return m_iCurrent; }
    const WString& GetText() const { return m_sText; }

    void SetVersion(const WString& version) { m_sVersion = version; }
    const WString& GetVersion() const { return m_sVersion; }
    // Both are owned; a previous one is freed.
    void SetUpdateCallback(Callback<void>* callback);
    void SetRenderCallback(Callback<bool>* callback);

private:
    Callback<void>* m_pUpdate = nullptr;
    Callback<bool>* m_pRender = nullptr;
    WString m_sVersion;
    WString m_sText;
    int32 m_iSteps = 0;
    int32 m_iCurrent = 0;
    bool m_bOpen = false;
};
} // namespace gui
