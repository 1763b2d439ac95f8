/*
 * Builds a small game menu in code and drives it through the real GUI manager and renderer, with a
 * host that answers with fixed values in place of a running game. The constructor installs that
 * host, starts the renderer and manager, then opens a window whose controls are written back into
 * the screen's own pointers. Input travels through the host: Hover stores a pointer position
 * there, and the manager is then sent an event. The destructor takes everything down in reverse,
 * because window, singletons and host depend on one another.
 */
#include "MenuScreen.h"

#include "base/GuiDX/GuiDevice.h"
#include "base/GuiDX/GuiHostDX.h"
#include "base/GuiDX/GuiRendererDX.h"
#include "base/GuiDX/GuiTextureManager.h"
#include "base/GuiDX/GuiTransformPool.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Slider.h"
#include "base/gui/Text.h"
#include "base/utils/EventData.h"
#include "base/utils/FileIndex.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/ToWString.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiGlobals.h"
#include "platform/d3d9/D3D9.h"

namespace menuscreen
{
// The fields not set here stay zero, so no depth buffer is requested. An adapter without hardware
// vertex processing refuses the call, and the result is null. The returned reference belongs to
// the caller; MenuScreen uses the device but does not release it.
IDirect3DDevice9* CreateScreenDevice(IDirect3D9* adapter)
{
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = kSize;
    p.BackBufferHeight = kSize;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.Windowed = true;
    IDirect3DDevice9* made = nullptr;
    if (adapter->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &made) != D3D_OK)
        return nullptr;
    return made;
}

struct MenuScreen::Services final : GuiHostDX
{
    int32 GetScreenWidth() const override { return kSize; }
    int32 GetScreenHeight() const override { return kSize; }
    const FileIndex& GetMenuFolders() const override { return menu; }
    const WStringList& GetCastFolders() const override { return cast; }
    // The callback is freed at once and success is reported, so nothing registered through this
    // host ever fires. Callers must not touch the callback afterwards.
    bool RegisterCallback(const String&, EventCallback* callback, int32, int32, int32, uint16, uint16) override
    {
        FreeCallback(callback);
        return true;
    }
    bool UnregisterCallback(int32, const String&) override { return true; }
    float GetTickLength() const override { return 0.02f; }
    void GetMousePosition(int32& x, int32& y) const override
    {
        x = mouseX;
        y = mouseY;
    }
    bool IsKeyHeld(int32) const override { return false; }
    uint16 GetDispatchLevel() const override { return 0; }
    void SetDispatchLevel(uint16) override {}
    bool IsReplaying() const override { return false; }
    void SetCursor(int32) override {}
    // A renderer put in front wins; with none set, the base class answers as usual.
    gui::IGuiRenderer* GetRenderer() const override { return inFront ? inFront : GuiHostDX::GetRenderer(); }

    gui::IGuiRenderer* inFront = nullptr;
    FileIndex menu{u"."};
    WStringList cast;
    // The pointer starts outside the screen, so it rests on no control until the first Hover.
    int32 mouseX = -1;
    int32 mouseY = -1;
};

namespace
{
gui::IGuiTexture* Flat(float r, float g, float b)
{
    return GUITEXTUREMANAGER()->AddColourTexture(8, 8, gui::GuiColor{r, g, b, 1.0f});
}

// The rectangle is in screen pixels even when there is a parent: list rows, too, are placed from
// kListX and not from zero.
gui::Picture* FlatPicture(gui::Container* parent, gui::IGuiTexture* texture, int32 x, int32 y, int32 w, int32 h)
{
    auto* picture = new gui::Picture(parent, gui::Picture::TYPE);
    picture->SetPixelRect(x, y, w, h, true);
    picture->SetTextureFrom(texture, 1.0f, 1.0f);
    return picture;
}

gui::Button* FlatButton(gui::Container* parent, gui::IGuiTexture* texture, int32 x, int32 y, int32 w, int32 h)
{
    auto* button = new gui::Button(parent, gui::Button::TYPE);
    button->SetPixelRect(x, y, w, h, true);
    // The picture is made without a parent and handed to the button, which is the only one to
    // receive its pointer.
    button->SetStatePictures(FlatPicture(nullptr, texture, x, y, w, h));
    return button;
}

// A track picture under a thumb as wide as the slider is thick.
void Furnish(gui::Slider* slider, gui::IGuiTexture* track, gui::IGuiTexture* thumb)
{
    const int32 x = slider->GetPixelX(), y = slider->GetPixelY();
    const int32 w = slider->GetPixelWidth(), h = slider->GetPixelHeight();
    slider->SetTrack(FlatPicture(slider, track, x, y, w, h));
    // The shorter side gives a square thumb for either direction: 12 pixels for the list's upright
    // bar, 16 for the 104 x 16 slider under the list.
    const int32 side = w < h ? w : h;
    slider->SetThumb(FlatButton(nullptr, thumb, x, y, side, side));
}

// A vertical bar at the list's right edge: step buttons as long as it is wide at both ends.
gui::ScrollBar* ListBar()
{
    // The bar lies inside the list's width: 136 + 104 - 12 = 228, ending at the list's right edge,
    // 240.
    const int32 x = kListX + kListWidth - kBarWidth;
    auto* bar = new gui::ScrollBar();
    bar->SetPixelRect(x, kListY, kBarWidth, kListHeight, true);
    gui::IGuiTexture* step = Flat(0.8f, 0.7f, 0.2f);
    bar->SetBackButton(FlatButton(nullptr, step, x, kListY, kBarWidth, kBarWidth));
    bar->SetForwardButton(FlatButton(nullptr, step, x, kListY + kListHeight - kBarWidth, kBarWidth, kBarWidth));
    bar->SetSlider(new gui::Slider());
    bar->m_iVertical = 1;
    bar->SetOrientation();
    // The slider was created without a rectangle, and Furnish sizes the track and thumb from the
    // slider's pixels. The bar is therefore oriented and laid out first.
    bar->Layout();
    Furnish(bar->GetSlider(), Flat(0.1f, 0.1f, 0.1f), Flat(0.9f, 0.9f, 0.9f));
    return bar;
}

// The menu built in code, standing still: no move or fade controllers of its own.
class MenuWindow final : public GuiAppContainer
{
public:
    // The three addresses point at the owner's members and are written in BuildControls, so the
    // owner must still exist when that runs.
    MenuWindow(gui::Button** buttons, gui::ScrollableContainer** list, gui::Slider** slider)
        : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u""), m_ppButtons(buttons), m_ppList(list),
          m_ppSlider(slider)
    {
        SetName(u"menu");
        SetPixelRect(0, 0, kSize, kSize, true);
    }
    bool BuildControls() override
    {
        // The backdrop is the first child added and covers the whole window; the controls follow
        // it.
        FlatPicture(this, Flat(kBackdrop[0], kBackdrop[1], kBackdrop[2]), 0, 0, kSize, kSize);
        gui::IGuiTexture* grey = Flat(kButtonGrey, kButtonGrey, kButtonGrey);
        for (int32 i = 0; i < kButtons; ++i)
        {
            // Names count from zero and captions from one, so button0 reads "Button 1".
            const WString name = u"button" + ToWString(i);
            const int32 y = kButtonY + i * kButtonStep;
            gui::Button* button = FlatButton(this, grey, kButtonX, y, kButtonWidth, kButtonHeight);
            button->SetName(name);
            auto* caption = new gui::Text(nullptr);
            caption->SetPixelRect(kButtonX, y, kButtonWidth, kButtonHeight, true);
            caption->SetText(u"Button " + ToWString(i + 1), false);
            button->SetTextComponent(caption);
            // The button is named before this call, which gets the same name along with the
            // owner's slot. The slot has to be filled here, as slot 2 is dereferenced after the
            // loop.
            if (!InitButton(this, name, m_ppButtons[i], nullptr, gui::evtClicked, true))
                return false;
        }
        m_ppButtons[2]->SetEnabled(false);
        auto* list = new gui::ScrollableContainer(this, gui::ScrollableContainer::TYPE);
        list->SetPixelRect(kListX, kListY, kListWidth, kListHeight, true);
        list->SetVerticalScrollBar(ListBar());
        // Twenty rows of 16 pixels make 320, while the list shows 152, so 168 pixels are left to
        // scroll. Rows end where the bar begins.
        for (int32 row = 0; row < kRows; ++row)
        {
            auto* text = new gui::Text(list);
            text->SetPixelRect(kListX, kListY + row * kRowHeight, kListWidth - kBarWidth, kRowHeight, true);
            text->SetText(u"Route " + ToWString(row + 1), false);
        }
        // Reported once, after the last row is in, so that the list takes account of all twenty.
        list->OnContentChanged();
        *m_ppList = list;

        auto* slider = new gui::Slider(this);
        slider->SetPixelRect(kListX, kSliderY, kListWidth, kSliderHeight, true);
        Furnish(slider, Flat(0.3f, 0.5f, 0.3f), Flat(0.9f, 0.6f, 0.6f));
        slider->SetValue(0.5f);
        *m_ppSlider = slider;
        return true;
    }
    void CreateMoveControllers() override {}

private:
    gui::Button** m_ppButtons;
    gui::ScrollableContainer** m_ppList;
    gui::Slider** m_ppSlider;
};
} // namespace

// The host is installed before the first GUI singleton is asked for. Either early return leaves
// m_bReady false and the control pointers possibly null, so callers check IsReady before using
// them.
MenuScreen::MenuScreen(IDirect3DDevice9* device) : m_pServices(new Services), m_pDevice(device)
{
    gui::GuiHost::Install(m_pServices);
    GUIDEVICE()->SetDevice(device);
    GUITRANSFORMPOOL();
    if (!GUIRENDERERDX()->Initialize(device, u"DejaVu Sans Mono", 12))
        return;
    GUIMANAGER()->Initialize(u"DejaVu Sans Mono", kSize, kSize);
    m_pWindow = new MenuWindow(m_apButtons, &m_pList, &m_pSlider);
    if (!m_pWindow->LoadGuiLayer(false))
        return;
    m_pWindow->Open();
    m_bReady = m_pWindow->IsOpen();
}

MenuScreen::~MenuScreen()
{
    // The window goes first, while the manager and host it was opened with still exist. After a
    // failed start it may be null, which delete accepts.
    delete m_pWindow;
    // The GUI's singletons go before the caller's device.
    SingletonRegistry::DestroyAll();
    SingletonRegistry::ForgetEmptyEntries();
    // The installed pointer is cleared before the host is deleted, so that it never points at
    // freed memory.
    gui::GuiHost::Install(nullptr);
    delete m_pServices;
}

void MenuScreen::PutRendererInFront(gui::IGuiRenderer* renderer)
{
    // The renderer is borrowed: it must outlive its use here or be replaced by null first.
    m_pServices->inFront = renderer;
}

void MenuScreen::Hover(int32 button)
{
    // The centre follows from the layout constants: button 2 gives x = 16 + 48 = 64 and y = 16 +
    // 72 + 12 = 100. The index is not checked and should be 0 to 5.
    m_pServices->mouseX = kButtonX + kButtonWidth / 2;
    m_pServices->mouseY = kButtonY + button * kButtonStep + kButtonHeight / 2;
    EventData event;
    event.type = evtMouseMove;
    GUIMANAGER()->MouseMove(event);
}

void MenuScreen::Press(int32 button)
{
    // The pointer is moved first so that the press lands on this button. No release is sent.
    Hover(button);
    EventData event;
    event.type = evtKeyPress;
    event.key = kInputMouseLeft;
    GUIMANAGER()->KeyPress(event);
}

// Sends one timer event per pass; a count of zero or less does nothing.
void MenuScreen::Tick(int32 count)
{
    EventData event;
    event.type = evtTimer;
    for (int32 i = 0; i < count; ++i)
        GUIMANAGER()->UpdateGui(event);
}

// Neither clears nor presents. The backdrop is as large as the screen, and the finished picture
// stays in the back buffer for the caller to read.
void MenuScreen::Frame()
{
    m_pDevice->BeginScene();
    GUIMANAGER()->Draw();
    m_pDevice->EndScene();
}
} // namespace menuscreen
