#pragma once
// The standard animated feedback of the game windows' own buttons, built as GUI controllers
// gated by the button's states: item cells that fade in, grow under the mouse and shrink while
// pressed (the inventory, attachment, customize and texture grids), selectable text buttons
// that blink their background (the user windows) and picture buttons whose two pictures grow
// and shrink (the gallery). Each function only builds controllers; the GUI runs them.
namespace gui
{
class ButtonBase;
class Component;
} // namespace gui

// The parts an item cell resizes besides its overlay and first state picture: its selection
// marker (whose visibility also marks the selected cell) and its class's extra picture.
struct ItemEffectParts
{
    gui::Component* selectionMarker = nullptr;
    gui::Component* extraPicture = nullptr;
};

// Nothing without a button or a reference, the component whose name is the selected cell's;
// the button keeps the reference.
void AddItemHoverEffects(gui::ButtonBase* button, gui::Component* reference, float hoverScale, float pressedScale,
                         int resizeTicks, int showingTicks, const ItemEffectParts& parts = {});
// The caller sets the button's reference itself.
void AddButtonBlinkEffect(gui::ButtonBase* button);
// A missing picture is skipped; pressedScale sizes only the pressed pictures, the hovered and
// focused ones always grow by 2.5 %.
void AddPictureButtonEffects(gui::ButtonBase* button, gui::Component* first, gui::Component* second,
                             float pressedScale);
