#pragma once
// Builds a window's controls from its layout table: the "|"-separated UTF-16 table named
// after the layout in the menu folders (the resolution's subfolder first), one component
// per row or per grid copy below a root container, placed, sized, textured from the
// layout's texture folders and given its language texts and tooltip. Rows of unknown
// types are skipped.
#include "base/utils/Types.h"

namespace gui
{
class Container;

// container null: a new root, owned by the caller. Null when no table fits or it is refused.
Container* LoadContainer(Container* container, const WString& layoutName, bool reportMissingTextures);
Container* LoadContainerTable(const WString& tablePath, Container* container, const WString& layoutName,
                              const WStringList& textureFolders, bool debugMode, bool reportMissingTextures);
// For every cast folder: its resolution subfolder of the layout (when the name is not
// empty), then the layout's own folder.
WStringList GetLayoutTextureFolders(const WString& resolutionFolder, const WString& layoutName);
// outPath is the candidate folder\baseName.tga either way.
bool FindLayoutTexture(const WString& folder, const WString& baseName, WString& outPath);
// True when baseName_0001 (.png or .tga) lies in folder (a path), or in the menu folder of
// that name of a cast folder (a plain name); outFolder is where the frames lie.
bool FindMenuAnimation(WString& outFolder, const WString& baseName, const WString& folder);
// The screen's "<width>x<height>", through the folder registry's aliases.
WString GetResolutionFolderName();

// Cell readers of the layout tables: leading blanks, a sign and the longest number at the
// front; a cell without one reads as 0. Integers come at full width, to be cut by the caller.
int64 ParseLayoutInteger(const WString& cell);
float ParseLayoutFloat(const WString& cell);
// Eight hex digits red, green, blue, alpha from opaque black; a shorter cell leaves the
// rest, characters past the eighth are ignored and any other character counts as 0.
void ParseLayoutColour(const WString& cell, float rgba[4]);
} // namespace gui
