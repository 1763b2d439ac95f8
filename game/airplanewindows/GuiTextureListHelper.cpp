#include "game/airplanewindows/GuiTextureList.h"

#include <algorithm>
#include <tuple>

#include "base/gui/Animation.h"
#include "base/gui/Button.h"
#include "base/gui/Container.h"
#include "base/gui/ControllerWait.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/ToWString.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"

namespace
{
const gui::GuiColor kListItemStartColour{0.5f, 0.5f, 0.5f, 0.0f};
} // namespace

GuiTextureList::listHelper_t::listHelper_t(GuiTextureList* owner) : m_pOwner(owner) {}

GuiTextureList::listHelper_t::~listHelper_t()
{
    // The pools go before the window's children: every link into them is cut first.
    if (m_pList)
        m_pList->DeleteChildren();
    m_pool.ForEach([](GuiTextureListItem& item) { UnlinkPooledItem(item); });
    m_buttonPool.ForEach([](gui::Button& button) { PreparePooledPart(&button); });
    m_animationPool.ForEach([](gui::Animation& animation) { PreparePooledPart(&animation); });
    m_picturePool.ForEach([](gui::Picture& picture) { PreparePooledPart(&picture); });
    delete m_pSelectionHolder;
}

const WString& GuiTextureList::listHelper_t::GetSelectionName() const
{
    static const WString kNone;
    return m_pSelectionHolder ? m_pSelectionHolder->gui::Component::GetName() : kNone;
}

void GuiTextureList::listHelper_t::SetSelectionName(const WString& name)
{
    if (m_pSelectionHolder)
        m_pSelectionHolder->SetName(name);
}

bool GuiTextureList::listHelper_t::Init(const WString& appliedPrefix, const WString& listName,
                                        const WString& itemPrefix, const WString& selectionPrefix,
                                        const WString& scrollPrefix)
{
    if (!m_pOwner)
        return false;
    if (!m_pSelectionHolder)
        m_pSelectionHolder = new gui::Text();
    GuiTextureList* window = m_pOwner;
    int32 columns = 0;
    int32 rows = 0;
    gui::Picture* cell = FindGridPrototype(itemPrefix + u"_", window, columns, rows);
    if (!cell)
        return false;
    m_iconBackground = TextureOf(cell);
    auto* selection =
        dynamic_cast<gui::Picture*>(window->Find(selectionPrefix + u"_0_0", gui::Picture::TYPE, false, true));
    auto* applied = dynamic_cast<gui::Picture*>(window->Find(appliedPrefix + u"_0_0", gui::Picture::TYPE, false, true));
    if (!selection || !applied)
        return false;
    m_selectionTexture = TextureOf(selection);
    m_selectionRect = RectInCell(selection, cell);
    m_appliedTexture = TextureOf(applied);
    m_appliedRect = RectInCell(applied, cell);

    m_pList = dynamic_cast<gui::ScrollableContainer*>(window->Find(listName, gui::ScrollableContainer::TYPE, false, true));
    if (!m_pList ||
        !InitScrollBar(window, m_pList, scrollPrefix + u"_top", scrollPrefix + u"_bottom", scrollPrefix + u"_back",
                       scrollPrefix + u"_thumb") ||
        !InitGuiGrid(itemPrefix + u"_", m_pList, window))
    {
        m_pList = nullptr;
        return false;
    }
    for (int32 x = 0; x < columns; ++x)
        for (int32 y = 0; y < rows; ++y)
        {
            const WString at = u"_" + ToWString(x) + u"_" + ToWString(y);
            for (const WString& prefix : {selectionPrefix, appliedPrefix})
                if (gui::Component* copy = window->Find(prefix + at, gui::Picture::TYPE, false, false))
                    DeleteAfterEvents(copy);
        }
    m_bInitialized = true;
    return true;
}

void GuiTextureList::listHelper_t::ShowCellTexture(gui::Picture* picture) const
{
    // Also without one: a cell keeps no icon of its last item.
    picture->SetTextureFrom(m_iconBackground.texture, m_iconBackground.scale[0], m_iconBackground.scale[1]);
    picture->SetTextureOffset(0.0f, 0.0f);
}

gui::Picture* GuiTextureList::listHelper_t::TakePicture()
{
    return TakePooledPicture(m_picturePool, GridTexture());
}

GuiTextureList::listHelper_t::Cell& GuiTextureList::listHelper_t::NewCell()
{
    Cell cell;
    cell.item = m_pool.Allocate();
    cell.item->Reset();
    cell.picture = TakePicture();
    cell.applied = TakePicture();
    cell.selection = TakePicture();
    m_cells.push_back(cell);
    return m_cells.back();
}

void GuiTextureList::listHelper_t::Prefill(int32 count)
{
    if (!m_bInitialized)
        return;
    m_pSelected = nullptr;
    m_items.clear();
    m_candidates.clear();
    m_pList->DeleteChildren();
    m_pList->ResetGrid();
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
    {
        Cell& cell = i < m_cells.size() ? m_cells[i] : NewCell();
        GuiTextureListItem* item = cell.item;
        ShowGridTexture(cell.picture, GridTexture());
        item->SetStatePictures(cell.picture);
        item->SetColor(kListItemStartColour.r, kListItemStartColour.g, kListItemStartColour.b,
                       kListItemStartColour.a, true);
        item->SetName(u"test");
        m_pList->AddToGrid(item, false, false);
        item->m_bOwnedByParent = false;
    }
    m_uCellsInList = static_cast<std::size_t>(count);
    m_bTextColorsDue = true;
    m_pList->OnContentChanged();
    m_aiMeasuredList[0] = m_pList->GetPixelWidth();
    m_aiMeasuredList[1] = m_pList->GetPixelHeight();
}

void GuiTextureList::listHelper_t::BeginFill()
{
    m_pSelected = nullptr;
    m_uTaken = 0;
    m_candidates.clear();
}

bool GuiTextureList::listHelper_t::ReuseIconName(GuiTextureListItem& item) const
{
    if (m_uTaken == 0 || m_uTaken > m_cells.size())
        return false;
    const Cell& cell = m_cells[m_uTaken - 1];
    if (cell.item != &item || !cell.looked || !cell.dataEntry || cell.folder != item.m_sFolder ||
        cell.name != item.m_sName)
        return false;
    item.m_sIconName = cell.iconName;
    return true;
}

void GuiTextureList::listHelper_t::ForgetLooks()
{
    for (Cell& cell : m_cells)
        cell.looked = false;
}

GuiTextureListItem* GuiTextureList::listHelper_t::TakeItem()
{
    Cell& cell = m_uTaken < m_cells.size() ? m_cells[m_uTaken] : NewCell();
    ++m_uTaken;
    GuiTextureListItem* item = cell.item;
    item->m_sKey.clear();
    item->m_sName.clear();
    item->m_sFolder.clear();
    item->m_sIconName.clear();
    item->m_sLabel.clear();
    item->m_uObjectId = 0;
    item->m_iFurIndex = GuiTextureListItem::kNoIndex;
    item->m_iTextureIndex = GuiTextureListItem::kNoIndex;
    item->m_bDefault = false;
    return item;
}

void GuiTextureList::listHelper_t::ShowItems(const STDvector<GuiTextureListItem*>& candidates)
{
    m_items.clear();
    // The candidates are the cells taken this fill, in order.
    const std::size_t count = std::min(candidates.size(), m_uTaken);
    for (std::size_t i = 0; i < count; ++i)
    {
        ShowInCell(m_cells[i]);
        m_items.push_back(m_cells[i].item);
    }
    PlaceCells(count);
}

void GuiTextureList::listHelper_t::ShowInCell(Cell& cell)
{
    GuiTextureList* window = m_pOwner;
    GuiTextureListItem* item = cell.item;
    const bool ready = item->ShowAgainInCell(kListItemStartColour, cell.selection);
    if (!cell.looked || cell.iconName != item->m_sIconName || cell.folder != item->m_sFolder ||
        cell.name != item->m_sName || cell.label != item->m_sLabel)
        DressCell(cell, ready);
    else
        item->RestartCellEffects(cell.fadeWait, ready);
    RestCellParts(cell);
    ShowCover(cell, item->IsDataEntry() && window->IsBuilt() && window->IsItemApplied(item) &&
                        GuiTextureList::IsLayerlessAttachment(item));
}

void GuiTextureList::listHelper_t::DressCell(Cell& cell, bool ready)
{
    GuiTextureListItem* item = cell.item;
    WString framesFolder;
    const bool animated = HasAnimatedIcon(item->m_sIconName, item->m_sName, framesFolder);
    const CellForm form = animated ? CellForm::Animated : CellForm::Icon;
    if (cell.form != form)
        RebuildCell(cell, form);
    else
        item->RestartCellEffects(cell.fadeWait, ready);
    if (animated)
    {
        ShowCellTexture(cell.picture);
        cell.animation->LoadFrames(item->m_sName, framesFolder);
    }
    else
    {
        WString folder;
        WString name;
        item->IconPlace(folder, name);
        if (!CreateIconPicture(cell.picture, nullptr, folder, name, nullptr, u"icon"))
            ShowCellTexture(cell.picture);
    }
    item->SetTooltip(item->GetName());
    cell.looked = true;
    cell.dataEntry = item->IsDataEntry();
    cell.iconName = item->m_sIconName;
    cell.folder = item->m_sFolder;
    cell.name = item->m_sName;
    cell.label = item->m_sLabel;
}

void GuiTextureList::listHelper_t::RebuildCell(Cell& cell, CellForm form)
{
    GuiTextureList* window = m_pOwner;
    GuiTextureListItem* item = cell.item;
    item->DeleteControllers();
    item->DeleteChildren();
    item->SetOverlay(nullptr);
    item->SetStatePictures(nullptr);
    for (gui::Component* part : {static_cast<gui::Component*>(cell.picture), static_cast<gui::Component*>(cell.animation),
                                 static_cast<gui::Component*>(cell.applied), static_cast<gui::Component*>(cell.selection),
                                 static_cast<gui::Component*>(cell.cover)})
        if (part)
            PreparePooledPart(part);
    if (cell.cover)
        cell.cover->SetVisible(false);
    cell.picture->SetVisible(true);
    if (form == CellForm::Animated)
    {
        if (!cell.animation)
        {
            cell.animation = m_animationPool.Allocate();
            PreparePooledPart(cell.animation);
        }
        cell.animation->SetVisible(true);
        item->SetOverlay(cell.picture);
        item->SetStatePictures(cell.animation);
    }
    else
        item->SetOverlay(cell.picture);
    for (auto [marker, texture, place] : {std::tuple{cell.applied, &m_appliedTexture, &m_appliedRect},
                                          std::tuple{cell.selection, &m_selectionTexture, &m_selectionRect}})
    {
        ShowGridTexture(marker, *texture);
        marker->SetVisible(false);
        marker->SetParent(item, true, true, false, true);
        marker->SetRelRect(place->rect[0], place->rect[1], place->rect[2], place->rect[3], true);
    }
    item->m_pAppliedMarker = cell.applied;
    item->m_pSelectionFrame = cell.selection;
    cell.form = form;
    m_bTextColorsDue = true;
    RestCellParts(cell);
    item->AddItemControllers(m_pSelectionHolder, 0, window->m_style.hoverScale, window->m_style.pressedScale,
                             window->m_style.resizeTicks, window->m_style.showingTicks);
    cell.fadeWait = nullptr;
    for (gui::Controller* controller : item->GetControllers())
        if (controller->GetTypeId() == gui::ControllerWait::TYPE)
            cell.fadeWait = static_cast<gui::ControllerWait*>(controller);
    if (item->GetCallbackCount() < 2)
        item->AddEventCallback1Param(
            gui::evtClicked,
            NewCallback<MethodCallback1Param<listHelper_t, void, gui::Component*>>(this, &listHelper_t::OnItemClicked));
}

void GuiTextureList::listHelper_t::RestCellParts(const Cell& cell) const
{
    const auto rest = [](gui::Component* part, const float rect[4]) {
        if (part && (part->GetRelX() != rect[0] || part->GetRelY() != rect[1] || part->GetRelWidth() != rect[2] ||
                     part->GetRelHeight() != rect[3]))
            part->SetRelRect(rect[0], rect[1], rect[2], rect[3], true);
    };
    static constexpr float kWhole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    rest(cell.picture, kWhole);
    if (cell.form == CellForm::Animated)
        rest(cell.animation, kWhole);
    rest(cell.selection, m_selectionRect.rect);
    rest(cell.applied, m_appliedRect.rect);
}

void GuiTextureList::listHelper_t::ShowCover(Cell& cell, bool shown)
{
    const bool now = cell.cover && cell.cover->IsVisible() && cell.item->HasChild(cell.cover);
    if (now == shown)
        return;
    if (!shown)
    {
        PreparePooledPart(cell.cover);
        cell.cover->SetVisible(false);
        return;
    }
    if (!cell.cover)
        cell.cover = m_buttonPool.Allocate();
    PreparePooledPart(cell.cover);
    cell.cover->SetVisible(true);
    cell.cover->SetParent(cell.item, true, true, false, true);
    cell.cover->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    cell.item->BringToFront(cell.cover);
}

void GuiTextureList::listHelper_t::PlaceCells(std::size_t count)
{
    GuiTextureList* window = m_pOwner;
    const bool changed = count != m_uCellsInList;
    if (PlaceGridCells(m_pList, m_uCellsInList, count, [this](std::size_t i) { return m_cells[i].item; }))
        m_bTextColorsDue = true;
    m_uCellsInList = count;
    const auto same = [](const gui::GuiColor& a, const gui::GuiColor& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (m_bTextColorsDue || !same(window->m_kTextColor, m_akListTextColors[0]) ||
        !same(window->m_kTextShadowColor, m_akListTextColors[1]))
    {
        m_pList->SetTextColors(window->m_kTextColor, window->m_kTextShadowColor);
        m_akListTextColors[0] = window->m_kTextColor;
        m_akListTextColors[1] = window->m_kTextShadowColor;
        m_bTextColorsDue = false;
    }
    // The extent changes with the cells and with the list's size alone.
    const int32 size[2] = {m_pList->GetPixelWidth(), m_pList->GetPixelHeight()};
    if (changed || size[0] != m_aiMeasuredList[0] || size[1] != m_aiMeasuredList[1])
    {
        m_pList->OnContentChanged();
        m_aiMeasuredList[0] = size[0];
        m_aiMeasuredList[1] = size[1];
    }
}

void GuiTextureList::listHelper_t::UpdateAppliedMarkers()
{
    if (!m_pOwner || !m_pOwner->IsBuilt())
        return;
    for (GuiTextureListItem* item : m_items)
        if (item->m_pAppliedMarker)
            item->m_pAppliedMarker->SetVisible(m_pOwner->IsItemApplied(item));
}

void GuiTextureList::listHelper_t::Select(GuiTextureListItem* item)
{
    if (!m_bInitialized || !item)
        return;
    MoveItemSelection(m_pSelected, item, m_pSelectionHolder);
    m_pSelected = item;
}

void GuiTextureList::listHelper_t::ClearSelection()
{
    if (!m_bInitialized)
        return;
    MoveItemSelection(m_pSelected, nullptr, m_pSelectionHolder);
    m_pSelected = nullptr;
}

GuiTextureListItem* GuiTextureList::listHelper_t::FindByName(const WString& name) const
{
    if (!m_bInitialized)
        return nullptr;
    for (GuiTextureListItem* item : m_items)
        if (item->gui::Component::GetName() == name)
            return item;
    return nullptr;
}

GuiTextureListItem* GuiTextureList::listHelper_t::FindByIndex(int32 value, bool fur) const
{
    for (GuiTextureListItem* item : m_items)
        if ((fur ? item->m_iFurIndex : item->m_iTextureIndex) == value)
            return item;
    return nullptr;
}

void GuiTextureList::listHelper_t::OnItemClicked(gui::Component* sender)
{
    if (!m_bInitialized)
        return;
    Select(dynamic_cast<GuiTextureListItem*>(sender));
    if (!m_pSelected || !m_pOwner || m_pOwner->IsItemApplied(m_pSelected) || GetSelectionName().empty())
        return;
    // The apply refills both lists; the list stays where the player scrolled it.
    const float kept = m_pList->GetScrollPosition();
    m_pOwner->ApplyItem(ItemIdOfName(GetSelectionName()), *this);
    m_pList->SetScrollPosition(kept);
    UpdateAppliedMarkers();
}
