#pragma once
// Start-up services around the display: the single-instance guard, display-mode
// changes and the program's own fonts.

// False when another instance of the program runs.
bool CreateSingleInstanceMutex();
bool ChangeDisplayMode(int width, int height, bool fullscreen);
// Adds the program's fonts; RemoveFonts takes them away again at the end.
bool InitFonts();
void RemoveFonts();
