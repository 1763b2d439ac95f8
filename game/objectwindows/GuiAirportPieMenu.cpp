/*
 * Labels the airplane or airport in the game's focus and ties the label to it with a line.
 * ResolveTarget turns the focused object into m_uTargetId, which the drawing methods work from.
 * Show fills the label at once and registers a timer callback; each Update resolves the target
 * again, redraws the label, and hides the window when no target is left. Hide clears the target
 * and removes the callback, and the destructor removes it too, because it is bound to this object.
 * ShowAirport and ShowAirplane share the window, so each switches the other's parts off.
 */
#include "game/objectwindows/GuiAirportPieMenu.h"

#include <algorithm>
#include <initializer_list>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/objectwindows/GuiPieMenu.h"

namespace
{
bool FindAirportMenuObject(uint32 id, GameObjectPtr& out)
{
    // The object is written before it is tested, so true promises a non-null out that callers use
    // without another test.
    return id != 0 && GameObjectManager::Exists() && GameObjectManager::GetInstance()->GetObject(id, &out) && out;
}

// The label's capitals: a to z only, every other character as it is.
WString AirportMenuCapitals(const String& name)
{
    WString out = ToWide(name);
    for (char16_t& c : out)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return out;
}

void SetAirportMenuVisible(std::initializer_list<gui::Component*> parts, bool visible)
{
    for (gui::Component* part : parts)
        part->SetVisible(visible);
}

void ShowAirportMenuText(gui::Text* text, const WString& value)
{
    text->SetVisible(true);
    text->SetText(value, true);
}
} // namespace

GuiAirportPieMenu* GUIAIRPORTPIEMENU()
{
    return GuiAirportPieMenu::Instance();
}

GuiAirportPieMenu::GuiAirportPieMenu()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"piemenu")
{
}

GuiAirportPieMenu::~GuiAirportPieMenu()
{
    UnregisterUpdate();
}

bool GuiAirportPieMenu::BuildControls()
{
    if (m_bInitialised)
        return true;
    // Each entry ties a layout name to a member pointer and a starting state; a control that isn't
    // found ends the build with false.
    struct PicturePart
    {
        const char16_t* name;
        gui::Picture* GuiAirportPieMenu::*member;
        bool hidden;
    };
    const PicturePart pictures[] = {
        {u"airplaneback", &GuiAirportPieMenu::m_pAirplaneBack, false},
        {u"airportback", &GuiAirportPieMenu::m_pAirportBack, true},
        {u"lineanchor", &GuiAirportPieMenu::m_pLineAnchor, true},
        {u"citynamea", &GuiAirportPieMenu::m_pCityNameA, true},
        {u"citynameb", &GuiAirportPieMenu::m_pCityNameB, true},
    };
    for (const PicturePart& part : pictures)
    {
        if (!GetGuiComponent<gui::Picture>(part.name, this, this->*part.member))
            return false;
        (this->*part.member)->SetVisible(!part.hidden);
    }
    struct TextPart
    {
        const char16_t* name;
        gui::Text* GuiAirportPieMenu::*member;
        bool hidden;
    };
    const TextPart texts[] = {
        {u"textentry", &GuiAirportPieMenu::m_pTextEntry, false},
        {u"textentryshort", &GuiAirportPieMenu::m_pTextEntryShort, false},
        {u"airplanename", &GuiAirportPieMenu::m_pAirplaneName, true},
        {u"cityname", &GuiAirportPieMenu::m_pCityName, true},
    };
    for (const TextPart& part : texts)
    {
        if (!GetGuiComponent<gui::Text>(part.name, this, this->*part.member))
            return false;
        (this->*part.member)->SetVisible(!part.hidden);
    }
    // The layout also holds the scene pie menu's controls: they are not this window's.
    const gui::Component* own[] = {m_pAirplaneBack, m_pAirportBack, m_pLineAnchor,  m_pCityNameA,   m_pCityNameB,
                                   m_pTextEntry,    m_pTextEntryShort, m_pAirplaneName, m_pCityName};
    // The list of own parts copies the pointers, so it is built only after both loops have filled
    // them.
    for (gui::Component* child : GetChildren())
        if (std::find(std::begin(own), std::end(own), child) == std::end(own))
            child->SetVisible(false);
    return true;
}

void GuiAirportPieMenu::ResolveTarget()
{
    m_uTargetId = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
    GameObjectPtr object;
    // An airplane is its own target. An id without an object is kept as it is, and the callers'
    // own lookup then fails.
    if (!FindAirportMenuObject(m_uTargetId, object) || object->GetBoolVariable(AIRPLANE))
        return;
    // A city or a building stands for the airport it is linked to first.
    const uint32 linked = ObjectLinkManager::GetInstance()->GetLinkedId(object, 0);
    GameObjectPtr port;
    // Both tests form the condition: a marker 40 linked first to airport 12 gives 12, and one
    // linked to anything but an airport gives 0, which means no target.
    m_uTargetId = FindAirportMenuObject(linked, port) && port->GetBoolVariable(PORT) ? linked : 0;
}

bool GuiAirportPieMenu::HasTarget()
{
    if (!m_bInitialised)
        return false;
    // The focus may have moved since the last call, so this question also writes m_uTargetId anew.
    ResolveTarget();
    GameObjectPtr target;
    return FindAirportMenuObject(m_uTargetId, target) &&
           (target->GetBoolVariable(AIRPLANE) || target->GetBoolVariable(PORT));
}

void GuiAirportPieMenu::Show()
{
    // The selection shows the label straight away: a deferred layout loads here.
    EnsureLoaded();
    if (!HasTarget())
        return;
    // Update returns early for an invisible window, so the window is made visible before the call
    // below.
    SetVisible(true);
    // Show can run again while the label is up; the flag keeps it to one callback.
    if (!m_bUpdateRegistered)
    {
        using Handler = MethodCallback1Param<GuiAirportPieMenu, bool, const EventData&>;
        // The period is passed as 16 bits. Without the limit, 65536 ticks would be cut to 0.
        const uint32 ticks = std::min<uint32>(HudTicks(1.0f), 0xFFFFu);
        gui::GuiHost::Get()->RegisterCallback(kUpdateHandler, NewCallback<Handler>(this, &GuiAirportPieMenu::Update),
                                              evtTimer, 0, 0, static_cast<uint16>(ticks), 0);
        m_bUpdateRegistered = true;
    }
    GuiAppContainer::Show();
    Update(EventData());
}

void GuiAirportPieMenu::UnregisterUpdate()
{
    if (m_bUpdateRegistered)
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
    m_bUpdateRegistered = false;
}

void GuiAirportPieMenu::Hide()
{
    m_uTargetId = 0;
    SetVisible(false);
    UnregisterUpdate();
    GuiAppContainer::Hide();
}

bool GuiAirportPieMenu::Update(const EventData&)
{
    // While input is disabled the label stays as it is and the callback remains registered, so a
    // later tick with input catches up.
    if (!m_bInitialised || !IsVisible() || !gui::Manager::Exists() || !GUIMANAGER()->IsInputEnabled())
        return false;
    ResolveTarget();
    GameObjectPtr target;
    if (!FindAirportMenuObject(m_uTargetId, target))
    {
        Hide();
        return false;
    }
    if (target->GetBoolVariable(PORT))
        ShowAirport(target);
    else if (target->GetBoolVariable(AIRPLANE))
        ShowAirplane(target);
    return false;
}

void GuiAirportPieMenu::ShowAirport(const GameObjectPtr& port)
{
    m_pAirportBack->SetVisible(true);
    SetAirportMenuVisible({m_pAirplaneBack, m_pCityNameA, m_pCityNameB, m_pCityName, m_pAirplaneName}, false);
    WString name = port->GetName();
    if (LanguageImpl::Exists())
    {
        // The port's own folder is chosen before the lookup; without a language system the
        // object's name is shown. The short text below is that name in capitals either way.
        LANGUAGE()->SetFolder(port->GetFolder());
        name = LANGUAGE()->GetEntry(port->GetName()).textual;
    }
    ShowAirportMenuText(m_pTextEntry, name);
    ShowAirportMenuText(m_pTextEntryShort, AirportMenuCapitals(ToNarrow(port->GetName())));
}

void GuiAirportPieMenu::ShowAirplane(const GameObjectPtr& airplane)
{
    m_pAirportBack->SetVisible(false);
    m_pAirplaneBack->SetVisible(true);
    // Both city markers go off first, since only one may come back on below and the last update
    // may have shown the other.
    SetAirportMenuVisible({m_pTextEntry, m_pTextEntryShort, m_pCityNameB, m_pCityNameA}, false);
    const WString planeName =
        airplane->HasVariable<WString>(OBJECTNAME) ? airplane->GetVariable<WString>(OBJECTNAME) : WString();
    ShowAirportMenuText(m_pAirplaneName, planeName);
    // The city it flies to, else the one it came from, each with its own marker.
    const auto city = [&](HashKey key) {
        // A missing variable reads as an empty string, so it counts the same as an empty name.
        return airplane->HasVariable<String>(key) ? airplane->GetVariable<String>(key) : String();
    };
    const String target = city(TARGETPORTNAME);
    const String last = city(LASTPORTNAME);
    if (!target.empty() || !last.empty())
    {
        // With target "rome" and last "oslo" the label reads ROME beside m_pCityNameB; with an
        // empty target it reads OSLO beside m_pCityNameA.
        ShowAirportMenuText(m_pCityName, AirportMenuCapitals(target.empty() ? last : target));
        (target.empty() ? m_pCityNameA : m_pCityNameB)->SetVisible(true);
        return;
    }
    m_pCityName->SetVisible(false);
}

void GuiAirportPieMenu::DrawConnector(NiCamera* camera)
{
    if (!m_uTargetId || !(IsOpening() || IsOpen()) || !GraphicSystemImpl::Exists())
        return;
    int32 x = 0, y = 0;
    // The anchor picture stays hidden; it only serves to place the line's start on the screen.
    PieMenuAnchor(*this, m_pLineAnchor, x, y);
    // The line goes to the target itself, except for an airport without a graphic, where it goes
    // to the first linked object.
    uint32 lineTo = m_uTargetId;
    GameObjectPtr target;
    if (FindAirportMenuObject(m_uTargetId, target) && target->GetBoolVariable(PORT) &&
        !target->GetBoolVariable(GRAPHIC))
        lineTo = ObjectLinkManager::GetInstance()->GetLinkedId(target, 0);
    GRAPHICSYSTEM()->DrawLineToObject(lineTo, camera, x, y, 255, 255, 255, false);
}
