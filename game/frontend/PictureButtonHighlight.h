#pragma once
// The look of a button drawn by two pictures of its own (a gallery thumbnail with its
// screenshot and its frame): the button greys while pressed and goes back to white, and
// both pictures shrink or grow by the caller's factor about their centres while it is
// pressed, back to their rectangles after. The pictures must have their places already.
namespace gui
{
class ButtonBase;
class Component;
} // namespace gui

void AddPictureButtonHighlight(gui::ButtonBase* button, gui::Component* overlay, gui::Component* frame, float factor);
