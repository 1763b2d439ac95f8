/*
 * Builds and feeds the satisfaction bars of the status pages. A bar is made once from two pictures
 * of the layout; after that a value read with FindSatisfaction goes through ShowSatisfaction,
 * which clamps it on the way. The other functions resolve the object to show, toggle a page, order
 * the windows on the screen and remove a timed handler.
 */
#include "game/hud/StatusPageRows.h"

#include <cmath>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gui/Container.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/hud/HudHost.h"
#include "game/objects/FindVariable.h"

WString StatusCellName(const char16_t* prefix, int32 column, int32 row)
{
    return WString(prefix) + ToWString(column) + u"_" + ToWString(row);
}

gui::LifeBar* MakeStatusBar(gui::Container* page, int32 column, int32 row)
{
    auto* green = dynamic_cast<gui::Picture*>(
        page->Find(StatusCellName(u"bargreen_", column, row), gui::Picture::TYPE, true, true));
    auto* red = dynamic_cast<gui::Picture*>(
        page->Find(StatusCellName(u"barred_", column, row), gui::Picture::TYPE, true, true));
    // Checked before the bar is made, so a layout lacking either picture leaves no half-built
    // child on the page.
    if (!green || !red)
        return nullptr;
    auto* bar = new gui::LifeBar(page);
    bar->CopyRect(green, true);
    bar->SetFirstBar(green);
    bar->SetSecondBar(red);
    return bar;
}

float ClampSatisfaction(float value)
{
    // Written as a negation because a NaN fails every comparison: with value <= 0.0f it would pass
    // both tests and reach the bar.
    if (!(value > 0.0f))
        return 0.0f;
    return value >= 1.0f ? 1.0f : value;
}

void ShowSatisfaction(gui::LifeBar* bar, float value)
{
    if (bar)
        bar->SetValue(ClampSatisfaction(value));
}

bool FindSatisfaction(const GameObject& object, int32 need, float& out)
{
    const float* value = FindVariable<float>(
        object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, static_cast<NeedCode>(need)));
    // out keeps its former value when the object has no such variable.
    if (!value)
        return false;
    out = *value;
    return true;
}

void UnregisterStatusTimer(const char* name)
{
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, name);
}

void ToggleStatusPage(gui::Container* page)
{
    if (!page)
        return;
    if (page->IsOpen() || page->IsOpening())
        page->Close();
    else
        page->Open();
}

void RaiseStatusFrame(gui::Container* frame)
{
    if (!gui::Manager::Exists())
        return;
    if (frame && GUIMANAGER()->HasChild(frame))
        GUIMANAGER()->BringToFront(frame);
    // Raised last, so that the front menu ends up above the frame.
    if (GuiFrontMenu::Exists() && GUIMANAGER()->HasChild(GUIFRONTMENU()))
        GUIMANAGER()->BringToFront(GUIFRONTMENU());
}

GameObjectPtr StatusObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

GameObjectPtr SelectedStatusAnimal()
{
    return StatusObject(HudHost::Get()->GetSelectedAnimalId());
}
