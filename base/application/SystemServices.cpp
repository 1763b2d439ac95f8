/*
 * Gathers small services used at the start and end of a run. The instance lock is the one piece of
 * state held here: CreateSingleInstanceMutex fills it and CloseSingleInstanceMutex empties it.
 * InitFonts and RemoveFonts each search the font folder anew, so they work on the same fonts as
 * long as its files stay the same. The display, thread and font work goes through the win32 layer,
 * while TestDefinitionFiles compares file digests with a stored text.
 */
#include "base/application/SystemServices.h"

#include "base/utils/ErrorLog.h"
#include "base/utils/FileDigest.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"
#include "platform/fonts/Gdi.h"
#include "platform/win32/DisplaySettings.h"
#include "platform/win32/HelperThreads.h"
#include "platform/win32/NamedMutex.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Window32.h"

namespace
{
// Null while this process holds no lock; CreateSingleInstanceMutex also reads it to notice a
// second call.
win32::HANDLE s_instanceMutex = nullptr;

ErrorLog* ServicesAt(int32 line)
{
    return ErrorAt(u"SystemServices", line);
}

const char16_t* DisplayChangeReason(int32 result)
{
    switch (result)
    {
    case win32::DISP_CHANGE_RESTART:
        return u"The computer must be restarted in order for the graphics mode to work.";
    case win32::DISP_CHANGE_BADDUALVIEW:
        return u"The settings change was unsuccessful because system is DualView capable.";
    case win32::DISP_CHANGE_BADPARAM:
        return u"An invalid parameter was passed in. This can include an invalid flag or combination of "
               u"flags.";
    case win32::DISP_CHANGE_BADFLAGS:
        return u"An invalid set of flags was passed in.";
    case win32::DISP_CHANGE_NOTUPDATED:
        return u"Unable to write settings to the registry.";
    case win32::DISP_CHANGE_BADMODE:
        return u"The graphics mode is not supported.";
    case win32::DISP_CHANGE_FAILED:
        return u"The display driver failed the specified graphics mode.";
    default:
        return u"";
    }
}

WStringList FontFiles()
{
    WStringList files;
    FindFiles(GetFontFolder(), u".ttf", false, files, false);
    return files;
}
} // namespace

bool CreateSingleInstanceMutex()
{
    bool alreadyExists = false;
    win32::HANDLE handle = win32::CreateMutex(GetModuleName(), alreadyExists);
    // A second call in this process meets its own lock and is refused the same way.
    if (alreadyExists || s_instanceMutex)
    {
        // Opening a mutex that already exists yields a handle of its own. Closing that one leaves
        // the lock kept from an earlier call in place.
        win32::CloseHandle(handle);
        return false;
    }
    s_instanceMutex = handle;
    return true;
}

void CloseSingleInstanceMutex()
{
    win32::CloseHandle(s_instanceMutex);
    s_instanceMutex = nullptr;
}

bool ChangeDisplayMode(int width, int height, bool fullscreen)
{
    if (height == 0)
        return true;
    win32::DEVMODE mode;
    // Names the members that count, so colour depth and refresh rate are not part of the request.
    mode.dmFields = win32::DM_PELSWIDTH | win32::DM_PELSHEIGHT;
    mode.dmPelsWidth = static_cast<uint32>(width);
    mode.dmPelsHeight = static_cast<uint32>(height);
    // The fullscreen flag marks the mode as temporary; without it the change applies to the
    // desktop as an ordinary one.
    const int32 result = win32::ChangeDisplaySettings(&mode, fullscreen ? win32::CDS_FULLSCREEN : 0u);
    if (result == win32::DISP_CHANGE_SUCCESSFUL)
        return true;
    ServicesAt(__LINE__)->Console(u"ChangeDisplaySetting failed:");
    ServicesAt(__LINE__)->Console(DisplayChangeReason(result));
    return false;
}

WString GetFontFolder()
{
    return ToWString16(win32::GetCurrentFolder()) + u"\\init\\menucontrollers";
}

void StartWindowLibraryLoading()
{
    win32::BeginHelperThreads();
    // The font libraries open first on the window library's thread: they are small, and once
    // they are open the font configuration loads beside the window library's loading.
    win32::StartFontLibrary();
    win32::BeginLoadingSdl(&win32::LoadFontLibraries);
}

void EndStartupHelpers()
{
    win32::EndIdleHelperThreads();
}

bool InitFonts()
{
    for (const WString& file : FontFiles())
        if (win32::AddFontResourceW(file) == 0)
            return false;
    return true;
}

void RemoveFonts()
{
    for (const WString& file : FontFiles())
        win32::RemoveFontResourceW(file);
}

bool TestDefinitionFiles(IniFile& definition)
{
    // SetKey stands last because it also selects "hk", from which GetItem(0) then reads. The key
    // is switched to "hkfiles" before the file list is fetched.
    if (!definition.IsLoaded() || definition.GetItemCount("hkfiles") < 1 || !definition.SetKey("hk"))
        return false;
    const String expected = definition.GetItem(0);
    definition.SetKey("hkfiles");
    String actual;
    for (const String& file : definition.GetItems())
    {
        String digest;
        if (!GetFileDigest(file, digest))
            return false;
        // Digests are joined without a separator, so order matters: "ab" then "cd" gives "abcd",
        // while the same files listed the other way round give "cdab" and fail.
        actual += digest;
    }
    return actual == expected;
}
