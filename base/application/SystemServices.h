#pragma once
// Start-up services around the display: the single-instance guard, display-mode
// changes and the program's own fonts.
#include "base/utils/Types.h"

class IniFile;

// Opens the program's named mutex (named after the executable, as the start-up
// definition is) and keeps it until CloseSingleInstanceMutex. False only when another
// running copy holds it; a mutex that cannot be made at all does not stop the start.
bool CreateSingleInstanceMutex();
void CloseSingleInstanceMutex();
// Height 0 changes nothing. A refused change is logged with its reason and answers false.
bool ChangeDisplayMode(int width, int height, bool fullscreen);
// Makes every ".ttf" file of the working folder's "init\menucontrollers" available to
// the program; false at the first file that is refused (those before stay added). An
// empty or missing folder is fine. RemoveFonts withdraws them again.
bool InitFonts();
// Begins the start-up's helper threads; on one of them the font libraries and then the library
// behind the windows load, for the steps before the first window, and on another the font
// configuration loads once its libraries are open. First thing in the program: while a library
// loads, no other thread can begin. Later calls do nothing.
void StartWindowLibraryLoading();
// Lets the start-up's helper threads that were given no work end.
void EndStartupHelpers();
void RemoveFonts();
// The folder InitFonts reads.
WString GetFontFolder();
// The data-file test of one loaded start-up definition: the digest texts of the files its
// "hkfiles" lists, joined in list order, must equal the first item of its "hk". False when
// either key is missing, a listed file cannot be read, or the texts differ.
bool TestDefinitionFiles(IniFile& definition);
