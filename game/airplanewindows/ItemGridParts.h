#pragma once
// What the attachment, customize and texture list windows share in dressing their pooled item
// buttons: the style's timings, the pooled pictures and animations made ready for another use,
// an item's icon (animated, static or the empty cell), and its markers placed inside its cell.
// The windows own the pools and decide what each item is; these only put the parts on.
#include "base/utils/Types.h"
#include "game/frontend/ComponentPool.h"
#include "game/hud/GuiItem.h"

class Config;
class GuiItem;
namespace gui
{
class Animation;
class Component;
class Container;
class IGuiTexture;
class Picture;
class Text;
} // namespace gui

// A texture with the part of it that a picture shows.
struct GridTexture
{
    gui::IGuiTexture* texture = nullptr;
    float scale[2] = {1.0f, 1.0f};
};

// A rectangle inside an item cell, relative to the cell: x, y, width, height.
struct CellRect
{
    float rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};

// The GUI standard values' item scales, where they exist.
ItemGridStyle DefaultItemGridStyle();

// A pooled part cut from its last parent and effects, parentless and not owned.
void PreparePooledPart(gui::Component* part);
// The texture shown from its start; without one the picture keeps the texture it has.
void ShowGridTexture(gui::Picture* picture, const GridTexture& shows);
gui::Picture* TakePooledPicture(ComponentPool<gui::Picture>& pool, const GridTexture& shows);
GridTexture TextureOf(const gui::Picture* picture);
// The picture's rectangle inside the cell, both in pixels; the whole cell without a size.
CellRect RectInCell(const gui::Component* part, const gui::Component* cell);

// The first data folder's "\menu\icon\" folder; empty without an application.
WString ItemIconFolder();

// Whether the icon folder holds frames of the item (named by its icon path, else its name);
// folder becomes the frames' folder.
bool HasAnimatedIcon(const WString& iconPath, const WString& name, WString& folder);
// The selected and unselected look of an animated item: plays also at rest while selected.
void SetItemSelectedLook(GuiItem* item, bool selected);
// The selection moved from previous (or none) to next (or none); the holder takes next's name,
// or none.
void MoveItemSelection(GuiItem* previous, GuiItem* next, gui::Text* holder);
// The object id an item button's name holds in decimal; 0 when it does not start with a digit.
uint32 ItemIdOfName(const WString& name);
// An entry with "achievementid" is offered only once the current user reached it.
bool IsEntryUnlocked(Config& entry);
