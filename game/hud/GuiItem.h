#pragma once
// The button of one item in the item grids (build menu, inventory, shop, attachment and
// texture lists): a catalogue entry (folder and name) or an existing object (its id). It answers
// what every such window asks of its item (name, description, price, attractiveness, its bool
// parameters) and gives every item the same fade-in, hover, press and selection effects. The
// windows make the buttons (mostly from pools), give them pictures and identity and place them;
// the button never builds its pictures.
#include <cstddef>

#include "base/gui/AnimButton.h"
#include "base/gui/Container.h"
#include "base/utils/Types.h"

namespace gui
{
class Controller;
class ControllerWait;
class Picture;
struct GuiColor;
} // namespace gui

class Config;

// The item effects' values of an item grid's style record: hover and pressed scales, resize and
// showing times (milliseconds in the record, GUI ticks here, cut to 16 bits as the record keeps
// them). Read in that order; false at the first missing value, those before it kept. A missing
// showing time takes the resize time.
struct ItemGridStyle
{
    float hoverScale = 1.05f;
    float pressedScale = 1.0f;
    int32 resizeTicks = 120;
    int32 showingTicks = 120;
};
bool ReadItemGridStyle(Config& style, ItemGridStyle& out);

// A part of an item grid's pools handed out again: out of its old parent (which its window
// empties itself), not owned, without controllers, shown.
void TakePooledPart(gui::Component* part);

// Switched off for one step, a controller starts over at the next as a new one would: a refilled
// cell fades in again with the controllers it has, from the next tick on.
void RestartController(gui::Controller* controller);

// A kept grid's cells placed for a fill of count: the cells past it leave the grid, the cells
// already placed keep their places (the grid cursor steps over them) and the new ones join
// behind them, owned by the grid's cell store, not the list. cellAt(i) is cell i's component;
// answers whether cells joined.
template <class CellAt>
bool PlaceGridCells(gui::Container* list, std::size_t placed, std::size_t count, CellAt cellAt)
{
    for (std::size_t i = placed; i > count; --i)
        cellAt(i - 1)->SetParent(nullptr, true, false, false, false);
    if (count <= placed)
        return false;
    list->ResetGrid();
    for (std::size_t i = 0; i < placed; ++i)
        list->SkipGridCell();
    for (std::size_t i = placed; i < count; ++i)
    {
        list->AddToGrid(cellAt(i), false, false);
        cellAt(i)->m_bOwnedByParent = false;
    }
    return true;
}

class GuiItem;
// Before the pools go: the item's links to its pooled children, overlay and state pictures cut.
void UnlinkPooledItem(GuiItem& item);

class GuiItem : public gui::AnimButton
{
public:
    GuiItem();
    ~GuiItem() override;

    // Clears the item for its next use from a pool: controllers, children, parent, identity.
    virtual void Reset();
    // The item's effects; nothing without a marker (the component whose name marks the
    // selected item).
    virtual void AddItemControllers(gui::Component* marker, int32 showDelayTicks, float hoverScale,
                                    float pressedScale, int32 resizeTicks, int32 fadeInTicks);
    virtual bool IsUnique();
    // Leaves the language folder at the item's folder.
    virtual WString GetDescription();
    // The language folder is the caller's again afterwards.
    virtual WString GetNameInFolder(const WString& folder);
    virtual WString GetName();
    virtual int32 GetPrice();
    virtual WString GetPriceText();
    // False, out unchanged, for a catalogue entry without "attractiveness".
    virtual bool GetAttractiveness(float& out);
    // Empty when GetAttractiveness has none.
    virtual WString GetAttractivenessText();
    virtual bool GetBoolParameter(const String& key);
    virtual bool IsAvailable() { return true; }
    virtual bool IsFolder() { return false; }

    bool IsReady() const { return IsDone(); }
    void SetReady(bool ready) { SetDone(ready); }

    // A grid's kept cell shown again at a refill as a new button would show: the grid's start
    // colour, not done, not animating, its selection frame hidden. Answers whether it was done
    // fading in before, which RestartCellEffects takes once the cell shows its item.
    bool ShowAgainInCell(const gui::GuiColor& startColour, gui::Component* selectionFrame);
    // The kept cell's effects started over: without an update since the last fill they stand as
    // that fill left them; done fading in, only the wait (fadeWait, null when it has none) starts
    // over, since the effects that waited for it start over by themselves now that the fill
    // cleared it; still fading in, or disabled, every effect starts over.
    void RestartCellEffects(gui::ControllerWait* fadeWait, bool wasReady);
    // Where the item's icon lies: its icon name's folder and name ("folder\\name", or a bare
    // name in no folder), else the item's own folder and name.
    void IconPlace(WString& folder, WString& name) const;

    gui::Picture* m_pSelectionFrame = nullptr;
    gui::Component* m_pExtraMarker = nullptr;
    WString m_sIconName;
    // Folder, "\" and name: the item's key in its window.
    WString m_sKey;
    // The data entry's name, also the label of the item's texts.
    WString m_sName;
    // The data folder, also the language folder of the item's texts.
    WString m_sFolder;
    // 0 for a catalogue entry.
    uint32 m_uObjectId = 0;
    bool m_bFree = false;
    // The build menu's sort key; -1 without one.
    int32 m_iBuildIndex = -1;

protected:
    using AvailableQuery = bool (GuiItem::*)() const;
    // The controllers with the given test as the available condition.
    void AddControllersWith(gui::Component* marker, AvailableQuery available, int32 showDelayTicks, float hoverScale,
                            float pressedScale, int32 resizeTicks, int32 fadeInTicks);

private:
    // Condition queries; the controllers ask them every tick.
    bool IsAvailableForEffects() const;
    bool IsSelectedItem() const { return MatchesLink(); }
    bool IsHovered() const { return IsInside(); }
    bool IsHoveredAndPressed() const { return IsInsideAndPressed(); }
    bool IsFrameShown() const;
    void MarkReady() { SetReady(true); }
    void AddColourControllers(AvailableQuery available, int32 showDelayTicks, int32 fadeInTicks);
    void AddResizeControllers(gui::Component* target, float hoverScale, float pressedScale, int32 resizeTicks);
};

// The inventory window's item: beside the item, the component it links and the indices of
// the fur and the texture it shows (-1: none).
class GuiInventoryItem : public GuiItem
{
public:
    GuiInventoryItem() = default;
    void Reset() override;

    gui::Component* m_pLinkedComponent = nullptr;
    int32 m_iFurTextureIndex = -1;
    int32 m_iTextureIndex = -1;
};
