#include "game/airplanewindows/GuiTextureList.h"

#include "base/gui/Animation.h"
#include "base/gui/Button.h"
#include "base/gui/Container.h"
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

GuiTextureList::listHelper_t::~listHelper_t()
{
    if (m_pList)
        m_pList->DeleteChildren();
    m_pool.ForEach([](GuiTextureListItem& item) {
        item.DeleteChildren();
        item.SetOverlay(nullptr);
        item.SetStatePictures(nullptr);
    });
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

void GuiTextureList::listHelper_t::ReleaseItems()
{
    if (!m_bInitialized)
        return;
    m_pSelected = nullptr;
    m_pList->DeleteChildren();
    m_pool.Rewind();
    // The children are pooled pictures, animations and buttons, rewound with their own pools.
    m_pool.ForEach([](GuiTextureListItem& item) { item.DeleteChildren(); });
    m_items.clear();
    m_candidates.clear();
}

GuiTextureListItem* GuiTextureList::listHelper_t::TakeItem()
{
    GuiTextureListItem* item = m_pool.Allocate();
    item->Reset();
    return item;
}

void GuiTextureList::listHelper_t::ShowItems(const STDvector<GuiTextureListItem*>& candidates)
{
    GuiTextureList* window = m_pOwner;
    m_items.clear();
    m_pList->ResetGrid();
    for (GuiTextureListItem* item : candidates)
    {
        gui::Button* cover = nullptr;
        if (item->IsDataEntry() && window->IsBuilt() && window->IsItemApplied(item) &&
            GuiTextureList::IsLayerlessAttachment(item))
        {
            cover = window->m_buttonPool.Allocate();
            PreparePooledPart(cover);
        }
        DressItemIcon(item, item->m_sIconName, window->m_picturePool, window->m_animationPool, m_iconBackground);
        m_pList->AddToGrid(item, false, false);
        item->m_bOwnedByParent = false;
        item->SetColor(kListItemStartColour.r, kListItemStartColour.g, kListItemStartColour.b,
                       kListItemStartColour.a, true);
        item->m_pAppliedMarker = AddItemMarker(item, window->m_picturePool, m_appliedTexture, m_appliedRect, false);
        item->m_pSelectionFrame = AddItemMarker(item, window->m_picturePool, m_selectionTexture, m_selectionRect, false);
        item->SetTooltip(item->GetName());
        m_items.push_back(item);
        if (item->GetControllers().empty())
            item->AddItemControllers(m_pSelectionHolder, 0, window->m_style.hoverScale, window->m_style.pressedScale,
                                     window->m_style.resizeTicks, window->m_style.showingTicks);
        if (item->GetCallbackCount() < 2)
            item->AddEventCallback1Param(
                gui::evtClicked, NewCallback<MethodCallback1Param<listHelper_t, void, gui::Component*>>(
                                     this, &listHelper_t::OnItemClicked));
        if (cover)
        {
            cover->SetVisible(true);
            cover->SetParent(item, true, true, false, true);
            cover->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
            item->BringToFront(cover);
        }
    }
    m_pList->SetTextColors(window->m_kTextColor, window->m_kTextShadowColor);
    m_pList->OnContentChanged();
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
