#pragma once
// The standard looks of the GUI, made of controllers gated by component states: buttons
// that grey when disabled, darken when pressed and grow and brighten under the mouse,
// list entries that show their link, windows that fade in and out, dim behind a modal
// window and fade under the mouse. Each function does nothing for a null component and
// ends with one Update of it, so the look of its current state starts at once.
#include "base/utils/Types.h"

namespace gui
{
class ButtonBase;
class Container;

// Sizes and brightness from the caller (windows pass the style's resize values and 0.05).
void AddButtonHighlightControllers(ButtonBase* button, float hoverFactor, float pressedFactor, int32 sizeTicks,
                                   float brightness);
// Close, scroll and load/save buttons: the picture grows by 1/hoverDivisor and shrinks by
// 1/pressedDivisor.
void AddSmallButtonHighlightControllers(ButtonBase* button, float hoverDivisor, float pressedDivisor, int32 sizeTicks);
void AddThumbHighlightControllers(ButtonBase* button);
void AddScaledThumbHighlightControllers(ButtonBase* button, float hoverFactor, float pressedFactor);
// The tint stays white and the background shows the entry's state and its link.
void AddListEntryHighlightControllers(ButtonBase* button);
// Fades in to alpha while opening (then OnOpened) and out while closing (then OnClosed).
void AddFadeController(Container* container, float alpha, int32 fadeInTicks, int32 fadeOutTicks);
void AddModalDimController(Container* container);
void AddModalUndimController(Container* container, float alpha);
void AddHoverFadeControllers(Container* container, float alpha);
// The alpha of the message boxes and the load and save window, hovered or not: opaque, since
// the scene showing through made their texts hard to read.
inline constexpr float kDialogAlpha = 1.0f;
} // namespace gui
