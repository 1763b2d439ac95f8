#pragma once
// The mouse gesture help: which way to move the mouse, as one of eight direction images or an
// animation for any direction, with a sentence. The way manager shows a direction when a
// reached waypoint asks for a gesture and closes the window when one asks for none. Layout
// "mousegesture", whose images are animation rows; the any-direction frames "any_direction"
// lie in the layout's menu folder. The layout loads at the first gesture.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Animation;
class Picture;
class Text;
} // namespace gui

class GuiMouseGestures : public GuiAppContainer, public Singleton<GuiMouseGestures>
{
public:
    // The images in their table order, then the any-direction animation and "leftclick".
    static constexpr int kDirections = 8;
    static constexpr int kAnyDirection = 8;
    static constexpr int kLeftClick = 9;
    static constexpr int kImages = 10;

    GuiMouseGestures();

    // The direction in screen orientation (y grows downwards), by the signs of x and y; a
    // direction that is no number shows nothing.
    void ShowGesture(float x, float y);
    // The nine direction images stop playing; "leftclick" plays on.
    void StopAnimations();
    void Open() override;
    void Close() override;
    bool BuildControls() override;

    // The image shown, -1 for none.
    int GetShownImage() const;
    gui::Picture* GetImage(int index) const { return m_apImages[index]; }
    gui::Text* GetTextControl() const { return m_pText; }

private:
    void HideAll();
    void SetPlaying(int first, int end, bool playing);

    gui::Picture* m_apImages[kImages] = {};
    gui::Picture* m_pBack = nullptr;
    gui::Picture* m_pItem = nullptr;
    gui::Text* m_pText = nullptr;
};

GuiMouseGestures* GUIMOUSEGESTURES();
