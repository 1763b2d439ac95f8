#pragma once
// A full menu screen for the frame tests and the frame benchmark: the GUI renderer on the
// caller's device, the manager at 256 x 256, and one game window with a backdrop, six
// captioned buttons under the windows' standard highlight (the third disabled), a list of
// twenty texts that scrolls by its bar and is clipped at its edge, and a slider below it.
// The pointer can rest on a button or press it.
#include "base/utils/Types.h"

struct IDirect3D9;
struct IDirect3DDevice9;
class GuiAppContainer;
namespace gui
{
class Button;
class IGuiRenderer;
class ScrollableContainer;
class Slider;
} // namespace gui

namespace menuscreen
{
constexpr int32 kSize = 256;
constexpr int32 kButtons = 6;
constexpr int32 kRows = 20;
// The buttons' column, the list with its bar at its right edge, and the slider below, in
// screen pixels. The list's bottom cuts its tenth row in half.
constexpr int32 kButtonX = 16, kButtonY = 16, kButtonWidth = 96, kButtonHeight = 24, kButtonStep = 36;
constexpr int32 kListX = 136, kListY = 16, kListWidth = 104, kListHeight = 152, kRowHeight = 16;
constexpr int32 kBarWidth = 12;
constexpr int32 kSliderY = kListY + kListHeight + 16, kSliderHeight = 16;
// The colours of the backdrop and of every button picture.
constexpr float kBackdrop[3] = {0.2f, 0.3f, 0.4f};
constexpr float kButtonGrey = 0.6f;

// A windowed kSize x kSize device of 32-bit colour on the adapter; null when it is refused.
IDirect3DDevice9* CreateScreenDevice(IDirect3D9* adapter);

class MenuScreen
{
public:
    explicit MenuScreen(IDirect3DDevice9* device);
    ~MenuScreen();
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    bool IsReady() const { return m_bReady; }
    // The pointer onto the button's centre (and the left button down on it).
    void Hover(int32 button);
    void Press(int32 button);
    void Tick(int32 count);
    // One scene: the GUI pass of the whole tree.
    void Frame();
    // Draws through renderer in place of the GUI renderer until given null.
    void PutRendererInFront(gui::IGuiRenderer* renderer);

    gui::Button* GetButton(int32 index) const { return m_apButtons[index]; }
    gui::ScrollableContainer* GetList() const { return m_pList; }
    gui::Slider* GetSlider() const { return m_pSlider; }
    GuiAppContainer* GetWindow() const { return m_pWindow; }

private:
    struct Services;
    Services* m_pServices;
    IDirect3DDevice9* m_pDevice;
    GuiAppContainer* m_pWindow = nullptr;
    gui::Button* m_apButtons[kButtons] = {};
    gui::ScrollableContainer* m_pList = nullptr;
    gui::Slider* m_pSlider = nullptr;
    bool m_bReady = false;
};
} // namespace menuscreen
