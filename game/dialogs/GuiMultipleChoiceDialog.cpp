/*
 * Runs a branching conversation over a table of entries keyed by id. OpenForQuest fills the table
 * and opens the window; Show runs entry 0 and then offers the current entry's children as rows. If
 * m_bRowsWaitForText is set, the rows wait until OnTextContinue clears it. SelectRow and ChooseRow
 * pass a press on to the entry behind the row. Entries can call back into the window while they
 * run, so ShowCurrentEntry and ExecuteFirstEntry share one depth count. Hide empties the table
 * before it gives the closing quest, since that quest may fill it again.
 */
#include "game/dialogs/GuiMultipleChoiceDialog.h"

#include <algorithm>

#include "base/ai/AnimCodes.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/utils/Callback.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/dialogs/DialogEntryChoice.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceEntry.h"
#include "game/hud/HudWindows.h"
#include "game/users/UserManager.h"

namespace
{
using SpeechCallback = MethodCallback1Param<GuiMultipleChoiceDialog, void, uint32>;

constexpr const char16_t* kMeetingSpeakerName = u"airportmanager_european";
constexpr const char16_t* kMeetingSpeakerFolder = u"staff\\meetingroom";
constexpr const char16_t* kRowTemplate = u"dialogentry_0_";

// The object an actor is seated on or mounted to.
GameObjectPtr InteractorOf(GameObject& actor)
{
    GameObjectPtr interactor;
    // Without the variable or the object manager the result stays null, so callers must test it.
    if (actor.HasVariable<uint32>(INTERACTORID) && GameObjectManager::GetInstance())
        GameObjectManager::GetInstance()->GetObject(actor.GetVariable<uint32>(INTERACTORID), &interactor);
    return interactor;
}

AnimCode AnimCodeNamed(const char* name)
{
    return AnimCodes::GetCode(name);
}

bool IsThisOneChoice(const DialogEntry& entry)
{
    // The cast gives null for an entry of another type, which then counts as no match.
    const auto* choice = dynamic_cast<const DialogEntryChoice*>(&entry);
    return choice && choice->m_sParameterValue == "avatar_thisone";
}
} // namespace

GuiMultipleChoiceDialog* GUIMULTIPLECHOICEDIALOG()
{
    return GuiMultipleChoiceDialog::Instance();
}

GuiMultipleChoiceDialog::GuiMultipleChoiceDialog()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"dialog")
{
}

GuiMultipleChoiceDialog::~GuiMultipleChoiceDialog()
{
    // BuildRows creates the rows with new and they are deleted here, so nothing else may delete
    // them.
    for (GuiMultipleChoiceEntry* row : m_Rows)
        delete row;
    // The audio system owns the callback; it must not call a window that is gone.
    if (m_pSpeechCallback && AudioSystem::Exists())
        AUDIOSYSTEM()->ForgetSpeechEndedCallback(m_pSpeechCallback);
}

// --- the dialog's entries --------------------------------------------------------------------

void GuiMultipleChoiceDialog::SetEntries(const DialogEntryList& entries)
{
    // The list replaces the table: an open dialog's other ids must not stay reachable.
    m_Entries.clear();
    // Marks the first non-null entry, not slot 0: with a null slot followed by id 4, entry 4
    // becomes current. A list without entries leaves m_uCurrentEntry as it was.
    bool first = true;
    for (const std::shared_ptr<DialogEntry>& entry : entries)
    {
        if (!entry)
            continue;
        entry->Initialize();
        m_Entries[entry->GetId()] = entry;
        if (first)
            m_uCurrentEntry = entry->GetId();
        first = false;
    }
}

DialogEntryList GuiMultipleChoiceDialog::GetEntries() const
{
    DialogEntryList list;
    list.reserve(m_Entries.size());
    for (const auto& [id, entry] : m_Entries)
        list.push_back(entry);
    // The unordered map gives no order of its own, so the list is sorted to make the result
    // repeatable.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->GetId() < b->GetId(); });
    return list;
}

std::shared_ptr<DialogEntry> GuiMultipleChoiceDialog::GetEntry(uint32 id) const
{
    const auto found = m_Entries.find(id);
    return found == m_Entries.end() ? nullptr : found->second;
}

void GuiMultipleChoiceDialog::OpenForQuest(const WString& folder, const DialogEntryList& entries,
                                           const WString& questOnClose, bool forceOpen)
{
    m_sTextFolder = folder;
    m_sQuestFolder = folder;
    // The folders are set before this call because SetEntries runs each entry's Initialize, which
    // can read them through the window.
    SetEntries(entries);
    m_sQuestOnClose = questOnClose;
    m_bForceOpen = forceOpen;
    Open();
}

// --- the run -------------------------------------------------------------------------------------

bool GuiMultipleChoiceDialog::EnterRun()
{
    // A caller that gets true must lower m_uRunDepth when its step ends. At depth 15 the step is
    // admitted and the depth becomes 16; the next nested step gets false with the count untouched,
    // so that caller returns without lowering it.
    if (m_uRunDepth < kMaxShowDepth)
    {
        ++m_uRunDepth;
        return true;
    }
    ErrorAt(u"GuiMultipleChoiceDialog", __LINE__)
        ->DebugFormat(u"Dialog [#]: entry # runs entries deeper than # steps; the chain is cut", m_sTextFolder,
                      ToWString(static_cast<int>(m_uCurrentEntry)), ToWString(static_cast<int>(kMaxShowDepth)));
    return false;
}

void GuiMultipleChoiceDialog::ShowCurrentEntry()
{
    if (!m_bInitialised)
        return;
    // Held: the entry may drop the table (its quest opening another dialog) while it runs.
    const std::shared_ptr<DialogEntry> current = GetCurrentEntry();
    if (!current || m_bRowsWaitForText)
        return;
    if (!EnterRun())
        return;
    // OnShow may set m_bRowsWaitForText. The rows are then left alone, and OnTextContinue calls
    // this method again, which runs OnShow a second time before the rows are filled.
    current->OnShow();
    if (!m_bRowsWaitForText)
    {
        if (gui::Manager::Exists())
            GUIMANAGER()->BringToFront(this);
        // The text folder is shared language state, so it is set right before FillRows asks the
        // children for their localized texts.
        LANGUAGE()->SetFolder(m_sTextFolder);
        FillRows(*current);
    }
    --m_uRunDepth;
}

void GuiMultipleChoiceDialog::FillRows(const DialogEntry& current)
{
    // A copy of the ids, so the list stays valid when the child executed below changes the entry's
    // children.
    const STDvector<uint32> children = current.GetChildren();
    if (children.size() > m_Rows.size())
        ErrorAt(u"GuiMultipleChoiceDialog", __LINE__)
            ->DebugFormat(u"Dialog [#]: entry # has # children for # rows; the rest get no row", m_sTextFolder,
                          ToWString(static_cast<int>(current.GetId())), ToWString(static_cast<int>(children.size())),
                          ToWString(static_cast<int>(m_Rows.size())));
    bool emptySeen = false;
    bool loneEmpty = false;
    for (std::size_t i = 0; i < m_Rows.size(); ++i)
    {
        const std::shared_ptr<DialogEntry> child = i < children.size() ? GetEntry(children[i]) : nullptr;
        if (!child)
        {
            // A dangling id gets no row: an earlier step's row must not stay on offer.
            m_Rows[i]->SetVisible(false);
            continue;
        }
        const WString text = child->GetLocalizedButtonText();
        // Once one text is empty, the flag stays set for the later rows. Texts "A", "" and "B"
        // pass true, false and false to FillRow.
        emptySeen = emptySeen || text.empty();
        // Can only become true for a single child that exists in the table; a dangling id leaves
        // the loop body earlier.
        loneEmpty = children.size() == 1 && text.empty();
        m_Rows[i]->FillRow(text, !emptySeen, child->GetId());
        child->m_bPlayed = false;
    }
    if (loneEmpty)
    {
        // Runs after the loop, so each row has its final state before the child executes and
        // possibly fills the rows again.
        if (const std::shared_ptr<DialogEntry> child = GetEntry(children[0]))
        {
            child->Execute();
            // Set after Execute, so it holds even if something the child ran has cleared it.
            // OnTextContinue returns it to keep the text window open.
            m_bAutoExecuted = true;
        }
    }
    m_pSelectedRow = nullptr;
}

void GuiMultipleChoiceDialog::ExecuteFirstEntry()
{
    // Replaces the current id chosen by SetEntries: a run starts at id 0, whatever the order of
    // the list.
    m_uCurrentEntry = 0;
    const std::shared_ptr<DialogEntry> first = GetEntry(0);
    if (!first)
    {
        ErrorAt(u"GuiMultipleChoiceDialog", __LINE__)
            ->DebugFormat(u"Dialog [#] has no entry 0; the window closes", m_sTextFolder);
        // Show tests IsShown after this method because of this path.
        Hide();
        return;
    }
    // Counts against the same limit as ShowCurrentEntry, so entries that restart the dialog from
    // within their own run are cut as well.
    if (!EnterRun())
        return;
    first->Execute();
    --m_uRunDepth;
}

void GuiMultipleChoiceDialog::RestartDialog()
{
    HideAllRows();
    // Ids first: a generated entry's Reset may take others out of the table.
    STDvector<uint32> ids;
    ids.reserve(m_Entries.size());
    for (const auto& [id, entry] : m_Entries)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    // Each id is looked up again because a Reset may have removed its entry. Entries added during
    // the loop are not in ids and are not reset.
    for (const uint32 id : ids)
        if (const std::shared_ptr<DialogEntry> entry = GetEntry(id))
            entry->Reset();
    // Must be cleared before entry 0 runs: that entry may set it again to hold back its own rows,
    // and clearing it afterwards would lose that.
    m_bRowsWaitForText = false;
    m_iPlayerNumber = 0;
    m_sChosenValue.clear();
    m_sChosenRouteStart.clear();
    m_sChosenRouteTarget.clear();
    m_sChosenOffer.clear();
    m_sChosenScope.clear();
    m_uShownObjectId = 0;
    ExecuteFirstEntry();
}

void GuiMultipleChoiceDialog::HideAllRows()
{
    for (GuiMultipleChoiceEntry* row : m_Rows)
        row->SetVisible(false);
}

void GuiMultipleChoiceDialog::ContinueCurrentEntry()
{
    if (!m_bInitialised)
        return;
    ++m_uContinueCount;
    if (const std::shared_ptr<DialogEntry> current = GetCurrentEntry())
        current->OnContinue();
}

bool GuiMultipleChoiceDialog::OnTextContinue()
{
    ReleaseHudSpeech();
    // The handle -1 skips the check against the current speech, which has just been released.
    StopTalkAnimation(-1, true);
    if (m_bMeetingDialog)
    {
        DialogsHost::Get()->SetMeetingUpdateCount(0);
        if (!USERMANAGER()->CreateQuestForActiveUser(DataFolderName(m_sQuestFolder), DataEntryName(u"managerstop")))
            ErrorAt(u"GuiMultipleChoiceDialog", __LINE__);
    }
    if (m_bRestartPending)
    {
        // Taken before the restart: an entry that continues at once while it runs would
        // otherwise see it still pending and restart again without end.
        m_bRestartPending = false;
        RestartDialog();
        return true;
    }
    // ShowCurrentEntry returns at once while this flag is set, so it has to be cleared first.
    m_bRowsWaitForText = false;
    ShowCurrentEntry();
    // Read after the call because the entry's OnShow or an executed child may have set either flag
    // meanwhile.
    return m_bRestartPending || m_bAutoExecuted;
}

void GuiMultipleChoiceDialog::SelectRow(GuiMultipleChoiceEntry* row)
{
    if (!m_bInitialised || !row || IsClosing())
        return;
    // Taken before m_pSelectedRow changes. Pressing row 2 twice gives OnSelect false, then true;
    // pressing row 1 in between makes the third press false again.
    const bool again = row == m_pSelectedRow;
    if (m_pSelectedRow && m_pSelectedRow != row)
    {
        m_pSelectedRow->DeselectRow();
        if (const std::shared_ptr<DialogEntry> previous = GetEntry(m_pSelectedRow->GetEntryId()))
            previous->m_bPlayed = false;
    }
    // Stored before OnSelect, so the entry already finds the new row through GetSelectedRow.
    m_pSelectedRow = row;
    if (const std::shared_ptr<DialogEntry> entry = GetEntry(row->GetEntryId()))
        entry->OnSelect(again);
}

void GuiMultipleChoiceDialog::ChooseRow(GuiMultipleChoiceEntry* row)
{
    if (!m_bInitialised || !row || IsClosing())
        return;
    // Unlike SelectRow, this also deselects when the chosen row is the selected one, so m_bPlayed
    // of its entry is false again before OnChoose.
    if (m_pSelectedRow)
    {
        m_pSelectedRow->DeselectRow();
        if (const std::shared_ptr<DialogEntry> previous = GetEntry(m_pSelectedRow->GetEntryId()))
            previous->m_bPlayed = false;
    }
    m_pSelectedRow = row;
    // Ends the talk animation of the player's avatar before OnChoose, which may start another one.
    StopTalkAnimation(-1, false);
    if (const std::shared_ptr<DialogEntry> entry = GetEntry(row->GetEntryId()))
        entry->OnChoose();
}

uint32 GuiMultipleChoiceDialog::ChooseThisOneRow()
{
    for (GuiMultipleChoiceEntry* row : m_Rows)
    {
        // Hidden rows may still carry the id of an earlier step, so they are passed over.
        if (!row->IsVisible())
            continue;
        const std::shared_ptr<DialogEntry> entry = GetEntry(row->GetEntryId());
        if (entry && IsThisOneChoice(*entry))
        {
            ChooseRow(row);
            // Leaves the loop at once: the choice may have refilled the rows, and going on could
            // confirm a second one.
            return 0;
        }
    }
    return static_cast<uint32>(m_Rows.size());
}

// --- talk animations -----------------------------------------------------------------------------

GameObjectPtr GuiMultipleChoiceDialog::TalkingObject(bool speakerTalks) const
{
    if (speakerTalks)
    {
        GameObjectPtr speaker;
        // The speaker is looked up by id each time; id 0 or an object that no longer exists gives
        // null.
        if (m_uSpeakerId != 0 && GameObjectManager::GetInstance())
            GameObjectManager::GetInstance()->GetObject(m_uSpeakerId, &speaker);
        return speaker;
    }
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar;
}

void GuiMultipleChoiceDialog::StartTalkAnimation(bool speakerTalks)
{
    // Remembered even when no animation can start, because OnSpeechFinished uses it to pick whose
    // animation to end.
    m_bSpeakerTalking = speakerTalks;
    const GameObjectPtr talker = TalkingObject(speakerTalks);
    if (!talker || !talker->HasVariable<AnimCode>(TARGETANIM))
        return;
    // A reference into the object's variable: assigning to target below changes the animation the
    // object is to play.
    AnimCode& target = talker->GetVariable<AnimCode>(TARGETANIM);
    const bool seated = AnimCodes::GetName(AnimCodes::GetBase(target)) == "sit";
    target = AnimCodeNamed(seated ? "stalk" : "talk");
}

void GuiMultipleChoiceDialog::StopTalkAnimation(int32 soundHandle, bool speakerTalks)
{
    // A late end of an older sound must not stop newer speech: with handle 7 ending while 9 is
    // current, nothing changes.
    if (soundHandle != -1 && static_cast<uint32>(soundHandle) != CurrentHudSpeech())
        return;
    const GameObjectPtr talker = TalkingObject(speakerTalks);
    if (!talker || !talker->HasVariable<AnimCode>(TARGETANIM))
        return;
    AnimCode& target = talker->GetVariable<AnimCode>(TARGETANIM);
    // The range test comes first so that GetKind is asked only about codes from 0 to kCount - 1.
    if (static_cast<int32>(target) >= 0 && static_cast<int32>(target) < AnimCodes::kCount &&
        AnimCodes::GetKind(target) == AnimCodes::kKindAttached)
    {
        // An attached actor takes its resting pose from the object it is attached to. If that
        // object cannot be found, the animation stays as it is.
        const GameObjectPtr interactor = InteractorOf(*talker);
        if (!interactor)
            return;
        target = interactor->HasVariable<uint32>(ANIMMOUNTED) ? AnimCode(interactor->GetVariable<uint32>(ANIMMOUNTED))
                                                              : AnimCodeNamed("standmounted");
        return;
    }
    target = AnimCodeNamed("stand");
}

void GuiMultipleChoiceDialog::OnSpeechFinished(uint32 soundHandle)
{
    if (m_bInitialised)
        StopTalkAnimation(static_cast<int32>(soundHandle), m_bSpeakerTalking);
}

// --- the window ------------------------------------------------------------------------------------

void GuiMultipleChoiceDialog::Close()
{
    DialogsHost* host = DialogsHost::Get();
    // During a meeting with a report pending the request is dropped, not queued. Hide itself has
    // no such check, so a direct call to it still closes the window.
    if (host->IsInMeeting() && host->IsReportPending())
        return;
    Hide();
}

void GuiMultipleChoiceDialog::ChooseSpeaker()
{
    GameObjectManager* objects = GameObjectManager::GetInstance();
    if (!objects)
        return;
    GameObjectPtr speaker;
    if (m_bMeetingDialog)
    {
        if (objects->FindObject(&speaker, kMeetingSpeakerFolder, kMeetingSpeakerName) && speaker)
            m_uSpeakerId = speaker->GetId();
        return;
    }
    // Outside a meeting the focused object speaks if it is an actor and no airplane. Otherwise
    // m_uSpeakerId keeps its value.
    const uint32 focus = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
    if (focus != 0 && objects->GetObject(focus, &speaker) && speaker && speaker->GetBoolVariable(ACTOR) &&
        !speaker->GetBoolVariable(AIRPLANE))
        m_uSpeakerId = speaker->GetId();
}

void GuiMultipleChoiceDialog::Show()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    m_bAutoExecuted = false;
    // What a dialog hidden while it waited left behind must not hold the next one.
    m_bRestartPending = false;
    m_bRowsWaitForText = false;
    m_bSpeakerTalking = true;
    m_pSelectedRow = nullptr;
    m_ShownLabels.clear();
    StopTalkAnimation(-1, false);
    // Must come before ChooseSpeaker: m_uSpeakerId still names the previous speaker, whose
    // animation is ended here.
    StopTalkAnimation(-1, true);
    // Read before ChooseSpeaker, which uses it to decide between the meeting room's speaker and
    // the focused object.
    m_bMeetingDialog = DialogsHost::Get()->IsInMeeting();
    ChooseSpeaker();
    ExecuteFirstEntry();
    if (!IsShown())
        return; // no entry 0
    ShowCurrentEntry();
    m_iPlayerNumber = 0;
    WString location;
    if (DialogsHost::Get()->GetLocationName(location) && location == u"cabineditor")
        DialogsHost::Get()->RevertCabinPartList();
}

void GuiMultipleChoiceDialog::CloseListsForLocation()
{
    DialogsHost* host = DialogsHost::Get();
    WString location;
    if (!host->GetLocationName(location))
        return;
    if (location == u"securitymanager" || location == u"sabotage")
    {
        if (host->IsAirplaneListBuilt())
        {
            // The list is released before it is closed, and only if it was built; the route list
            // below follows the same order.
            host->ReleaseAirplaneList();
            host->CloseAirplaneList();
        }
    }
    else if (location == u"adagency")
    {
        host->ReleaseRouteList();
        host->CloseRouteList();
    }
    else if (location == u"cabineditor")
        host->RevertCabinPartList();
}

void GuiMultipleChoiceDialog::Hide()
{
    CloseListsForLocation();
    // Dropped at the end: an entry that runs holds its own reference, and the quest on
    // close may open the next dialog into a fresh table.
    const auto dropped = std::move(m_Entries);
    // A moved-from map is valid but its content is unspecified, so the clear makes sure that it is
    // empty.
    m_Entries.clear();
    HideAllRows();
    m_pSelectedRow = nullptr;
    GuiAppContainer::Hide();
    DialogsHost::Get()->SetInMeeting(false);
    m_bMeetingDialog = false;
    StopTalkAnimation(-1, false);
    if (!m_sQuestOnClose.empty())
    {
        // Taken out and cleared before the quest is created, because that quest may open a dialog
        // which sets its own closing quest here.
        const WString quest = std::move(m_sQuestOnClose);
        m_sQuestOnClose.clear();
        USERMANAGER()->CreateQuestForActiveUser(DataFolderName(m_sQuestFolder), DataEntryName(quest));
    }
}

bool GuiMultipleChoiceDialog::BuildControls()
{
    m_pPositionMarker = FindHudControl<gui::Picture>(this, u"setposition_dialog");
    m_pAnchorMarker = FindHudControl<gui::Picture>(this, u"anchor_dialog");
    if (!m_pPositionMarker || !m_pAnchorMarker)
        return false;
    m_pPositionMarker->SetVisible(false);
    m_pAnchorMarker->SetVisible(false);
    if (!BuildRows())
        return false;
    // The pointer is kept so that the destructor can take the callback back. It is registered
    // last, so a layout that fails above never registers one.
    m_pSpeechCallback = NewCallback<SpeechCallback>(this, &GuiMultipleChoiceDialog::OnSpeechFinished);
    AUDIOSYSTEM()->SetSpeechEndedCallback(m_pSpeechCallback);
    return true;
}

bool GuiMultipleChoiceDialog::BuildRows()
{
    const WString firstName = WString(kRowTemplate) + u"0";
    // The first template carries the size of the whole row vector. With 1 column and 4 lines,
    // templates 0 to 3 are looked up.
    gui::Component* first = FindHudControl<gui::Picture>(this, firstName);
    int32 columns = 0;
    int32 lines = 0;
    if (!first || !first->GetVectorSize(columns, lines) || columns <= 0 || lines <= 0)
    {
        ErrorAt(u"GuiMultipleChoiceDialog", __LINE__)->Debug(u"Dialog layout without its row vector");
        return false;
    }
    const int32 count = columns * lines;
    STDvector<gui::Component*> templates;
    for (int32 i = 0; i < count; ++i)
    {
        gui::Component* found = Find(WString(kRowTemplate) + ToWString(i), gui::Picture::TYPE, false, false);
        if (found)
        {
            // Detached from the window because this method deletes the templates itself at the
            // end.
            RemoveChild(found);
            found->SetVisible(false);
        }
        // A missing template is stored as null to keep the indexes aligned; its row is still
        // created but gets no rectangle of its own.
        templates.push_back(found);
    }
    for (GuiMultipleChoiceEntry* row : m_Rows)
        delete row;
    m_Rows.clear();
    for (gui::Component* place : templates)
    {
        auto* row = new GuiMultipleChoiceEntry();
        row->LoadGuiLayer(false);
        row->SetParent(this, true, true, false, false);
        if (place)
            row->SetPixelRect(place->GetPixelX(), place->GetPixelY(), place->GetPixelWidth(),
                              place->GetPixelHeight(), true);
        row->UpdateRelRect(false);
        row->UpdateColors();
        row->m_bRelativePosRules = true;
        row->m_bRelativeSizeRules = false;
        row->SetVisible(false);
        m_Rows.push_back(row);
    }
    // Deleted only now because the loop above reads their rectangles; deleting a null slot does
    // nothing.
    for (gui::Component* place : templates)
        delete place;
    return true;
}
