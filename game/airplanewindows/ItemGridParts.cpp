/*
 * Dresses pooled item buttons and answers small questions about items. A pooled picture is first
 * cut loose by PreparePooledPart and then given its texture by ShowGridTexture, while TextureOf
 * and RectInCell read texture and place back from existing parts. MoveItemSelection changes two
 * buttons through SetItemSelectedLook. The one state kept between calls is the answer table inside
 * HasAnimatedIcon.
 */
#include "game/airplanewindows/ItemGridParts.h"

#include <map>

#include "base/application/Application.h"
#include "base/gameobject/Config.h"
#include "base/gui/Animation.h"
#include "base/gui/Controller.h"
#include "base/gui/Picture.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/BaseApplication.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiItem.h"
#include "game/users/UserManager.h"

void ShowGridTexture(gui::Picture* picture, const GridTexture& shows)
{
    if (shows.texture)
        picture->SetTextureFrom(shows.texture, shows.scale[0], shows.scale[1]);
    // The offset returns to zero even without a new texture, so a reused picture does not keep its
    // last one.
    picture->SetTextureOffset(0.0f, 0.0f);
}

ItemGridStyle DefaultItemGridStyle()
{
    ItemGridStyle style;
    if (gui::StdValues::Exists())
    {
        style.hoverScale = STDVALUES()->m_fComponentResizeOver;
        style.pressedScale = STDVALUES()->m_fComponentResizePressed;
    }
    return style;
}

void PreparePooledPart(gui::Component* part)
{
    part->SetParent(nullptr, false, false, false, false);
    part->m_bOwnedByParent = false;
    part->DeleteControllers();
}

gui::Picture* TakePooledPicture(ComponentPool<gui::Picture>& pool, const GridTexture& shows)
{
    gui::Picture* picture = pool.Allocate();
    PreparePooledPart(picture);
    picture->SetVisible(true);
    ShowGridTexture(picture, shows);
    return picture;
}

GridTexture TextureOf(const gui::Picture* picture)
{
    GridTexture out;
    if (picture)
    {
        out.texture = picture->GetTexture();
        out.scale[0] = picture->m_fTextureScaleU;
        out.scale[1] = picture->m_fTextureScaleV;
    }
    return out;
}

CellRect RectInCell(const gui::Component* part, const gui::Component* cell)
{
    CellRect out;
    // The default rectangle 0, 0, 1, 1 comes back here, which also keeps the divisions below from
    // a zero size. A part at x 110, 50 wide, in a cell at x 100, 200 wide, gives 0.05 and 0.25.
    if (!part || !cell || cell->GetPixelWidth() <= 0 || cell->GetPixelHeight() <= 0)
        return out;
    const float w = static_cast<float>(cell->GetPixelWidth());
    const float h = static_cast<float>(cell->GetPixelHeight());
    out.rect[0] = static_cast<float>(part->GetPixelX() - cell->GetPixelX()) / w;
    out.rect[1] = static_cast<float>(part->GetPixelY() - cell->GetPixelY()) / h;
    out.rect[2] = static_cast<float>(part->GetPixelWidth()) / w;
    out.rect[3] = static_cast<float>(part->GetPixelHeight()) / h;
    return out;
}

WString ItemIconFolder()
{
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    if (!application || application->m_initFolders.empty())
        return WString();
    return application->m_initFolders.front() + u"\\menu\\icon\\";
}

// Asked at every fill of every list, so the answer for each icon and name is kept for the run's
// icon folder.
bool HasAnimatedIcon(const WString& iconPath, const WString& name, WString& folder)
{
    static WString s_root;
    static std::map<WString, std::map<WString, bool>> s_known;
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    if (!application || application->m_initFolders.empty())
        return false;
    const WString& dataFolder = application->m_initFolders.front();
    // The root is 11 characters longer than the data folder, the length of the suffix added below;
    // comparing length and prefix spots a changed folder without building a string each time. A
    // change empties the table, since its answers belong to the old root.
    if (s_root.size() != dataFolder.size() + 11 || s_root.compare(0, dataFolder.size(), dataFolder) != 0)
    {
        s_root = dataFolder + u"\\menu\\icon\\";
        s_known.clear();
    }
    const WString& sub = iconPath.empty() ? name : iconPath;
    std::map<WString, bool>& names = s_known[sub];
    auto found = names.find(name);
    // A remembered no returns before folder is written, so the caller may rely on folder only
    // after a true result.
    if (found != names.end() && !found->second)
        return false;
    folder = s_root + sub;
    if (found == names.end())
        found = names.emplace(name, gui::Animation::FramesExist(folder, name)).first;
    return found->second;
}

void SetItemSelectedLook(GuiItem* item, bool selected)
{
    item->m_abAnimate[0] = selected ? 1 : 0;
    item->m_abAnimate[1] = 1;
    item->m_abAnimate[2] = 1;
    item->SetButtonState(item->GetState());
    if (item->m_pSelectionFrame)
        item->m_pSelectionFrame->SetVisible(selected);
}

uint32 ItemIdOfName(const WString& name)
{
    // Reads the leading digits and stops at the first other character: "42_a" gives 42. The 64-bit
    // sum has room for one digit past the limit, so "4294967296" is caught and gives 0 instead of
    // wrapping.
    uint64 value = 0;
    for (char16_t c : name)
    {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + static_cast<uint64>(c - u'0');
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    return static_cast<uint32>(value);
}

bool IsEntryUnlocked(Config& entry)
{
    if (!entry.HasValue<uint16>("achievementid"))
        return true;
    const uint16 id = entry.GetValue<uint16>("achievementid", nullptr, 0);
    return UserManager::Exists() && USERMANAGER()->m_Achievements.count(id) > 0;
}

void MoveItemSelection(GuiItem* previous, GuiItem* next, gui::Text* holder)
{
    // The old item goes first, so that when both are the same button it ends up selected.
    if (previous)
        SetItemSelectedLook(previous, false);
    if (next)
        SetItemSelectedLook(next, true);
    // The qualified call passes by overrides such as GuiTextureListItem::GetName, so the holder
    // gets the component's own name and not the shown text.
    if (holder)
        holder->SetName(next ? next->gui::Component::GetName() : WString());
}
