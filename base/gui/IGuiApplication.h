#pragma once
// What the GUI asks of the application it runs in: the screen size and the folders of
// layout tables and GUI textures. The application installs it at start-up
// (SetGuiApplication); without one the screen is 0 x 0 and both lists are empty.
#include "base/utils/Types.h"

class FileIndex;

namespace gui
{
class IGuiApplication
{
public:
    virtual int32 GetScreenWidth() const = 0;
    virtual int32 GetScreenHeight() const = 0;
    // The menu folders with their file index, built once after the renderer exists.
    virtual const FileIndex& GetMenuFolders() const = 0;
    virtual const WStringList& GetCastFolders() const = 0;
    virtual ~IGuiApplication() = default;
};
} // namespace gui
