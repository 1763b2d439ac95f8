/*
 * Builds the bar from two tables and a few local lists of control names, then keeps it current
 * from a timer. Timer events lead to UpdateBarValues, which reads the park's Statistic and passes
 * its values on to the life bars and texts. Clicks on a list toggle reach OnListButton, which
 * looks the sender up in the toggle table, while the two button pairs have handlers that swap
 * their plain and selected forms. The group of exclusive windows is separate from the toggles:
 * windows join and leave it through the register methods, and HideOtherExclusiveWindows closes the
 * rest.
 */
#include "game/hud/GuiFrontMenu.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "base/application/Application.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/economy/Statistic.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/hud/HudWindows.h"

namespace
{
// Converted by HudTicks when the timer is registered; a longer interval must still fit the 16-bit
// tick count there.
constexpr float kBarUpdateSeconds = 2.5f;
// Scales the park level to the bar's range of 0 to 1: level 1 fills a third and level 3 all of it.
constexpr float kOneThird = 1.0f / 3.0f;

// The toggles in build order: their button names, member and the window each opens.
struct FrontMenuToggle
{
    const char16_t* name;
    const char16_t* selected;
    // A pointer to member lets the same row serve BuildToggles, which stores the control through
    // it, and OnListButton, which compares the sender with it.
    gui::Radiobutton* GuiFrontMenu::*member;
    const char* window; // null: the toggle only changes its look
};
const FrontMenuToggle kFrontMenuToggles[] = {
    {u"animallist", u"animallist_selected", &GuiFrontMenu::m_pAnimalListButton, "GuiAnimalList"},
    {u"facilitylist", u"facilitylist_selected", &GuiFrontMenu::m_pFacilityListButton, "GuiFacilityList"},
    {u"objectivelist", u"objectivelist_selected", &GuiFrontMenu::m_pObjectiveListButton, nullptr},
    {u"plantlist", u"plantlist_selected", &GuiFrontMenu::m_pPlantListButton, "GuiPlantList"},
    {u"stafflist", u"stafflist_selected", &GuiFrontMenu::m_pStaffListButton, "GuiStaffList"},
    {u"visitorlist", u"visitorlist_selected", &GuiFrontMenu::m_pVisitorListButton, "GuiVisitorList"},
};

// The life bars in build order: the red picture behind, the green one that shows the value.
struct FrontMenuBar
{
    const char16_t* red;
    const char16_t* green;
    gui::LifeBar* GuiFrontMenu::*member;
};
const FrontMenuBar kFrontMenuBars[] = {
    {u"animalbarred", u"animalbargreen", &GuiFrontMenu::m_pAnimalBar},
    {u"level_empty", u"level_full", &GuiFrontMenu::m_pLevelBar},
    {u"levelprogress_back", u"levelprogress_full", &GuiFrontMenu::m_pLevelProgressBar},
    {u"plantbarred", u"plantbargreen", &GuiFrontMenu::m_pPlantBar},
    {u"visitorbarred", u"visitorbargreen", &GuiFrontMenu::m_pVisitorBar},
};

// The names of the controls this bar finds; the in-game menu bar's are hidden when they
// are not among them.
bool IsFrontMenuControl(const WString& name)
{
    // BuildControls asks this for the children that the in-game bar also claims, so a name in both
    // sets stays as it is and is not hidden.
    for (const FrontMenuToggle& toggle : kFrontMenuToggles)
        if (name == toggle.name || name == toggle.selected)
            return true;
    for (const FrontMenuBar& bar : kFrontMenuBars)
        if (name == bar.red || name == bar.green)
            return true;
    // These names stand outside the two tables and repeat those in BuildControls. A control added
    // there must be added here too, or it is hidden whenever the in-game bar claims the same name.
    for (const char16_t* own : {u"animalvalue", u"plantvalue", u"visitorvalue", u"inventory", u"inventory_selected",
                                u"parkrating", u"parkrating_selected"})
        if (name == own)
            return true;
    return false;
}

// Percent as the bar's text: the stream's default format in a field of three.
WString PercentText(float fraction)
{
    // The field width only pads and never cuts: 0.5 gives " 50" and 1.0 gives "100", while 0.125
    // gives "12.5", which is wider than the field. No percent sign is added.
    std::ostringstream stream;
    stream << std::setw(3) << fraction * 100.0f;
    return ToWide(stream.str());
}

void SetBar(gui::LifeBar* bar, float value)
{
    if (!bar)
        return;
    // NaN is tested first because std::clamp would hand it through: its comparisons with both
    // limits are false. It shows as an empty bar, and 1.2 shows as a full one.
    bar->SetValue(std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f));
    bar->UpdateBars();
    bar->UpdateTooltip();
}

void SetValueText(gui::Text* text, float fraction)
{
    if (!text)
        return;
    text->SetAlignment(gui::alignCenterVer);
    text->SetText(PercentText(fraction), true);
}

void SetShown(gui::Component* control, bool shown)
{
    if (control)
        control->SetVisible(shown);
}
} // namespace

GuiFrontMenu* GUIFRONTMENU()
{
    return GuiFrontMenu::Instance();
}

GuiFrontMenu::GuiFrontMenu() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"frontmenu")
{
    // Slides in from the left.
    m_afStartPos[0] = -0.5f;
    m_afStartPos[1] = 0.0f;
}

GuiFrontMenu::~GuiFrontMenu()
{
    // The registered callback is bound to this object, so it has to go before the object does. The
    // flag is false when the registration never took place or failed.
    if (m_bUpdateRegistered)
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
}

bool GuiFrontMenu::BuildControls()
{
    if (m_bInitialised)
        return true;
    struct ValueText
    {
        const char16_t* name;
        gui::Text* GuiFrontMenu::*member;
    };
    const ValueText texts[] = {{u"animalvalue", &GuiFrontMenu::m_pAnimalValueText},
                               {u"plantvalue", &GuiFrontMenu::m_pPlantValueText},
                               {u"visitorvalue", &GuiFrontMenu::m_pVisitorValueText}};
    // The assignment inside the test stores the control and checks it at once; the first missing
    // text ends the build with false.
    for (const ValueText& text : texts)
        if (!(this->*text.member = FindHudControl<gui::Text>(this, text.name)))
            return false;
    if (!BuildToggles())
        return false;
    using Click = MethodCallback<GuiFrontMenu>;
    struct Pair
    {
        const char16_t* names[2];
        gui::Button* GuiFrontMenu::*members[2];
        void (GuiFrontMenu::*handler)();
    };
    const Pair pairs[] = {
        {{u"inventory", u"inventory_selected"},
         {&GuiFrontMenu::m_pInventoryButton, &GuiFrontMenu::m_pInventorySelectedButton},
         &GuiFrontMenu::OnInventoryButton},
        {{u"parkrating", u"parkrating_selected"},
         {&GuiFrontMenu::m_pParkRatingButton, &GuiFrontMenu::m_pParkRatingSelectedButton},
         &GuiFrontMenu::OnParkRatingButton},
    };
    for (const Pair& pair : pairs)
    {
        // Both forms of a pair share one handler, so a click toggles the window whichever form is
        // showing. The selected form then starts hidden, matching a closed window.
        for (int i = 0; i < 2; ++i)
            if (!InitButton(this, pair.names[i], this->*pair.members[i], NewCallback<Click>(this, pair.handler),
                            gui::evtClicked, true))
                return false;
        (this->*pair.members[1])->SetVisible(false);
    }
    if (!BuildLifeBars())
        return false;
    // Done after BuildLifeBars so that the percentages end up in front of the bars they belong to.
    for (gui::Text* text : {m_pAnimalValueText, m_pPlantValueText, m_pVisitorValueText})
        BringToFront(text);
    // The in-game menu bar's controls of the shared layout stay hidden here.
    for (gui::Component* child : GetChildren())
        if (GuiIngameFrontMenu::IsOwnControl(child->GetName()) && !IsFrontMenuControl(child->GetName()))
            child->SetVisible(false);
    // The flag keeps a repeated build from registering the timer a second time. It holds the
    // result of the call, so after a failed registration a later build tries again.
    if (!m_bUpdateRegistered)
    {
        using Handler = MethodCallback1Param<GuiFrontMenu, bool, const EventData&>;
        // The tick count is passed as 16 bits. Without the cap 70000 ticks would wrap to 4464 and
        // the timer would fire far too often.
        const uint32 ticks = std::min<uint32>(HudTicks(kBarUpdateSeconds), 0xFFFFu);
        m_bUpdateRegistered = gui::GuiHost::Get()->RegisterCallback(
            kUpdateHandler, NewCallback<Handler>(this, &GuiFrontMenu::OnUpdateEvent), evtTimer, 0, 0,
            static_cast<uint16>(ticks), 0);
    }
    return true;
}

bool GuiFrontMenu::BuildToggles()
{
    using Sender = MethodCallback1Param<GuiFrontMenu, void, gui::Component*>;
    // The toggles share one radio button group and one handler. The handler tells them apart by
    // the sender, so each control has to be stored in its member for its clicks to be recognised.
    for (const FrontMenuToggle& toggle : kFrontMenuToggles)
        if (!(this->*toggle.member = InitToggleButton1Param(this, toggle.name, toggle.selected, &m_ListButtons,
                                                            NewCallback<Sender>(this, &GuiFrontMenu::OnListButton))))
            return false;
    return true;
}

bool GuiFrontMenu::BuildLifeBars()
{
    for (const FrontMenuBar& row : kFrontMenuBars)
    {
        // The green picture is looked up first because InitLifeBar takes the control itself, but
        // the red one by name.
        auto* green = FindHudControl<gui::Picture>(this, row.green);
        if (!green || !(this->*row.member = InitLifeBar(this, row.red, green, true)))
            return false;
    }
    return true;
}

void GuiFrontMenu::RegisterExclusiveWindow(GuiAppContainer* window)
{
    if (window && std::find(m_ExclusiveWindows.begin(), m_ExclusiveWindows.end(), window) == m_ExclusiveWindows.end())
        m_ExclusiveWindows.push_back(window);
}

void GuiFrontMenu::UnregisterExclusiveWindow(GuiAppContainer* window)
{
    // Removing a window that never joined changes nothing.
    m_ExclusiveWindows.erase(std::remove(m_ExclusiveWindows.begin(), m_ExclusiveWindows.end(), window),
                             m_ExclusiveWindows.end());
}

void GuiFrontMenu::HideOtherExclusiveWindows(GuiAppContainer* window)
{
    // A window that is not up, or is no member, leaves the group untouched, so a call for any
    // other window is harmless to the members.
    if (!IsHudWindowUp(window) ||
        std::find(m_ExclusiveWindows.begin(), m_ExclusiveWindows.end(), window) == m_ExclusiveWindows.end())
        return;
    // Over a copy: a window that closes may register or close others.
    const STDvector<GuiAppContainer*> members = m_ExclusiveWindows;
    for (GuiAppContainer* member : members)
        if (member != window)
            member->Close();
}

bool GuiFrontMenu::OnUpdateEvent(const EventData&)
{
    UpdateBarValues();
    return false;
}

void GuiFrontMenu::UpdateBarValues()
{
    // The timer keeps running while the bar is hidden or no statistic exists; such events end
    // here, before STATISTIC() is used.
    if (!m_bInitialised || !IsHudWindowUp(this) || !Statistic::Exists())
        return;
    const Statistic& statistic = *STATISTIC();
    SetBar(m_pAnimalBar, statistic.m_fAnimalSatisfaction);
    SetValueText(m_pAnimalValueText, statistic.m_fAnimalSatisfaction);
    SetBar(m_pLevelBar, static_cast<float>(statistic.m_iParkLevel) * kOneThird);
    // The progress counts in percent: 40 becomes 0.4 on the bar.
    SetBar(m_pLevelProgressBar, static_cast<float>(statistic.GetParkLevelProgress()) * 0.01f);
    auto* application = dynamic_cast<Application*>(GetBaseApplication());
    // Comes after SetBar, which calls UpdateTooltip on the same bar, so that this text is the last
    // one set in the pass. In developer mode it shows the capped park value as a whole number.
    if (application && application->IsDeveloperMode() && m_pLevelBar)
        m_pLevelBar->SetTooltip(u"Parkvalue: " + ToWString(static_cast<int>(statistic.GetCappedParkValue())));
    SetBar(m_pPlantBar, statistic.m_fPlantSatisfaction);
    SetValueText(m_pPlantValueText, statistic.m_fPlantSatisfaction);
    SetBar(m_pVisitorBar, statistic.m_fVisitorSatisfaction);
    SetValueText(m_pVisitorValueText, statistic.m_fVisitorSatisfaction);
}

void GuiFrontMenu::OnListButton(gui::Component* sender)
{
    if (!m_bInitialised)
        return;
    // The first row whose member is the sender decides. A null sender matches none, not even a row
    // whose member is still null.
    for (const FrontMenuToggle& toggle : kFrontMenuToggles)
        if (sender && sender == this->*toggle.member)
        {
            if (toggle.window)
                ToggleHudWindow(toggle.window);
            break;
        }
    // Last, so that the bar comes to the front after a list window has been toggled.
    if (gui::Manager::Exists())
        GUIMANAGER()->BringToFront(this);
}

void GuiFrontMenu::OnInventoryButton()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer* menu = FindHudWindow("GuiAchievementMenu");
    // Read before the menu is closed or opened, because the call may change the answer. The look
    // is then set to the opposite: a menu that was up is closed and the plain button returns.
    const bool open = IsHudWindowUp(menu);
    if (menu)
        open ? menu->Close() : menu->Open();
    ShowInventoryOpen(!open);
}

void GuiFrontMenu::ShowInventoryOpen(bool open)
{
    SetShown(m_pInventorySelectedButton, open);
    SetShown(m_pInventoryButton, !open);
}

void GuiFrontMenu::OnParkRatingButton()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer* statistics = FindHudWindow("GuiStatistics");
    const bool open = statistics && statistics->IsOpen();
    if (statistics)
        open ? statistics->Close() : statistics->Open();
    // Here "open" is the state before the click: if the statistics were open, they have just been
    // closed and the plain button shows again.
    SetShown(m_pParkRatingButton, open);
    SetShown(m_pParkRatingSelectedButton, !open);
}
