/*
 * Shows the commands, bars and fee of the focused object and keeps them current while the window
 * is open. Show registers two timers: one runs UpdateMenu, which picks the target anew, closes the
 * window when there is none and refreshes every part; the other steps the fee while a fee button
 * is held. The target is stored only as an id and looked up at each use. The fee buttons and the
 * timer work together through m_uFeeFlags and m_uRepeatCount. Hide and the destructor take the
 * timers off again.
 */
#include "game/objectwindows/GuiPieMenu.h"

#include <algorithm>
#include <limits>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/actors/ActorController.h"
#include "game/airline/AppAI.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiObjectInfo.h"
#include "game/hud/HudWindows.h"
#include "game/objects/FindVariable.h"
#include "game/objectwindows/GuiCommandCustomize.h"
#include "game/objectwindows/GuiCommandItem.h"
#include "game/objectwindows/GuiPieMenuItems.h"
#include "game/people/StaffAIController.h"

namespace
{
// Below this satisfaction the bar shows red.
constexpr float kPieMenuRedBelow = 0.5f;

// Id 0 stands for no object. An id the manager cannot find gives an empty pointer as well, so
// callers need to test only the result.
GameObjectPtr PieMenuFind(uint32 id)
{
    GameObjectPtr object;
    if (id == 0 || !GameObjectManager::Exists() || !GameObjectManager::GetInstance()->GetObject(id, &object))
        return GameObjectPtr();
    return object;
}

// [0, 1]; anything not above 0 (NaN too) is 0.
float PieMenuClamp(float value)
{
    // The negated test is what catches NaN: every comparison with it is false, so "value <= 0"
    // would let it through.
    if (!(value > 0.0f))
        return 0.0f;
    return value >= 1.0f ? 1.0f : value;
}

// Limited before the cast, which would otherwise wrap: 65536 ticks would become a period of 0.
uint16 PieMenuTicks(float seconds)
{
    return static_cast<uint16>(std::clamp<uint32>(HudTicks(seconds), 1u, 0xFFFFu));
}

template <class Item>
bool AddPieMenuItem(GuiPieMenu* menu, STDvector<GuiCommandItem*>& items, gui::Button* slot,
                    const char16_t* control)
{
    return AddCommandItem<Item>(menu, menu, items, slot, control, false);
}
} // namespace

GuiPieMenu* GUIPIEMENU()
{
    return GuiPieMenu::Instance();
}

gui::Picture* FindLineAnchor(gui::Container& window)
{
    auto* anchor = static_cast<gui::Picture*>(window.Find(u"lineanchor", gui::Picture::TYPE, true, true));
    if (anchor)
        anchor->SetVisible(false);
    return anchor;
}

void PieMenuAnchor(const gui::Container& window, const gui::Picture* anchor, int32& x, int32& y)
{
    if (anchor)
    {
        // Whole-number division rounds an odd width down: an anchor at 100 that is 41 wide gives
        // 120.
        x = anchor->GetPixelX() + anchor->GetPixelWidth() / 2;
        y = anchor->GetPixelY();
        return;
    }
    x = window.GetPixelX();
    y = window.GetPixelY();
}

// Computed in 64 bits, so a step from the int32 limit cannot overflow before it is clamped.
// Raising 98 by 5 with a most of 100 gives 100, and lowering 3 by 5 gives 0. A fee already above
// its most drops to it on the next raise: 120 becomes 100.
int32 GuiPieMenu::StepFee(int32 fee, int32 step, bool decrease, const int32* maxFee)
{
    constexpr int64 kMost = std::numeric_limits<int32>::max();
    int64 next = decrease ? int64(fee) - step : int64(fee) + step;
    if (!decrease && maxFee && next >= *maxFee)
        next = *maxFee;
    return static_cast<int32>(std::clamp<int64>(next, 0, kMost));
}

GuiPieMenu::GuiPieMenu() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"piemenu") {}

// The timer callbacks are bound to this window, so they must be gone before it is.
GuiPieMenu::~GuiPieMenu()
{
    UnregisterHandlers();
}

// A missing control ends the build with false. The satisfaction and value backgrounds and the
// slots start hidden, since there is no target to show yet.
bool GuiPieMenu::BuildPictures()
{
    m_pBackground = static_cast<gui::Picture*>(Find(u"piemenuback", gui::Picture::TYPE, true, true));
    if (!m_pBackground)
        return false;
    // The window is dragged by its background.
    m_pBackground->AddEventCallback(
        gui::evtPressed, NewCallback<MethodCallback<gui::Component>>(this, &gui::Component::BeginDrag));
    m_pBackground->AddEventCallback(
        gui::evtReleased, NewCallback<MethodCallback<gui::Component>>(this, &gui::Component::EndDrag));
    m_pLineAnchor = FindLineAnchor(*this);
    m_pSatisfactionBack =
        static_cast<gui::Picture*>(Find(u"satisfactionback", gui::Picture::TYPE, true, true));
    m_pValueBack = static_cast<gui::Picture*>(Find(u"valueback", gui::Picture::TYPE, true, true));
    if (!m_pLineAnchor || !m_pSatisfactionBack || !m_pValueBack)
        return false;
    m_pSatisfactionBack->SetVisible(false);
    m_pValueBack->SetVisible(false);
    for (int32 i = 0; i < 6; ++i)
    {
        // The layout counts from 1 and the array from 0: m_apSlots[0] is "button1".
        m_apSlots[i] =
            dynamic_cast<gui::Button*>(Find(u"button" + ToWString(i + 1), gui::Button::TYPE, true, true));
        if (!m_apSlots[i])
            return false;
        m_apSlots[i]->SetVisible(false);
    }
    auto* green = static_cast<gui::Picture*>(Find(u"satisfactiongreen", gui::Picture::TYPE, true, true));
    auto* full = static_cast<gui::Picture*>(Find(u"attractivenessfull", gui::Picture::TYPE, true, true));
    // Each bar is made only if everything before it succeeded, so a failed build can leave
    // m_pSatisfactionBar null; UpdateMenu tests it for that reason. The red picture is the second
    // one of its bar, which ShowSecondBar switches on for low satisfaction.
    return green && full && (m_pSatisfactionBar = InitLifeBar(this, u"satisfactionred", green, true)) &&
           (m_pAttractivenessBar = InitLifeBar(this, u"attractivenessempty", full, true));
}

bool GuiPieMenu::BuildFeeControls()
{
    using Pressed = MethodCallback<GuiPieMenu>;
    // Both buttons are set up alike, so the table holds only what differs: the layout name, the
    // member to fill and the handler for a press.
    const struct
    {
        const char16_t* name;
        gui::Button* GuiPieMenu::*member;
        void (GuiPieMenu::*pressed)();
    } buttons[] = {{u"increase", &GuiPieMenu::m_pIncrease, &GuiPieMenu::OnIncreasePressed},
                   {u"decrease", &GuiPieMenu::m_pDecrease, &GuiPieMenu::OnDecreasePressed}};
    for (const auto& button : buttons)
    {
        if (!InitButton(this, button.name, this->*button.member, NewCallback<Pressed>(this, button.pressed),
                        gui::evtPressed, true))
            return false;
        gui::Button* control = this->*button.member;
        control->SetVisible(false);
        // The press starts the stepping and the click ends it. Without this handler the held flag
        // would stay set and the timer would go on changing the fee.
        control->AddEventCallback(gui::evtClicked,
                                  NewCallback<Pressed>(this, &GuiPieMenu::OnFeeButtonClicked));
        BringToFront(control);
    }
    m_pSalesValue = static_cast<gui::Text*>(Find(u"salesvalue", gui::Text::TYPE, true, true));
    if (!m_pSalesValue)
        return false;
    BringToFront(m_pSalesValue);
    m_pSalesValue->SetText(WString(), true);
    m_pSalesValue->SetVisible(false);
    return true;
}

bool GuiPieMenu::AddItems()
{
    // Buttons of these names that the layout already holds start hidden; a missing one is skipped
    // and does not fail the build.
    for (const char16_t* name : {u"clean", u"customize", u"feedmilk", u"fill", u"heal", u"take"})
        if (gui::Component* control = Find(name, gui::Button::TYPE, false, false))
            control->SetVisible(false);
    // The language folder is shared state, and ShowSatisfaction switches it to "piemenu", so it is
    // set here right before the items are made.
    if (LanguageImpl::Exists())
        LANGUAGE()->SetFolder(u"command");
    gui::Button* const* s = m_apSlots;
    STDvector<GuiCommandItem*>& items = m_items;
    // Several commands share a slot, five of them s[1], and UpdateMenu shows each by its own
    // Update alone. A new item must therefore not apply to the same target as another on its slot.
    // The first item that cannot be added ends the chain and fails the build.
    return AddPieMenuItem<GuiCommandPickupAnimal>(this, items, s[0], u"take") &&
           AddPieMenuItem<GuiCommandCleanShitIndirect>(this, items, s[0], u"clean") &&
           AddPieMenuItem<GuiPieMenuObserve>(this, items, s[1], u"observe") &&
           AddPieMenuItem<GuiPieMenuOpen>(this, items, s[1], u"open") &&
           AddPieMenuItem<GuiPieMenuClose>(this, items, s[1], u"close") &&
           AddPieMenuItem<GuiPieMenuSpread>(this, items, s[1], u"spread") &&
           AddPieMenuItem<GuiPieMenuEmptyGarbage>(this, items, s[1], u"clean") &&
           AddPieMenuItem<GuiPieMenuIrrigate>(this, items, s[2], u"water") &&
           AddPieMenuItem<GuiCommandFeedMilkIndirect>(this, items, s[2], u"feedmilk") &&
           AddPieMenuItem<GuiCommandFillFeederIndirect>(this, items, s[2], u"fill") &&
           AddPieMenuItem<GuiCommandCustomize>(this, items, s[2], u"customize") &&
           AddPieMenuItem<GuiPieMenuStaffLayOff>(this, items, s[2], u"layoff") &&
           AddPieMenuItem<GuiPieMenuEqualizePrices>(this, items, s[3], u"equalizeprices") &&
           AddPieMenuItem<GuiCommandHealIndirect>(this, items, s[3], u"heal") &&
           AddPieMenuItem<GuiPieMenuIncreaseArea>(this, items, s[3], u"increasefield") &&
           AddPieMenuItem<GuiPieMenuGoods>(this, items, s[3], u"goods") &&
           AddPieMenuItem<GuiPieMenuSterilize>(this, items, s[4], u"sterilized") &&
           AddPieMenuItem<GuiPieMenuUpgrade>(this, items, s[4], u"upgrade") &&
           AddPieMenuItem<GuiPieMenuDecreaseArea>(this, items, s[4], u"decreasefield") &&
           AddPieMenuItem<GuiPieMenuEducade>(this, items, s[5], u"educate") &&
           AddPieMenuItem<GuiPieMenuSell>(this, items, s[5], u"sell");
}

void GuiPieMenu::HideAirportLabelParts()
{
    // The airport label's parts of the shared layout, only when the layout has them.
    for (const char16_t* name : {u"airplaneback", u"airportback", u"citynamea", u"citynameb"})
        if (gui::Component* part = Find(name, gui::Picture::TYPE, false, false))
            part->SetVisible(false);
    for (const char16_t* name : {u"textentry", u"textentryshort", u"airplanename", u"cityname"})
        if (gui::Component* part = Find(name, gui::Text::TYPE, false, false))
            part->SetVisible(false);
}

bool GuiPieMenu::BuildControls()
{
    // A second run would add all the items again.
    if (m_bInitialised)
        return true;
    // AddItems needs the slots that BuildPictures finds, so this order matters.
    if (!BuildPictures() || !BuildFeeControls() || !AddItems())
        return false;
    HideAirportLabelParts();
    return true;
}

void GuiPieMenu::SelectTarget()
{
    m_uTargetId = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
    // An id whose object is not found stays in m_uTargetId; GetTargetObject then gives an empty
    // pointer and UpdateMenu closes the window.
    const GameObjectPtr focused = PieMenuFind(m_uTargetId);
    if (!focused)
        return;
    // An indoor object without an interactor remains the target itself, and it is never tested as
    // a staff home.
    if (focused->GetBoolVariable(INDOOR))
    {
        if (const GameObjectPtr interactor = ActorController::GetInteractor(focused))
            m_uTargetId = interactor->GetId();
        return;
    }
    // FindLinkedObject's 0 means no member, and the home itself then stays the target.
    if (focused->GetFolder() == u"staffhome" && ObjectLinkManager::Exists())
        if (const uint32 member = ObjectLinkManager::GetInstance()->FindLinkedObject(focused, STAFF, 0))
            m_uTargetId = member;
}

void GuiPieMenu::GetTargetObject(GameObjectPtr& out)
{
    out = PieMenuFind(m_uTargetId);
}

void GuiPieMenu::ShowSatisfaction(const GameObjectPtr& target)
{
    const float* satisfaction = FindVariable<float>(*target, SATISFACTION);
    // The pointer tells a target without the variable from one whose satisfaction is 0: the first
    // hides the bar, the second shows it empty and red.
    m_pSatisfactionBar->SetVisible(satisfaction != nullptr);
    m_pSatisfactionBack->SetVisible(satisfaction != nullptr);
    if (!satisfaction)
        return;
    const float s = *satisfaction;
    const bool red = s < kPieMenuRedBelow;
    m_pSatisfactionBar->m_fSecondValue = PieMenuClamp(s);
    m_pSatisfactionBar->SetValue(PieMenuClamp(s));
    m_pSatisfactionBar->ShowSecondBar(red);
    m_pSatisfactionBar->UpdateBars();
    // Set after SetValue, because the bar builds its own tooltip text when its value changes and
    // could replace this one.
    if (target->GetBoolVariable(STAFF) && LanguageImpl::Exists())
    {
        LANGUAGE()->SetFolder(u"piemenu");
        WString tip = LANGUAGE()->GetEntry(u"skillprogress").textual;
        // The tooltip takes the unclamped value as a percentage: 0.5 puts 50 in place of "#".
        ReplaceFirst(tip, u"#", ToWString(s * 100.0f));
        m_pSatisfactionBar->SetTooltip(tip);
    }
}

// Each kind of target has its own scale for the bar. A visitor of level 2 fills two thirds, and
// one without a level counts as level 1. Staff show the share of skills completed, so 2 of 5 is
// 0.4; with no skills at all 0/0 is NaN, which PieMenuClamp turns into 0. Other targets show their
// current attractiveness divided by 3.
void GuiPieMenu::ShowAttractiveness(const GameObjectPtr& target)
{
    float a = 0.0f;
    float b = 0.0f;
    if (target->GetBoolVariable(VISITOR))
        a = static_cast<float>(FindValueOr<uint32>(*target, ATTRACTIVENESSLEVEL, 1u)) / 3.0f;
    else if (target->GetBoolVariable(STAFF))
        a = static_cast<float>(StaffAIController::CountCompletedSkills(target)) /
            static_cast<float>(GetSkillCount());
    else
    {
        // Only animals and plants get a second value, from their base attractiveness: 2.4 gives
        // 0.8. For other targets it stays 0, which also clears what the previous target left
        // there.
        if (target->GetBoolVariable(ANIMAL) || target->GetBoolVariable(PLANT))
            b = FindValueOr<float>(*target, ATTRACTIVENESS, 0.0f) / 3.0f;
        a = AppAI::GetObjectAttractiveness(target) / 3.0f;
    }
    m_pAttractivenessBar->SetValue(PieMenuClamp(a));
    m_pAttractivenessBar->m_fSecondValue = PieMenuClamp(b);
    m_pAttractivenessBar->UpdateBars();
}

void GuiPieMenu::ShowFee(const GameObjectPtr& target)
{
    const int32* fee = FindVariable<int32>(*target, FEE);
    // A target that has both a fee and a satisfaction shows no fee controls.
    const bool shown = fee && !target->HasVariable<float>(SATISFACTION);
    // The casts give the braced list a single element type; pointers to different control classes
    // could not form one.
    for (gui::Component* part :
         {static_cast<gui::Component*>(m_pIncrease), static_cast<gui::Component*>(m_pDecrease),
          static_cast<gui::Component*>(m_pValueBack), static_cast<gui::Component*>(m_pSalesValue)})
        part->SetVisible(shown);
    m_pSalesValue->SetText(shown ? ToWString(*fee) : WString(), true);
}

bool GuiPieMenu::UpdateMenu()
{
    // The layout's controls come with the build; a window marked built without them shows
    // nothing.
    if (!m_bInitialised || !m_pSatisfactionBar || !IsVisible() || !gui::Manager::Exists() ||
        !GUIMANAGER()->IsInputEnabled())
        return false;
    // Picked again at each refresh, so an open window follows a change of focus.
    SelectTarget();
    GameObjectPtr target;
    GetTargetObject(target);
    if (!target)
    {
        // Leaves before the items and bars are updated, as the Show methods below dereference the
        // target.
        Close();
        return false;
    }
    for (GuiCommandItem* item : m_items)
        item->SetVisible(item->Update(target));
    ShowSatisfaction(target);
    ShowAttractiveness(target);
    ShowFee(target);
    return false;
}

bool GuiPieMenu::UpdateFee()
{
    if (!m_bInitialised || !m_pSalesValue || !IsVisible())
        return false;
    // At four steps a second the ten small ones last about 2.5 seconds; after that the fee moves
    // by 20 a second.
    int32 step = 5;
    if (m_uRepeatCount < kSmallSteps)
    {
        step = 1;
        ++m_uRepeatCount;
    }
    // Marks the press as served, so that the click ending a long hold does not add one more step.
    m_uFeeFlags &= static_cast<uint8>(~kStepPending);
    SelectTarget();
    GameObjectPtr target;
    GetTargetObject(target);
    // Points at the target's own variable, so the steps below change the object directly. The
    // local target pointer keeps the object in hand while it is used.
    int32* fee = target ? FindVariable<int32>(*target, FEE) : nullptr;
    if (!fee)
        return true;
    const int32 before = *fee;
    // A fee without its most is only kept from running past the 32-bit range.
    if (m_uFeeFlags & kDecreaseHeld)
        *fee = StepFee(*fee, step, true, nullptr);
    else if (m_uFeeFlags & kIncreaseHeld)
        *fee = StepFee(*fee, step, false, FindVariable<int32>(*target, MAXFEE));
    // A step that changes nothing, such as lowering a fee of 0, leaves the blog alone.
    if (*fee != before)
        AppAI::ClearBlog(target);
    m_pSalesValue->SetText(ToWString(*fee), true);
    return true;
}

void GuiPieMenu::OnIncreasePressed()
{
    // Assigned rather than added to the flags, so a direction left from the other button is
    // dropped and only one is held at a time.
    m_uFeeFlags = kIncreaseHeld | kStepPending;
    m_uRepeatCount = 0;
}

void GuiPieMenu::OnDecreasePressed()
{
    m_uFeeFlags = kDecreaseHeld | kStepPending;
    m_uRepeatCount = 0;
}

void GuiPieMenu::OnFeeButtonClicked()
{
    // A click shorter than the timer's period has had no step yet and gets its one here. The flags
    // are cleared only afterwards, because UpdateFee reads the direction from them.
    if (m_uFeeFlags & kStepPending)
        UpdateFee();
    m_uFeeFlags = 0;
    m_uRepeatCount = 0;
}

bool GuiPieMenu::OnUpdateEvent(const EventData&)
{
    return UpdateMenu();
}

bool GuiPieMenu::OnFeeEvent(const EventData&)
{
    // Only a held button steps the fee.
    if (m_uFeeFlags & (kIncreaseHeld | kDecreaseHeld))
        UpdateFee();
    return false;
}

void GuiPieMenu::Show()
{
    SelectTarget();
    // Must come before UpdateMenu, which does nothing on a hidden window.
    SetVisible(true);
    if (!m_bRegistered)
    {
        using Handler = MethodCallback1Param<GuiPieMenu, bool, const EventData&>;
        gui::GuiHost* host = gui::GuiHost::Get();
        host->RegisterCallback(kUpdateHandler, NewCallback<Handler>(this, &GuiPieMenu::OnUpdateEvent),
                               evtTimer, 0, 0, PieMenuTicks(1.0f), 1);
        host->RegisterCallback(kFeeHandler, NewCallback<Handler>(this, &GuiPieMenu::OnFeeEvent), evtTimer, 0,
                               0, PieMenuTicks(0.25f), 1);
        m_bRegistered = true;
    }
    GuiAppContainer::Show();
    // Fills the window at once instead of leaving it to the first timer run a second later.
    UpdateMenu();
}

void GuiPieMenu::UnregisterHandlers()
{
    // Hide and the destructor both come here; after the first of them the flag makes the second
    // call do nothing.
    if (!m_bRegistered)
        return;
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, kFeeHandler);
    m_bRegistered = false;
}

void GuiPieMenu::Hide()
{
    // Without a target id DrawConnector draws no line, even while the window is still closing.
    m_uTargetId = 0;
    SetVisible(false);
    UnregisterHandlers();
    GuiAppContainer::Hide();
}

void GuiPieMenu::DrawConnector(NiCamera* camera)
{
    if (!m_bInitialised || !m_uTargetId || !(IsOpening() || IsOpen()) || !GraphicSystemImpl::Exists())
        return;
    int32 x = 0, y = 0;
    // Worked out at each call, so the line's end follows the window while it is dragged.
    PieMenuAnchor(*this, m_pLineAnchor, x, y);
    GRAPHICSYSTEM()->DrawLineToObject(m_uTargetId, camera, x, y, 255, 255, 255, true);
}
