/*
 * Keeps the in-game bar in step with the running game. Tables tie layout names to member pointers,
 * and the build, the name check and the forgetting of pointers all walk them. Once the controls
 * are built, Show registers OnUpdateEvent, which refreshes calendar texts, portrait and news line
 * on every tick; the deposit changes only through UpdateMoney. Clicks end in ToggleWindow, a plain
 * Open or a new game speed. The language's current folder is shared state, so each method selects
 * its own folder before it reads entries.
 */
#include "game/frontend/GuiIngameFrontMenu.h"

#include <algorithm>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/economy/Balance.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"

GuiIngameFrontMenu* GUIINGAMEFRONTMENU()
{
    return GuiIngameFrontMenu::Instance();
}

namespace
{
using BarClick = MethodCallback<GuiIngameFrontMenu>;

// The buttons in build order with the handler both buttons of a pair share.
struct BarButton
{
    const char16_t* name;
    gui::Button* GuiIngameFrontMenu::*member;
    void (GuiIngameFrontMenu::*handler)();
    bool selected; // a "_selected" button, hidden until its window opens
};
// One row serves three places: BuildButtons finds the control and binds its handler, IsOwnControl
// keeps it from being hidden, ForgetControls nulls its pointer. The statistic and options buttons
// have no selected partner because their handlers only open a window.
const BarButton kBarButtons[] = {
    {u"newslist", &GuiIngameFrontMenu::m_pNewsButton, &GuiIngameFrontMenu::OnNews, false},
    {u"newslist_selected", &GuiIngameFrontMenu::m_pNewsSelectedButton, &GuiIngameFrontMenu::OnNews, true},
    {u"inventory", &GuiIngameFrontMenu::m_pInventoryButton, &GuiIngameFrontMenu::OnInventory, false},
    {u"inventory_selected", &GuiIngameFrontMenu::m_pInventorySelectedButton, &GuiIngameFrontMenu::OnInventory,
     true},
    {u"statistic", &GuiIngameFrontMenu::m_pStatisticButton, &GuiIngameFrontMenu::OnStatistic, false},
    {u"objectivelist", &GuiIngameFrontMenu::m_pObjectivesButton, &GuiIngameFrontMenu::OnObjectives, false},
    {u"objectivelist_selected", &GuiIngameFrontMenu::m_pObjectivesSelectedButton,
     &GuiIngameFrontMenu::OnObjectives, true},
    {u"locationlist", &GuiIngameFrontMenu::m_pLocationsButton, &GuiIngameFrontMenu::OnLocations, false},
    {u"locationlist_selected", &GuiIngameFrontMenu::m_pLocationsSelectedButton,
     &GuiIngameFrontMenu::OnLocations, true},
    {u"ingameoptions", &GuiIngameFrontMenu::m_pOptionsButton, &GuiIngameFrontMenu::OnOptions, false},
};

struct BarText
{
    const char16_t* name;
    gui::Text* GuiIngameFrontMenu::*member;
};
const BarText kBarTexts[] = {
    {u"time", &GuiIngameFrontMenu::m_pTimeText},       {u"year", &GuiIngameFrontMenu::m_pYearText},
    {u"date", &GuiIngameFrontMenu::m_pDateText},       {u"day", &GuiIngameFrontMenu::m_pDayText},
    {u"month", &GuiIngameFrontMenu::m_pMonthText},     {u"news", &GuiIngameFrontMenu::m_pNewsText},
    {u"deposit", &GuiIngameFrontMenu::m_pDepositText},
};

// The speed toggles in build order, with the game speed each sets.
struct BarSpeed
{
    const char16_t* off;
    const char16_t* on;
    gui::Radiobutton* GuiIngameFrontMenu::*member;
    int32 speed;
};
// The speed is used both ways: Show checks the toggle whose number equals the current speed,
// OnSpeed sets the number of the clicked one. At speed 4 turbo is checked; at 3 no row fits and
// none is.
const BarSpeed kBarSpeeds[] = {
    {u"fast_off", u"fast_on", &GuiIngameFrontMenu::m_pFastToggle, 2},
    {u"play_off", u"play_on", &GuiIngameFrontMenu::m_pPlayToggle, 1},
    {u"turbo_off", u"turbo_on", &GuiIngameFrontMenu::m_pTurboToggle, 4},
};

// The portraits in the layout's order, and the order in which a boss's name is matched.
const char16_t* const kBarPortraits[GuiIngameFrontMenu::kPortraitCount] = {
    u"brenwick", u"valdane", u"morostin", u"pellagri", u"tarrabo", u"quenfeld"};
// Indices into kBarPortraits: index 4 is compared before index 3. Each index must appear here, or
// its portrait could never be shown.
const int kPortraitMatchOrder[GuiIngameFrontMenu::kPortraitCount] = {0, 1, 2, 4, 3, 5};

// Opening counts as up, so a second click while a window is still opening closes it. Null counts
// as down.
bool IsWindowUp(const gui::Container* window)
{
    return window && (window->IsOpening() || window->IsOpen());
}

GuiAppContainer* BarWindow(const char* className)
{
    const GameWindowAccessor accessor = FindWindowAccessor(className);
    return accessor ? accessor() : nullptr;
}

void SetShown(gui::Component* control, bool shown)
{
    if (control)
        control->SetVisible(shown);
}

// ASCII letters without regard to case, without a copy: the portrait is sought every tick.
bool SameNameNoCase(std::u16string_view a, std::u16string_view b)
{
    // The letters A to Z move up by 32, so 'B' (66) becomes 'b' (98). Everything else stays, so an
    // accented capital differs from its small form.
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    // The lengths are compared first because std::equal takes its count from a alone and would
    // read past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// The player whose figures the bar shows. Asked every tick: a game without the user's avatar
// (or one without a number) shows player 0 without the user manager's error record each time.
int32 ShownPlayer()
{
    UserManager* users = USERMANAGER();
    GameObjectPtr avatar;
    users->GetCurrentUserAvatar(avatar);
    const int32 player =
        avatar && avatar->HasVariable<int32>(PLAYERNUMBER) ? avatar->GetVariable<int32>(PLAYERNUMBER) : 0;
    // With three players the numbers 0 to 2 pass through, while -1 or 3 becomes 0.
    return player < 0 || player >= users->m_iPlayerCount ? 0 : player;
}
} // namespace

// Compares the exact name, case included, with the rows of all tables and with two names that have
// no row. Without its mention here, BuildControls would hide "ingamemenuback".
bool GuiIngameFrontMenu::IsOwnControl(const WString& name)
{
    const auto named = [&name](const char16_t* own) { return name == own; };
    return std::ranges::any_of(kBarButtons, [&](const BarButton& row) { return named(row.name); }) ||
           std::ranges::any_of(kBarTexts, [&](const BarText& row) { return named(row.name); }) ||
           std::ranges::any_of(kBarSpeeds,
                               [&](const BarSpeed& row) { return named(row.off) || named(row.on); }) ||
           std::ranges::any_of(kBarPortraits, named) || name == u"logo" || name == u"ingamemenuback";
}

GuiIngameFrontMenu::GuiIngameFrontMenu()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"frontmenu")
{
    // Slides in from the left, as the front menu bar of the same place does.
    m_afStartPos[0] = -0.5f;
}

GuiIngameFrontMenu::~GuiIngameFrontMenu()
{
    // The handler was made with a pointer to this bar, so it goes first: no tick may reach a bar
    // whose controls are being destroyed.
    UnregisterTickHandler(kUpdateHandler, m_bUpdateRegistered);
    // The toggles leave their group as they go: children before the group.
    DeleteChildren();
    delete m_pSpeedGroup;
}

// Stops with false at the first control that is missing. A completed build therefore means that
// every table row, the logo and all portraits have their pointers, which Show relies on when it
// uses the news text and the speed group without a null check.
bool GuiIngameFrontMenu::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!BuildButtons())
        return false;
    for (const BarText& row : kBarTexts)
        if (!(this->*row.member = static_cast<gui::Text*>(Find(row.name, gui::Text::TYPE, true, true))))
            return false;
    if (!BuildSpeedToggles())
        return false;
    m_pLogo = static_cast<gui::Picture*>(Find(u"logo", gui::Picture::TYPE, true, true));
    if (!m_pLogo)
        return false;
    m_pLogo->SetVisible(false);
    for (int i = 0; i < kPortraitCount; ++i)
    {
        if (!(m_apPortraits[i] =
                  static_cast<gui::Picture*>(Find(kBarPortraits[i], gui::Picture::TYPE, true, true))))
            return false;
        m_apPortraits[i]->SetVisible(false);
    }
    // The front menu bar's controls of the shared layout stay hidden here.
    for (gui::Component* child : GetChildren())
        if (!IsOwnControl(child->GetName()) && child->GetTypeId() != gui::Radiobutton::TYPE)
            child->SetVisible(false);
    // The text controls are new, so the remembered minute and deposit pieces are dropped. With the
    // old stamp the calendar texts would stay unwritten until the minute changed.
    m_iShownMinuteStamp = -1;
    m_MoneyPieces = MoneyPieces();
    return true;
}

bool GuiIngameFrontMenu::BuildButtons()
{
    for (const BarButton& row : kBarButtons)
    {
        if (!InitButton(this, row.name, this->*row.member, NewCallback<BarClick>(this, row.handler),
                        gui::evtClicked, true))
            return false;
        // The bar starts as if its windows were closed: the plain button shows and the selected
        // one waits for ToggleWindow.
        if (row.selected)
            (this->*row.member)->SetVisible(false);
    }
    return true;
}

bool GuiIngameFrontMenu::BuildSpeedToggles()
{
    // A load after Clear brings a new group; the old one went with its toggles.
    delete m_pSpeedGroup;
    m_pSpeedGroup = new gui::RadiobuttonGroup();
    using Sender = MethodCallback1Param<GuiIngameFrontMenu, void, gui::Component*>;
    for (const BarSpeed& row : kBarSpeeds)
        if (!(this->*row.member =
                  InitToggleButton1Param(this, row.off, row.on, m_pSpeedGroup,
                                         NewCallback<Sender>(this, &GuiIngameFrontMenu::OnSpeed))))
            return false;
    return true;
}

// Nulls the pointers to controls that Clear has just destroyed. Methods that test their control
// first, such as UpdateMoney, then return without touching it.
void GuiIngameFrontMenu::ForgetControls()
{
    for (const BarButton& row : kBarButtons)
        this->*row.member = nullptr;
    for (const BarText& row : kBarTexts)
        this->*row.member = nullptr;
    for (const BarSpeed& row : kBarSpeeds)
        this->*row.member = nullptr;
    m_pLogo = nullptr;
    std::ranges::fill(m_apPortraits, nullptr);
}

void GuiIngameFrontMenu::Clear()
{
    gui::Container::Clear();
    delete m_pSpeedGroup;
    // Null matters here, as BuildSpeedToggles and the destructor delete the group again, and
    // deleting null does nothing.
    m_pSpeedGroup = nullptr;
    ForgetControls();
}

void GuiIngameFrontMenu::Show()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    using Handler = MethodCallback1Param<GuiIngameFrontMenu, bool, const EventData&>;
    RegisterTickHandler(kUpdateHandler, NewCallback<Handler>(this, &GuiIngameFrontMenu::OnUpdateEvent), 0,
                        m_bUpdateRegistered);
    // The location button is missing from this list because its state depends on the avatar's
    // items, which UpdateLocationListButton checks.
    for (gui::Button* button :
         {m_pNewsButton, m_pInventoryButton, m_pStatisticButton, m_pObjectivesButton, m_pOptionsButton})
        if (button)
            button->SetEnabled(true);
    UpdateLocationListButton();
    m_pSpeedGroup->UncheckAll();
    const int32 speed = AITIME()->GetTimeSpeed();
    for (const BarSpeed& row : kBarSpeeds)
        if (row.speed == speed && this->*row.member)
            (this->*row.member)->SetChecked(true);
    // One line, cut at the bar's edge: a long message must not wrap over the deposit (the
    // load gives every text the style's alignment after the build).
    m_pNewsText->SetAlignment(gui::alignLeft | gui::alignCenterVer);
    m_MoneyPieces = MoneyPieces();
    UpdateMoney();
    m_iShownMinuteStamp = -1;
    // Forces the news line to be written once. UpdateNewsLine does nothing unless the window is
    // opening or open, so it must come after the base Show.
    m_bNewsShown = false;
    UpdatePortrait();
    UpdateNewsLine();
}

void GuiIngameFrontMenu::Hide()
{
    if (!m_bInitialised)
        return;
    SetVisible(false);
    GuiAppContainer::Hide();
    UnregisterTickHandler(kUpdateHandler, m_bUpdateRegistered);
}

// Only the deposit changes at once. The portrait follows with the next tick, since UpdatePortrait
// asks for the shown player each time.
void GuiIngameFrontMenu::OnActivePlayerChanged()
{
    UpdateMoney();
}

// Reads the template on each call, but asks for the separator again only when the template, the
// language or its folders differ from the remembered ones. The deposit itself is not remembered.
void GuiIngameFrontMenu::UpdateMoney()
{
    if (!m_bInitialised || !m_pDepositText)
        return;
    const int32 player = ShownPlayer();
    Balance* balance = BALANCE();
    LanguageImpl* language = LANGUAGE();
    MoneyPieces& pieces = m_MoneyPieces;
    language->SetFolder(u"deposit");
    const WString& money = language->GetEntry(u"money").textual;
    if (!pieces.found || pieces.text != money || pieces.language != language->GetLanguage() ||
        pieces.folders != language->GetFolders())
    {
        pieces.text = money;
        pieces.separator = balance->MoneySeparator();
        pieces.language = language->GetLanguage();
        pieces.folders = language->GetFolders();
        pieces.found = true;
    }
    // Works on a copy, so that the remembered template keeps its # for the next call. A template
    // "Account: #" gets the formatted amount where the # stands.
    WString text = pieces.text;
    ReplaceFirst(text, u"#", Balance::FormatMoney(balance->GetDeposit(player), pieces.separator));
    m_pDepositText->SetText(text, true);
}

void GuiIngameFrontMenu::HighlightNewsButton()
{
    if (!m_bInitialised || !m_pNewsButton || IsWindowUp(BarWindow("GuiNewsList")))
        return;
    gui::Manager* manager = GUIMANAGER();
    manager->StopHighlight();
    manager->HighlightButtonWithColour(m_pNewsButton, m_kBlinkColor.r, m_kBlinkColor.g, m_kBlinkColor.b,
                                       m_kBlinkColor.a, 0);
}

bool GuiIngameFrontMenu::OnUpdateEvent(const EventData&)
{
    if (!m_bInitialised)
        return false;
    const CalendarDate& date = CALENDARLOGIC()->m_Date;
    // Packs the date into one number that differs for each minute: a month fits below 16, a day
    // below 32, and a day has 1440 minutes. Year 1, month 2, day 3 at 04:05 gives (18 * 32 + 3) *
    // 1440 + 245 = 834005, and 04:06 gives 834006. No date yields -1, so that value forces a
    // write.
    const int64 stamp = ((static_cast<int64>(date.m_uYear) * 16 + date.m_uMonth) * 32 + date.m_uDay) * 1440 +
                        static_cast<int64>(date.m_uHour) * 60 + date.m_uMinute;
    if (stamp != m_iShownMinuteStamp)
    {
        m_iShownMinuteStamp = stamp;
        LanguageImpl* language = LANGUAGE();
        language->SetFolder(u"global");
        // The weekday is raised by one for its key, so weekday 0 reads "dayshort1". The month goes
        // into its key unchanged.
        m_pDayText->SetText(language->GetEntry(u"dayshort" + ToWString(date.m_uWeekday + 1ull)).textual,
                            true);
        WString text;
        AppendTwoDigits(text, date.m_uDay);
        m_pDateText->SetText(text, true);
        m_pMonthText->SetText(
            language->GetEntry(u"monthshort" + ToWString(static_cast<unsigned long long>(date.m_uMonth)))
                .textual,
            true);
        m_pTimeText->SetText(ClockText(), true);
        m_pYearText->SetText(ToWString(static_cast<unsigned long long>(date.m_uYear)), true);
    }
    UpdatePortrait();
    UpdateNewsLine();
    return false;
}

// Show calls this, but the tick does not: when the avatar gains or loses the guide while the bar
// is up, the button follows only after another call.
void GuiIngameFrontMenu::UpdateLocationListButton()
{
    if (!m_bInitialised || !m_pLocationsButton)
        return;
    const uint32 avatar = USERMANAGER()->GetCurrentUserAvatarId();
    const uint32 guide = avatar ? Inventory::FindInventoryItem(avatar, u"airportguide", u"item") : 0;
    // Both an id and a live object are needed. Without an avatar the id is 0, and an id whose
    // object is gone also disables the button.
    const bool enabled = guide && GameObjectManager::GetInstance()->GetObject(guide, nullptr);
    m_pLocationsButton->SetEnabled(enabled);
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"frontmenu");
    m_pLocationsButton->SetTooltip(enabled ? language->GetEntry(u"locationlist").hint
                                           : language->GetEntry(u"locationlist_disable").textual);
}

// Without an avatar, or when no name fits, the index stays -1 and all portraits are hidden. If
// index 3 matches, picture 3 is shown and the others are hidden, which also removes the previous
// player's portrait.
void GuiIngameFrontMenu::UpdatePortrait()
{
    if (!m_bInitialised)
        return;
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, ShownPlayer());
    int shown = -1;
    if (avatar)
        for (int index : kPortraitMatchOrder)
            if (SameNameNoCase(avatar->GetName(), kBarPortraits[index]))
            {
                shown = index;
                break;
            }
    for (int i = 0; i < kPortraitCount; ++i)
        SetShown(m_apPortraits[i], i == shown);
}

void GuiIngameFrontMenu::UpdateNewsLine()
{
    if (!m_bInitialised || !m_pNewsText || !IsWindowUp(this))
        return;
    const auto& messages = MESSAGESYSTEM()->GetMessages();
    // The line changes only with the queue's front: an unchanged queue composes no text.
    const void* front = messages.empty() ? nullptr : &messages.front();
    // The remembered address is only compared and never read, so it may outlive its message.
    if (m_bNewsShown && front == m_pShownNews && messages.size() == m_uShownNewsCount)
        return;
    m_bNewsShown = true;
    m_pShownNews = front;
    m_uShownNewsCount = messages.size();
    if (messages.empty())
    {
        LanguageImpl* language = LANGUAGE();
        language->SetFolder(u"message");
        m_pNewsText->SetText(language->GetEntry(u"empty").textual, true);
        return;
    }
    const MessageSystem::tMessage& newest = messages.front();
    // A newest message reported by "manager", or one with an empty text, leaves the line as it
    // was. The queue is already remembered at this point, so the following ticks stop at the
    // comparison above.
    if (newest.m_sReporter == u"manager")
        return;
    LANGUAGE()->SetFolder(u"message");
    const WString text = newest.GetText();
    if (!text.empty())
        m_pNewsText->SetText(text, true);
}

void GuiIngameFrontMenu::ToggleWindow(const char* className, gui::Button* plain, gui::Button* selected)
{
    GuiAppContainer* window = BarWindow(className);
    if (!window)
        return;
    // Read before the window is touched, because Open and Close change the very state the buttons
    // depend on. A window that was up gets its plain button back, one that was down its selected
    // button.
    const bool up = IsWindowUp(window);
    if (up)
        window->Close();
    else
        window->Open();
    SetShown(plain, up);
    SetShown(selected, !up);
}

void GuiIngameFrontMenu::OnNews()
{
    if (!m_bInitialised)
        return;
    gui::Manager* manager = GUIMANAGER();
    if (m_pNewsButton && manager->GetHighlighted() == m_pNewsButton)
        manager->StopHighlight();
    ToggleWindow("GuiNewsList", m_pNewsButton, m_pNewsSelectedButton);
}

void GuiIngameFrontMenu::OnInventory()
{
    ToggleWindow("GuiInventory", m_pInventoryButton, m_pInventorySelectedButton);
}

void GuiIngameFrontMenu::OnObjectives()
{
    ToggleWindow("GuiAvatarStatusQuestlist", m_pObjectivesButton, m_pObjectivesSelectedButton);
}

void GuiIngameFrontMenu::OnLocations()
{
    ToggleWindow("GuiLocationList", m_pLocationsButton, m_pLocationsSelectedButton);
}

void GuiIngameFrontMenu::OnStatistic()
{
    if (GuiAppContainer* window = BarWindow("GuiBalance"))
        window->Open();
}

void GuiIngameFrontMenu::OnOptions()
{
    if (GuiAppContainer* window = BarWindow("GuiIngameOptions"))
        window->Open();
}

// Unchecks all toggles, then checks the sender and sets its speed: a click on turbo sets 4.
// Clicking the toggle already checked leaves it checked. A sender that is null or in no row leaves
// all unchecked and the speed unchanged.
void GuiIngameFrontMenu::OnSpeed(gui::Component* sender)
{
    if (!m_pSpeedGroup)
        return;
    m_pSpeedGroup->UncheckAll();
    for (const BarSpeed& row : kBarSpeeds)
        if (sender && sender == this->*row.member)
        {
            (this->*row.member)->SetChecked(true);
            AITIME()->SetTimeSpeed(row.speed);
            return;
        }
}
