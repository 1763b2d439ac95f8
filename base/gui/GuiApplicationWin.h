#pragma once
// The GUI's way to the application (window, folders); made once at start-up.
namespace gui
{
class GuiApplicationWin
{
};
} // namespace gui
