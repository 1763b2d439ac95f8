#pragma once
// What the GUI needs of the application it runs in: the screen size and the folders of
// layout tables and GUI textures, the event, input, cursor and audio systems, and the
// renderer, texture manager and transform pool it draws through. The application installs
// its host at start-up and removes it at shutdown; tests install doubles.
//
// The defaults are the GUI without an application: the screen is 0 x 0 and both folder
// lists are empty; handlers are not registered (the callback is freed), a tick is 0.02 s,
// the clock stands still, the pointer is at (0, 0), no key is held, the dispatch level is
// kept here, nothing is replayed, cursors are not shown, message boxes play no sound, and
// there is nothing to draw through.
#include "base/utils/EventData.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class FileIndex;

namespace gui
{
class IGuiRenderer;
class IGuiTextureManager;
class IGuiTransformPool;

// Cursor numbers of the data-defined cursor list.
enum CursorNumber : int32
{
    cursorStandard = 2,
    cursorOver = 3,
    cursorPressed = 4,
    cursorLoad = 5,
};

// The virtual-key code of Enter, which buttons and focus handling test.
constexpr int32 kKeyReturn = 13;

class GuiHost : public HostDoor<GuiHost>
{
public:
    virtual ~GuiHost() = default;

    virtual int32 GetScreenWidth() const { return 0; }
    virtual int32 GetScreenHeight() const { return 0; }
    // The menu folders with their file index, built once after the renderer exists.
    virtual const FileIndex& GetMenuFolders() const;
    virtual const WStringList& GetCastFolders() const;
    // The first init data path below the data root, where the object editor saves
    // parameter files.
    virtual WString GetInitDataPath() const { return u"init"; }

    // Takes the callback; as the event system's RegisterCallback.
    virtual bool RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key,
                                  int32 modifier, uint16 interval, uint16 level);
    virtual bool UnregisterCallback(int32 /*type*/, const String& /*name*/) { return false; }
    // Game seconds of one timer tick.
    virtual float GetTickLength() const { return 0.02f; }
    // Seconds of the application's steady clock, for what must keep to real time while
    // frames take long (the load bar's fade); the origin is of no account. A clock that
    // stands still makes each frame count as one tick.
    virtual float GetClockSeconds() const { return 0.0f; }
    virtual void GetMousePosition(int32& x, int32& y) const { x = y = 0; }
    virtual bool IsKeyHeld(int32 /*key*/) const { return false; }
    virtual uint16 GetDispatchLevel() const { return m_uDispatchLevel; }
    virtual void SetDispatchLevel(uint16 level) { m_uDispatchLevel = level; }
    virtual bool IsReplaying() const { return false; }
    virtual void SetCursor(int32 /*number*/) {}
    // Shows the cursor even where the cursor system keeps it hidden.
    virtual void ForceCursor(int32 number) { SetCursor(number); }
    // The audio system's one message sound (0: none). Playing releases the current one,
    // then makes the file's sound current and plays it once while audio is on.
    virtual int32 PlayMessageSound(const WString& /*path*/) { return 0; }
    virtual int32 GetMessageSound() const { return 0; }
    virtual void ReleaseMessageSound() {}

    // The renderer's library's parts while they exist, else null.
    virtual IGuiRenderer* GetRenderer() const { return nullptr; }
    virtual IGuiTextureManager* GetTextureManager() const { return nullptr; }
    virtual IGuiTransformPool* GetTransformPool() const { return nullptr; }

private:
    uint16 m_uDispatchLevel = 0;
};
} // namespace gui
