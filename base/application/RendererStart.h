#pragma once
// Creating the renderer on the main window and putting the GUI renderer on its device.

// On the running application's window, with its configured size; 1024 x 768 when the
// configured size is refused.
bool CreateRenderer();
bool InitDxModuls();
