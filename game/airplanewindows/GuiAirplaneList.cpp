/*
 * Lists airplanes in one of three modes, owned (0), new (1) and used (2), and passes the selected
 * one to whichever place the game is in. GetObjects supplies the candidates, AcceptObject filters
 * them by mode and kind, and m_pComparator orders them; a change to one of these is followed by
 * UpdateEntries. Selecting a row leads to OnEntrySelected, which sends the airplane to the editor
 * hall, the agency or the cabin editor by the host's state name and then refreshes the information
 * window. Show and Hide open and close that window along with the list.
 */
#include "game/airplanewindows/GuiAirplaneList.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiAirplaneConfigurator.h"
#include "game/airplanewindows/GuiAirplaneListEntry.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/GuiTextureList.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/economy/MarketplaceController.h"
#include "game/events/MessageSystem.h"
#include "game/events/PlayerController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"

// These serve both as names of the layout's pictures and as the avatar names UpdatePortrait
// compares with, so they must be in lower case.
const char16_t* const GuiAirplaneList::kPortraitNames[kPortraits] = {u"brenwick", u"valdane", u"morostin", u"pellagri",
                                                                     u"tarrabo"};

GuiAirplaneList* GUIAIRPLANELIST()
{
    return GuiAirplaneList::Instance();
}

namespace
{
String AirplaneListState()
{
    return AirplaneWindowsHost::Get()->GetStateName();
}

// The windows beside the list that the frame knows by class name; null when this build has
// none of that name yet.
GuiAppContainer* AirplaneListNeighbour(const char* className)
{
    const GameWindowAccessor accessor = FindWindowAccessor(className);
    return accessor ? accessor() : nullptr;
}

bool IsUpOrComing(const GuiAppContainer* window)
{
    return window && (window->IsOpen() || window->IsOpening());
}

// The neighbour is reached by class name, and nothing happens when no window is found under it.
void RefreshAirplaneInfo()
{
    if (GuiAppContainer* info = AirplaneListNeighbour("GuiAirplaneInfo"))
        info->Refresh();
}

void CloseAirplaneListNeighbour(const char* className)
{
    if (GuiAppContainer* window = AirplaneListNeighbour(className))
        window->Close();
}

// Exists is asked first so that closing is requested only of lists that are there.
void CloseTextureAndCabinPartLists()
{
    if (GuiCabinPartList::Exists())
        GUICABINPARTLIST()->Close();
    if (GuiTextureList::Exists())
        GUITEXTURELIST()->Close();
}

// An id of 0 stands for no object, and a failed lookup also ends in a null pointer, so callers
// need just one test.
GameObjectPtr AirplaneListObject(uint32 id)
{
    GameObjectPtr object;
    if (id && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

GameObjectPtr AvatarOfPlayer(int32 player)
{
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
    return avatar;
}

GameObjectPtr CurrentUserAvatar()
{
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar;
}

// USERID and MINLEVEL/QUESTLEVEL are kept as unsigned; an avatar without one reads 0.
uint32 UnsignedOf(const GameObjectPtr& object, HashKey key)
{
    return object && object->HasVariable<uint32>(key) ? object->GetVariable<uint32>(key) : 0;
}

// A missing variable counts as false.
bool IsTrue(const GameObject& object, HashKey key)
{
    const bool* value = FindVariable<bool>(object, key);
    return value && *value;
}
} // namespace

GuiAirplaneList::GuiAirplaneList() : GuiObjectList(u"airplanelist")
{
    m_afStartPos[0] = 0.0f;
    m_afStartPos[1] = 0.0f;
}

GuiAirplaneList::~GuiAirplaneList()
{
    m_pCurrentAirplane.Release();
    delete m_pSelectedGroup;
    delete m_pSortGroup;
}

// The pointers are set to null after the delete because the window lives on: SetSortToggles tests
// them, and the destructor deletes them again, which does nothing for null.
void GuiAirplaneList::Clear()
{
    delete m_pSelectedGroup;
    m_pSelectedGroup = nullptr;
    delete m_pSortGroup;
    m_pSortGroup = nullptr;
    GuiObjectList::Clear();
}

// An override of -1 means none is set; then the displayed player counts, or player 0 without a
// user manager.
int32 GuiAirplaneList::GetEffectivePlayer() const
{
    if (m_iPlayerOverride != -1)
        return m_iPlayerOverride;
    return UserManager::Exists() ? USERMANAGER()->GetDisplayedPlayer() : 0;
}

bool GuiAirplaneList::BuildListControls()
{
    if (m_bInitialised)
        return true;
    using Plain = MethodCallback<GuiAirplaneList>;
    using Sender = MethodCallback1Param<GuiAirplaneList, void, gui::Component*>;
    m_pSelectedGroup = new gui::RadiobuttonGroup();
    m_pSelectedButton = InitToggleButton(this, u"selected_off", u"selected_on", m_pSelectedGroup,
                                         NewCallback<Plain>(this, &GuiAirplaneList::RefreshSameKindFilter));
    // A group apart from the filter's, so that choosing a sort order leaves the same-kind toggle
    // as it is. The two sort toggles share one handler, which tells them apart by the sender.
    m_pSortGroup = new gui::RadiobuttonGroup();
    m_pDecayButton = InitToggleButton1Param(this, u"decay_off", u"decay_on", m_pSortGroup,
                                            NewCallback<Sender>(this, &GuiAirplaneList::OnSortToggle));
    m_pLoadFactorButton = InitToggleButton1Param(this, u"loadfactor_off", u"loadfactor_on", m_pSortGroup,
                                                 NewCallback<Sender>(this, &GuiAirplaneList::OnSortToggle));
    if (!m_pSelectedButton || !m_pDecayButton || !m_pLoadFactorButton)
        return false;
    // The five pictures are required, and they start hidden until UpdatePortrait picks one.
    for (int i = 0; i < kPortraits; ++i)
    {
        if (!GetGuiComponent<gui::Picture>(kPortraitNames[i], this, m_apPortraits[i]))
            return false;
        m_apPortraits[i]->SetVisible(false);
    }
    if (!GetGuiComponent<gui::Text>(u"captionname", this, m_pCaptionName))
        return false;
    // The presets are made while building, so the portrait and caption wait for the built flag.
    CreatePresetAirplanes();
    return true;
}

// Shows the picture whose name equals the avatar's name in lower case. Without an avatar or a
// matching name no portrait is visible.
void GuiAirplaneList::UpdatePortrait()
{
    if (!m_bInitialised)
        return;
    for (gui::Picture* portrait : m_apPortraits)
        portrait->SetVisible(false);
    const GameObjectPtr avatar = AvatarOfPlayer(GetEffectivePlayer());
    if (!avatar)
        return;
    WString name = avatar->GetName();
    // Lowers the ASCII letters A to Z only, 0x20 below their small forms: 'B' (0x42) becomes 'b'
    // (0x62). Other characters are compared as they are.
    for (char16_t& c : name)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 0x20);
    for (int i = 0; i < kPortraits; ++i)
        if (name == kPortraitNames[i])
        {
            m_apPortraits[i]->SetVisible(true);
            return;
        }
}

// Unchecks the sort and filter toggles while the groups exist. SetState and Show set the
// comparator back to the name order right after, so that the order matches the unchecked toggles.
void GuiAirplaneList::SetSortToggles(bool loadFactorShown, bool decayShown)
{
    // Clear has freed the groups; the toggles stay with the window.
    if (m_pSortGroup)
        m_pSortGroup->UncheckAll();
    m_pLoadFactorButton->SetEnabled(loadFactorShown);
    m_pLoadFactorButton->SetVisible(loadFactorShown);
    m_pDecayButton->SetEnabled(decayShown);
    m_pDecayButton->SetVisible(decayShown);
    if (m_pSelectedGroup)
        m_pSelectedGroup->UncheckAll();
    m_pSelectedButton->SetEnabled(true);
}

void GuiAirplaneList::UpdateCaption()
{
    if (!m_bInitialised)
        return;
    const char16_t* caption = u"airplanelist";
    // Only owned airplanes can be sorted by load factor; used ones keep the sort by decay, and new
    // ones have neither. Another mode gets the general caption and leaves the toggles alone.
    switch (m_iMode)
    {
    case 0:
        caption = u"ownedairplanelist";
        SetSortToggles(true, true);
        break;
    case 1:
        caption = u"newairplanelist";
        SetSortToggles(false, false);
        break;
    case 2:
        caption = u"usedairplanelist";
        SetSortToggles(false, true);
        break;
    default:
        break;
    }
    LanguageImpl* language = LANGUAGE();
    // The shared language object keeps the folder of its last user, so it is set before the entry
    // is read.
    language->SetFolder(u"airplanelist");
    m_pCaptionName->SetText(language->GetEntry(caption).textual, true);
    UpdatePortrait();
}

void GuiAirplaneList::SetState(uint32 mode)
{
    if (!m_bInitialised)
        return;
    // Accepts modes 0 to 2 and also the mode already set; another number closes the list. From
    // mode 0, for example, 2 switches and 5 closes.
    if (mode == static_cast<uint32>(m_iMode) || mode < 3)
    {
        m_iMode = static_cast<int32>(mode);
        UpdateCaption();
        // Set before UpdateEntries, so the rebuilt list is already in name order.
        m_pComparator = &GuiObjectList::CompareByName;
        UpdateEntries();
    }
    else
        Close();
    // Must follow UpdateCaption, which may have unchecked the same-kind toggle; a filter still at
    // 1 is then put back to 2 and the rows are built again.
    RefreshSameKindFilter();
}

void GuiAirplaneList::RefreshSameKindFilter()
{
    if (!m_bInitialised)
        return;
    // 1 keeps airplanes of the selected one's kind, 2 keeps all kinds. An unchanged filter returns
    // below without rebuilding the rows.
    const int32 filter = m_pSelectedButton->IsChecked() ? 1 : 2;
    if (filter == m_iSameKindFilter)
        return;
    m_iSameKindFilter = filter;
    UpdateEntries();
}

// A checked toggle sorts by its own value, an unchecked one goes back to the name order. A sender
// that is neither toggle leaves the list without a comparator.
void GuiAirplaneList::OnSortToggle(gui::Component* sender)
{
    if (!m_bInitialised)
        return;
    if (sender && sender == m_pDecayButton)
        m_pComparator = m_pDecayButton->IsChecked() ? &GuiObjectList::CompareByMaintenanceCondition
                                                    : &GuiObjectList::CompareByName;
    else if (sender && sender == m_pLoadFactorButton)
        m_pComparator =
            m_pLoadFactorButton->IsChecked() ? &GuiObjectList::CompareBySeatLoad : &GuiObjectList::CompareByName;
    else
        m_pComparator = nullptr;
    UpdateEntries();
}

const GameObjectTable& GuiAirplaneList::GetObjects()
{
    // Gathered again only when the object set changed since: the timed refresh runs each second.
    const uint64 changes = GameObjectManager::GetChangeCount();
    // Without an object manager the last table is returned as it stands.
    if (changes == m_uAirplanesChangeCount || !GameObjectManager::Exists())
        return m_kAirplanes;
    // The count is noted before the objects are gathered, so a change made meanwhile still differs
    // from it and leads to a new gathering.
    m_uAirplanesChangeCount = changes;
    m_kAirplanes.clear();
    STDvector<GameObjectPtr> airplanes;
    GameObjectManager::GetInstance()->GetFlaggedObjects(airplanes, AIRPLANE);
    // The returned reference is to this same table, which is cleared and refilled in place; an
    // iterator kept from an earlier call does not survive that.
    for (const GameObjectPtr& airplane : airplanes)
        m_kAirplanes.emplace(airplane->GetId(), airplane);
    return m_kAirplanes;
}

// Tests the mode's conditions first and the kind last, so the filter can narrow a mode's list but
// not add to it.
bool GuiAirplaneList::AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected)
{
    if (!m_bInitialised || !object)
        return false;
    switch (m_iMode)
    {
    case 0:
        // Own airplanes carry the user id of the effective player's avatar and are not marked as
        // new. If there is no avatar, the comparison is with 0.
        if (!IsTrue(*object, AIRPLANE) || !object->HasVariable<uint32>(USERID) ||
            object->GetVariable<uint32>(USERID) != UnsignedOf(AvatarOfPlayer(GetEffectivePlayer()), USERID) ||
            IsTrue(*object, NEWPLANE))
            return false;
        // The market's second-hand airplanes are the user's objects as well, but no airline's.
        if (MARKETPLACE() && MARKETPLACE()->IsInMarket(object))
            return false;
        break;
    case 1:
        // A missing NEWPLANE passes here, only an explicit false is refused. The level is that of
        // the current user, not of the displayed player: MINLEVEL 5 is hidden at QUESTLEVEL 4 and
        // shown at 5.
        if (!IsTrue(*object, AIRPLANE) || !object->HasVariable<uint32>(USERID) ||
            (object->HasVariable<bool>(NEWPLANE) && !object->GetVariable<bool>(NEWPLANE)) ||
            (object->HasVariable<uint32>(MINLEVEL) &&
             object->GetVariable<uint32>(MINLEVEL) > UnsignedOf(CurrentUserAvatar(), QUESTLEVEL)))
            return false;
        break;
    case 2:
        // The market decides what is used, so without a marketplace this list is empty.
        if (!IsTrue(*object, AIRPLANE) || !MARKETPLACE() || !MARKETPLACE()->IsInMarket(object))
            return false;
        break;
    default:
        break;
    }
    // Applies only when there is a selection and both airplanes have a kind; otherwise the object
    // is accepted as if the filter were off.
    if (m_iSameKindFilter == 1 && selected && object->HasVariable<String>(KIND) && selected->HasVariable<String>(KIND))
        return object->GetVariable<String>(KIND) == selected->GetVariable<String>(KIND);
    return true;
}

GuiObjectListEntry* GuiAirplaneList::CreateEntry()
{
    return new GuiAirplaneListEntry(this);
}

// The order matters: the presets must exist before the rows are built, the rows before the first
// can be selected, and the selection before the information window opens, because that window
// reads its airplane from the selected row.
void GuiAirplaneList::Show()
{
    if (!m_bInitialised)
        return;
    m_uCustomAirplaneId = 0;
    // Preset airplanes are needed only for the list of new ones.
    if (m_iMode == 1)
        EnsurePresetAirplanes();
    UpdateCaption();
    m_pComparator = &GuiObjectList::CompareByName;
    UpdateEntries();
    GuiObjectList::Show();
    SelectFirstEntry();
    if (GuiAppContainer* info = AirplaneListNeighbour("GuiAirplaneInfo"))
        info->Open();
    CloseTextureAndCabinPartLists();
}

// At the agency an airplane in focus is deselected along with the list, unless the texture list is
// up. That exception serves OnAirplaneObjectSelected, which opens the texture list and then closes
// this one while the object must stay selected.
void GuiAirplaneList::Hide()
{
    if (AirplaneListState() == "designeragency" && CFocusSystemImpl::Exists())
    {
        const GameObjectPtr focused = AirplaneListObject(FOCUSSYSTEM()->m_uiFocusId);
        const bool textureListUp = GuiTextureList::Exists() && GUITEXTURELIST()->IsOpenOrOpening();
        if (focused && AirplaneWindowsHost::Get()->IsAirplaneObject(focused) && !textureListUp)
            ObjectAction::DeselectObject(false);
    }
    GuiObjectList::Hide();
    // The information window shows this list's selection, so it closes with it.
    CloseAirplaneListNeighbour("GuiAirplaneInfo");
}

// Returns false when there is no row to select, or when the cabin editor cannot find the row's
// object.
bool GuiAirplaneList::SelectFirstEntry()
{
    if (!m_bInitialised || m_entries.empty())
        return false;
    const uint32 id = m_entries.front()->GetObjectId();
    if (AirplaneListState() == "cabineditor")
    {
        GameObjectPtr cabin;
        const GameObjectPtr object = AirplaneListObject(id);
        if (!object)
            return false;
        AirplaneWindowsHost* host = AirplaneWindowsHost::Get();
        // The cabin stays null when the host finds none, and the host is then given 0 for no
        // cabin.
        host->GetAirplaneOfCabinObject(object, cabin);
        host->SetCabinObject(cabin ? cabin->GetId() : 0, false);
    }
    SelectEntryByObject(id, true);
    // A schedule window on screen is refreshed after the selection has changed, so that it can
    // take up the new airplane.
    if (GuiAppContainer* schedule = AirplaneListNeighbour("GuiAirplaneinfoSchedule"); IsUpOrComing(schedule))
        schedule->Refresh();
    return true;
}

// A quiet selection ends here and sets nothing in motion. Mode 0 selects the object in the game
// before the state is looked at, so this also happens in places that have no branch below.
void GuiAirplaneList::OnEntrySelected(GuiObjectListEntry* entry, bool quiet)
{
    if (!m_bInitialised || !entry || quiet)
        return;
    const uint32 id = entry->GetObjectId();
    if (m_iMode == 0)
        ObjectAction::SelectObject(id, false);
    // Looked up again by id, because the row may name an object that no longer exists.
    const GameObjectPtr object = AirplaneListObject(id);
    if (!object)
        return;
    const String state = AirplaneListState();
    if (state == "airplaneeditor" || state == "graveyard")
    {
        // Stored before the airplane is placed, so that m_pCurrentAirplane already names it while
        // the configurator works.
        m_pCurrentAirplane = object;
        GUIAIRPLANECONFIGURATOR()->PlaceAirplane(id, m_iMode);
        // The row's camera jump came before the airplane stood in the hall: an offer not
        // yet placed lies at the world's corner.
        static_cast<GuiAirplaneListEntry*>(entry)->FocusCamera();
        AdvisorAirplaneComment(object);
        CloseAirplaneListNeighbour("GuiAirplanePartList");
    }
    else if (state == "designeragency")
    {
        m_pCurrentAirplane = object;
        AirplaneWindowsHost::Get()->ShowAgencyAirplane(id);
    }
    else if (state == "cabineditor")
    {
        m_pCurrentAirplane = object;
        MoveAirplaneIntoCabinEditor(object);
    }
    else
        return;
    RefreshAirplaneInfo();
}

// Gives up the reference, so the list does not hold on to an airplane that is no longer selected.
void GuiAirplaneList::OnEntryDeselected(GuiObjectListEntry* /*entry*/)
{
    m_pCurrentAirplane.Release();
}

void GuiAirplaneList::MoveAirplaneIntoCabinEditor(const GameObjectPtr& object)
{
    AirplaneWindowsHost* host = AirplaneWindowsHost::Get();
    GameObjectPtr cabin;
    // Nothing to do for an object without a cabin, or when its cabin is already the one in the
    // editor; selecting the same airplane again does not set it up anew.
    if (!host->GetAirplaneOfCabinObject(object, cabin) || !cabin || cabin->GetId() == host->GetCabinObjectId())
        return;
    // The editor activates the cabin and stands it at the room's "cabin" marker.
    host->SetCabinObject(cabin->GetId(), true);
}

// Speaks only if the player employs the airplane advisor and there is advice for this airplane. An
// avatar without a player number counts as player 0.
void GuiAirplaneList::AdvisorAirplaneComment(const GameObjectPtr& airplane)
{
    const GameObjectPtr avatar = CurrentUserAvatar();
    if (!avatar || !MessageSystem::Exists())
        return;
    const int32 player = avatar->HasVariable<int32>(PLAYERNUMBER) ? avatar->GetVariable<int32>(PLAYERNUMBER) : 0;
    if (!StaffAIController::FindStaff(player, "advisor_airplane"))
        return;
    WString label;
    PlayerController::GetAirplaneAdviceLabel(avatar, airplane, label);
    if (label.empty())
        return;
    MessageSystem* messages = MESSAGESYSTEM();
    // Removed just before the new message, so clicking through the list does not pile up comments.
    // With no new advice the earlier message stays, since the method has returned by then.
    messages->RemoveMessagesOfReporter(u"advisor_airplane");
    const WString name = airplane->HasVariable<WString>(OBJECTNAME) ? airplane->GetVariable<WString>(OBJECTNAME) : WString();
    messages->AddMessage(u"advisor_airplane", label, {name});
}

// True only for a clear yes; without a GUI manager the answer is no, so nothing is bought unasked.
bool GuiAirplaneList::AskToBuy(const GameObjectPtr& airplane)
{
    if (!gui::Manager::Exists())
        return false;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"messagebox");
    const WString caption = language->GetEntry(u"captionbuyairplane").textual;
    WString text = language->GetEntry(u"textbuyairplane").textual;
    const int32 worth = airplane->HasVariable<int32>(WORTH) ? airplane->GetVariable<int32>(WORTH) : 0;
    // Puts the formatted price in place of the first "#" of the translated text. An airplane
    // without a worth is offered at 0.
    ReplaceFirst(text, u"#", BALANCE()->FormatMoney(worth));
    // Caption and text are already translated and filled in, so the message box is told not to
    // look them up again.
    return GUIMANAGER()->ShowMessageBox(caption, text, gui::codeYes, gui::codeNone, gui::codeNo, WString(), WString(),
                                        WString(), gui::kNoTranslation) == gui::codeYes;
}

// Acts as a confirmation of whatever conversation is open: it picks the airplane in a
// multiple-choice dialog, continues a talk at the graveyard, or asks whether to buy. With neither
// dialog open it just selects.
void GuiAirplaneList::OnEntryDoubleClicked(GuiObjectListEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    // The row is selected first, because the purchase below works on the airplane the configurator
    // has been given.
    OnEntrySelected(entry, false);
    WString location;
    AirplaneWindowsHost::Get()->GetLocationName(location);
    const bool dialogOpen = GuiMultipleChoiceDialog::Exists() && GUIMULTIPLECHOICEDIALOG()->IsShown();
    const bool talkOpen = GuiDialogText::Exists() && (GUIDIALOGTEXT()->IsOpen() || GUIDIALOGTEXT()->IsOpening());
    // The choice dialog counts only while no talk is open. It takes the row in the listed places;
    // elsewhere the double click stops here without a choice.
    if (dialogOpen && !talkOpen)
    {
        if (location == u"graveyard" || location == u"sabotage" || location == u"airport_public" ||
            (location == u"airplaneconfigurator" && m_iMode == 0) || AirplaneListState() == "cabineditor")
            GUIMULTIPLECHOICEDIALOG()->ChooseThisOneRow();
        return;
    }
    if (!talkOpen)
        return;
    // An airplane already owned is not for sale, so the talk can only move on, and only at the
    // graveyard.
    if (m_iMode == 0)
    {
        if (location == u"graveyard")
            GUIDIALOGTEXT()->OnContinuePressed();
        return;
    }
    if (m_iMode != 1 && m_iMode != 2)
        return;
    // The row may be gone once the question is answered: a purchase rebuilds the list.
    const GameObjectPtr airplane = AirplaneListObject(entry->GetObjectId());
    if (!airplane || !AskToBuy(airplane))
        return;
    if (m_iMode == 1)
        GUIAIRPLANECONFIGURATOR()->BuyNewAirplane();
    else
    {
        GUIAIRPLANECONFIGURATOR()->BuyShownAirplane();
        // The selected offer has just been bought, so the selection moves on to the first row.
        SelectFirstEntry();
    }
}

// Equal ids mean the airplane itself was picked, different ids one of its parts. The airplane
// selects its row; a part brings up the list for working on it or makes room for one.
void GuiAirplaneList::OnAirplaneObjectSelected(uint32 airplaneId, uint32 objectId, bool notify)
{
    if (!m_bInitialised)
        return;
    const String state = AirplaneListState();
    if (airplaneId == objectId)
    {
        // The cabin is changed before the row is selected, so the editor already holds this
        // airplane when the selection is reported.
        if (state == "cabineditor")
            if (const GameObjectPtr object = AirplaneListObject(objectId))
                MoveAirplaneIntoCabinEditor(object);
        SelectEntryByObject(airplaneId, notify);
        return;
    }
    if (m_iMode == 1 && (IsOpen() || IsOpening()))
    {
        if (GuiAppContainer* parts = AirplaneListNeighbour("GuiAirplanePartList"))
            parts->Open();
    }
    else if (m_iMode == 0 && state == "designeragency")
    {
        // The texture list must open before this list closes: Hide checks for it and would
        // otherwise deselect the object just picked.
        GUITEXTURELIST()->Open();
        CloseAirplaneListNeighbour("GuiAirplaneInfo");
        Close();
    }
    else if (m_iMode == 0 && state == "cabineditor")
    {
        // The cabin editor's part and texture lists take this list's place, so it closes when one
        // of them is open or opening.
        if ((GuiCabinPartList::Exists() && GUICABINPARTLIST()->IsOpenOrOpening()) ||
            (GuiTextureList::Exists() && GUITEXTURELIST()->IsOpenOrOpening()))
            Close();
    }
}

// Has an effect only in developer mode and with at least one player. The old selection is dropped,
// and the caption and portrait are set for the new player.
void GuiAirplaneList::OnActivePlayerChanged()
{
    if (!m_bInitialised || !AirplaneWindowsHost::Get()->IsDeveloperMode())
        return;
    if (UserManager::Exists() && USERMANAGER()->m_iPlayerCount > 0)
    {
        ObjectAction::DeselectObject(false);
        UpdateCaption();
    }
}
