/*
 * Turns queued messages into spoken lines with the quests that follow them. Execute walks the
 * queue, AddMessageLines sorts each message by its label, and the helpers add the lines in the
 * order they are to be spoken. The line list is shared by all messages of a run, so BeginLines
 * comes first and EndReport last. Each reported message also leaves its label in the dialog's
 * shown labels.
 */
#include "game/dialogs/DialogEntryEvents.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/MissionAccess.h"

namespace
{
void NoteShownLabel(const WString& label)
{
    GUIMULTIPLECHOICEDIALOG()->m_ShownLabels.push_back(ToNarrow(label));
}

// The avatar's name a sabotage message names, in the avatar creation's texts; a message
// saved with fewer parameters has empty ones.
WString AvatarNameText(const WStringList& parameters, std::size_t index)
{
    // Checked against the size, so a missing parameter gives an empty name instead of a read past
    // the end.
    if (index >= parameters.size())
        return WString();
    return LANGUAGE()->GetEntry(u"avatarname_" + parameters[index]).textual;
}
} // namespace

void DialogEntryEvents::Execute()
{
    RunOpening(false);
    BeginLines();
    const std::deque<MessageSystem::tMessage>& messages = MESSAGESYSTEM()->GetMessages();
    if (messages.empty())
    {
        // Nothing to tell: the rows are offered at once. A restart back here (the report's
        // lines end in one) would otherwise leave neither text nor rows, only the close.
        GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
        dialog->m_bRowsWaitForText = false;
        dialog->ShowCurrentEntry();
        return;
    }
    bool handled = false;
    for (const MessageSystem::tMessage& message : messages)
    {
        // Messages of other reporters are passed over and do not count as handled.
        if (message.m_sReporter != u"manager")
            continue;
        GameObjectPtr object;
        // The object may be gone by the time its message is told; its name is then empty, and the
        // flag lets the label's own case decide what to do.
        const bool exists = GameObjectManager::GetInstance()->GetObject(message.m_uObjectId, &object) && object;
        // The call stands on the right of |=, so it runs for every message even after one was
        // handled.
        handled |= AddMessageLines(message.m_sLabel, message.m_Parameters, exists ? object->GetName() : WString(),
                                   exists);
    }
    // A handled message need not have added lines, as with the bankruptcy of an airline that is
    // gone, so the list is checked before its last id is taken.
    if (handled && !GetLineIds().empty())
        if (const std::shared_ptr<DialogEntry> last = GUIMULTIPLECHOICEDIALOG()->GetEntry(GetLineIds().back()))
            last->m_bUnlocksClose = true;
    EndReport(handled);
}

bool DialogEntryEvents::AddMessageLines(const WString& label, const WStringList& parameters, const WString& name,
                                        bool objectExists)
{
    if (label == u"bankrupt" || label == u"bankruptnpc")
    {
        // A bankruptcy of an airline that is gone has nobody to speak of.
        if (!objectExists)
            return true;
        AddLine(u"airportmanager_bankrupt_" + name, u"reactionbankrupt_" + name, parameters);
        NoteShownLabel(label);
        // The line that ends the mission follows only "bankrupt"; "bankruptnpc" stops at the
        // reaction.
        if (label == u"bankrupt")
            AddLine(u"endmission", u"failmission", parameters);
        return true;
    }
    if (label == u"gamewon" || label == u"gamelost")
    {
        AddGameEndLines(label, parameters, name);
        return true;
    }
    if (label == u"sabotage")
    {
        AddSabotageLines(parameters, name);
        return true;
    }
    return false;
}

void DialogEntryEvents::AddGameEndLines(const WString& label, const WStringList& parameters, const WString& name)
{
    AddLine(u"airportmanager_outro_" + MissionAccess::s_sCurrentMission, u"reactiongamewon_" + name, parameters);
    // The order is loaded before it is read, since the test for the last mission depends on it.
    MissionAccess::LoadMissionOrder();
    const STDvector<WString>& order = MissionAccess::GetMissionOrder();
    // With the order A, B, C, winning C ends the campaign, while winning B ends only the mission.
    // An empty order has no last mission, and a lost game never counts as one.
    const bool lastOfCampaign =
        label == u"gamewon" && !order.empty() && order.back() == MissionAccess::s_sCurrentMission;
    if (label == u"gamewon" && !lastOfCampaign)
        AddLine(u"airportmanager_gamewon", u"endmission", parameters);
    else if (label == u"gamelost")
        AddLine(u"airportmanager_gamelost", u"failmission", parameters);
    NoteShownLabel(label);
    // These lines take the place of the ordinary winning line: first the outro of the named
    // object, without a quest, then the campaign's end.
    if (lastOfCampaign)
    {
        AddLine(name + u"_outro_01", WString());
        AddLine(u"airportmanager_gamewon", u"endcampaign", parameters);
    }
    // Comes after the last use of the current mission and of the order, which is held by
    // reference.
    MissionAccess::ClearAll();
}

void DialogEntryEvents::AddSabotageLines(const WStringList& parameters, const WString& name)
{
    AddLine(u"airportmanager_sabotage", u"reactionbad_" + name, parameters);
    LanguageImpl* language = LANGUAGE();
    // Set before the two names are looked up below, because AvatarNameText uses the current
    // folder.
    language->SetFolder(u"avatarcreate");
    WStringList translated = parameters;
    // Makes the first two places writable. One parameter thus becomes its translated name and an
    // empty second name; parameters from the third on are passed through unchanged.
    if (translated.size() < 2)
        translated.resize(2);
    translated[0] = AvatarNameText(parameters, 0);
    translated[1] = AvatarNameText(parameters, 1);
    AddLine(u"airportmanager_sabotagepayment", u"reactionbad_" + name, translated);
    NoteShownLabel(u"sabotage");
}
