#pragma once
// Creating the renderer on the main window and putting the GUI renderer and the small
// Direct3D helpers on its device.

// On the running application's window with its configured size, window mode and
// multisampling; once more at 1024 x 768 when that is refused, after which the window
// takes the renderer's size. In debug runs the device dialog chooses instead. False
// (with the running flag cleared when both sizes fail) when there is no renderer.
bool CreateRenderer();
// False without a current renderer or its device.
bool InitDxModuls();
