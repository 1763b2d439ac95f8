#pragma once
// The base of every game window: it knows its layout's name, loads that layout at
// start-up or at its first opening, takes its look from its own style record (the folder
// "menucontrollers", its resolution's subfolder first), lets a subclass build its controls,
// gives its buttons the layout's captions and slides and fades in and out with four controllers.
// Each window lives once per run: its accessor (named in capitals after the class) makes it
// through Singleton<Window>, so the singleton registry deletes it at shutdown and an exit
// hook forgets it; the GUI manager never deletes a window.
#include "base/gui/Container.h"

class Config;

class GuiAppContainer : public gui::Container
{
public:
    // The prototype is a fresh parentless container: its plain fields are copied, its
    // children and callbacks are not.
    GuiAppContainer(const gui::Container& prototype, const WString& layoutName);
    ~GuiAppContainer() override;

    // Loads now, or with deferred only records that the first opening loads; true when the
    // window is (or will be) usable.
    bool LoadGuiLayer(bool deferred);
    // Loads a deferred window that is not loaded yet; the initialised flag.
    bool EnsureLoaded();
    // The three alignment words as the renderer's alignment bits.
    uint32 GetTextAlignment() const;

    void Open() override;
    void Close() override;

    virtual bool BuildControls() = 0;
    virtual bool InitStyle();
    // Further keys of the same style record; true.
    virtual bool ReadStyle(Config& style);
    virtual void Show();
    virtual void Hide();
    // A window's own state number, given before a quest opens it by name.
    virtual void SetState(uint32 state);
    virtual void OnActivePlayerChanged();
    // Rebuilds what the window lists from the game; nothing for most windows.
    virtual void Refresh() {}
    virtual void CreateMoveControllers();

    const WString& GetLayoutName() const { return m_sLayoutName; }
    bool IsDeferred() const { return m_bDeferred; }

    gui::GuiColor m_kTextColor;
    gui::GuiColor m_kTextShadowColor;
    float m_afStartPos[2] = {0.0f, 0.0f};
    float m_fShadowStrength = 0.0f;
    // Durations in GUI update ticks.
    uint32 m_uTimeMovingIn = 0;
    uint32 m_uTimeMovingOut = 0;
    uint32 m_uTimeTurningOnLight = 0;
    uint32 m_uTimeTurningOffLight = 0;
    WString m_sFontName;
    WString m_sTextAlignmentHor;
    WString m_sTextAlignmentVer;
    WString m_sClipping;
    uint16 m_uFontSize = 0;

protected:
    // A move of the window to end (position x, y and size w, h, relative) over ticks while
    // state holds, which calls finish once there.
    void AddMoveController(uint32 ticks, bool (gui::Container::*state)() const, const float (&end)[4],
                           void (gui::Container::*finish)());

private:
    // A load at the first use keeps the deferred flag, so that a failed one is tried again.
    bool LoadDeferred();
    // A layout text named as one of the window's buttons becomes its caption: centred on it,
    // drawn over its picture and tinted with it, so a disabled button's caption is dimmed.
    void AttachButtonCaptions();

    WString m_sLayoutName;
    bool m_bDeferred = false;
};
