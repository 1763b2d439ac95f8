#pragma once
// The loading screen shown while the program starts and while states change: the
// "loadscreen" layout with a bar revealed from the left, a line of loading text and the
// version. Begin opens it with a number of steps and waits for its fade-in; every Step
// shows its text and advances the bar, drawing a frame for each through the host's two
// frame callbacks, since nothing else draws while the program is busy loading. The
// fade-in keeps to the host's clock: a slow frame advances it by the ticks its time
// covers, so it never takes longer than its ticks, whatever the frame rate.
#include "base/gui/Container.h"
#include "base/gui/GuiTypes.h"
#include "base/utils/Callback.h"

namespace gui
{
class Picture;
class Text;

class LoadBar : public Container
{
public:
    static const int32 TYPE;

    LoadBar();
    ~LoadBar() override;

    // Once; without the layout the bar stays unbuilt and only counts its steps.
    bool Build();
    bool IsBuilt() const { return m_bInitialised; }
    void SetVersionText(const WString& text);

    void Begin(int32 steps);
    // A program that quits at once shows no fade: Begin opens the screen without one and
    // without a frame of its own.
    void SetFadeSkipped(bool skipped) { m_bFadeSkipped = skipped; }
    // The label's text of the language folder "loadscreen", its first "#" replaced by
    // parameter; one frame with the text, one with the advanced bar.
    void Step(const WString& label, const WString& parameter = WString());
    // Hover under the closing screen is refreshed first.
    void Close() override;

    int32 GetStepCount() const { return m_iSteps; }
    int32 GetCurrentStep() const { return m_iDone; }
    // Empty while unbuilt.
    const WString& GetLoadingText() const;

    // The host's frame (advance) and draw; both owned, a previous one freed.
    void SetUpdateCallback(Callback<void>* callback);
    void SetRenderCallback(Callback<bool>* callback);

private:
    void RunFrame();
    void UpdateBar();
    // Steps the fade-in by the ticks due since the last frame (one at least) until it ends.
    void StepFadeIn();

    Container* m_pLayout = nullptr;
    Picture* m_pBar = nullptr;
    int32 m_iBarX = 0;
    int32 m_iBarY = 0;
    int32 m_iBarWidth = 0;
    int32 m_iBarHeight = 0;
    GuiRect m_kBarTextureRect;
    int32 m_iBarTextureWidth = 0;
    Text* m_pLoadingText = nullptr;
    Text* m_pVersionText = nullptr;
    Callback<void>* m_pUpdate = nullptr;
    Callback<bool>* m_pRender = nullptr;
    int32 m_iSteps = 0;
    int32 m_iDone = 0;
    bool m_bFadeSkipped = false;
    // The host's clock at the last fade step, and the time since not yet spent on ticks.
    float m_fFadeClock = 0.0f;
    float m_fFadeCredit = 0.0f;
};
} // namespace gui
