#pragma once
// The GUI's one tooltip box: a component under the resting mouse offers its text, the box
// waits for the delay, fades in beside the mouse (kept on the screen), and fades out when
// the mouse leaves. The manager feeds it on every mouse move, counts its ticks and draws
// it over the window of its component; the host sets the switch, the delay and the colours.
#include "base/gui/GuiTypes.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

namespace gui
{
class Component;
class IGuiTexture;

class ToolTip : public Singleton<ToolTip>
{
public:
    ToolTip();
    ~ToolTip() override;

    // The first offer of a mouse move wins; nothing while disabled.
    void Offer(const WString& text, Component* component, int32 x, int32 y);
    // Something in front took the move: what lies behind it (a disabled component too, which
    // offers without taking moves) offers nothing more until the next move.
    void CloseOffers() { m_bOffersClosed = true; }
    // The manager's steps of a mouse move before its hit test.
    void BeginMouseMove(int32 x, int32 y);
    // After the hit test: the phases follow what was offered.
    void OnMouseMoved();
    void Tick() { ++m_iCounter; }
    void Draw();
    // A component that goes away is no longer the one hovered.
    void Forget(const Component* component);

    bool IsActive() const { return m_bActive; }
    bool IsWaiting() const { return m_bWaiting; }
    bool IsFadingIn() const { return m_bFadingIn; }
    bool IsFadingOut() const { return m_bFadingOut; }
    int32 GetCounter() const { return m_iCounter; }
    const WString& GetText() const { return m_sText; }
    // The component whose text the box shows (while it fades out too); null once it is gone.
    const Component* GetOwner() const { return m_pOwner; }
    const GuiRect& GetTextRect() const { return m_kTextRect; }
    const GuiRect& GetBoxRect() const { return m_kBoxRect; }
    // The share of the colours' alpha the current phase shows, 0 to 1.
    float GetOpacity() const;

    // Null keeps the box unfilled.
    void SetBackgroundTexture(IGuiTexture* texture);
    IGuiTexture* GetBackgroundTexture() const { return m_pTexture; }
    void SetTextureRect(const GuiRect& rect);

    // The options' switch and wait: disabled, nothing is offered; the box shows after the
    // delay's ticks.
    void SetEnabled(bool on) { m_bEnabled = on; }
    void SetDelay(uint16 ticks) { m_uDelay = ticks; }

    bool m_bEnabled = true;
    uint16 m_uDelay = 70;
    uint16 m_uFadeIn = 10;
    uint16 m_uFadeOut = 10;
    // Red, green, blue, alpha bytes.
    uint8 m_aBackground[4] = {255, 255, 255, 180};
    uint8 m_aTextColor[4] = {255, 255, 255, 255};
    uint8 m_aShadowColor[4] = {35, 35, 35, 255};
    int32 m_iFont = 0;

private:
    void Layout(int32 x, int32 y);
    void PlaceQuad();
    void Hide();
    void StepPhases();

    bool m_bActive = false;
    bool m_bWaiting = false;
    bool m_bFadingIn = false;
    bool m_bFadingOut = false;
    bool m_bOffersClosed = false;
    int32 m_iCounter = 0;
    const Component* m_pCurrent = nullptr;
    const Component* m_pPrevious = nullptr;
    const Component* m_pOwner = nullptr;
    WString m_sText;
    GuiRect m_kTextRect;
    GuiRect m_kBoxRect;
    IGuiTexture* m_pTexture = nullptr;
    GuiRect m_kTextureRect;
    bool m_bHasTextureRect = false;
    GuiTransform* m_pQuad = nullptr;
};
} // namespace gui

gui::ToolTip* TOOLTIP();
