#pragma once
// The dialog engine's test ground: the head-up display's fixture (the GUI's fakes at
// 1024 x 768, layouts and texts in a temporary folder, speech over OpenAL's null output)
// with the sample layouts "dialog", "dialogentry" and "dialogtext", a recording host for
// what the dialogs ask of the game, the player's avatar and the meeting's manager with
// their animations, quest files for the quests the dialogs give, and probe entries that
// record their calls.
#include "../hud/HudFixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/QuestSystem/Quest.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "game/dialogs/DialogEntry.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/dialogs/GuiMultipleChoiceEntry.h"

namespace dialogtest
{
using hudtest::Sys;

// Every call the dialogs make upward, as "name argument", with the meeting's fields.
class RecordingDialogsHost : public DialogsHost
{
public:
    uint32 GetMeetingUpdateCount() override { return updateCount; }
    void SetMeetingUpdateCount(uint32 count) override { updateCount = count; }
    uint32 GetMeetingAdvanceLimit() override { return 525; }
    bool IsInMeeting() override { return inMeeting; }
    void SetInMeeting(bool value) override { inMeeting = value; }
    bool IsReportPending() override { return reportPending; }
    void SetReportPending(bool value) override { reportPending = value; }
    bool GetLocationName(WString& name) override
    {
        name = location;
        return !location.empty();
    }
    void SetStateAndLocation(const String& state, const WString& place) override
    {
        calls.push_back("state " + std::string(state.c_str()) + " " + std::string(ToNarrow(place).c_str()));
    }
    bool IsAirplaneListBuilt() override { return true; }
    void ReleaseAirplaneList() override { calls.push_back("airplanes release"); }
    void CloseAirplaneList() override { calls.push_back("airplanes close"); }
    void ReleaseRouteList() override { calls.push_back("routes release"); }
    void CloseRouteList() override { calls.push_back("routes close"); }
    void RevertCabinPartList() override { calls.push_back("cabin revert"); }

    std::vector<std::string> calls;
    uint32 updateCount = 7;
    bool inMeeting = false;
    bool reportPending = false;
    WString location;
};

// An entry that records what the dialog asks of it; its Execute runs the common opening
// and ending with its own already-shown flag, as the text entries do.
class ProbeEntry : public DialogEntry
{
public:
    void Initialize() override { Note("initialize"); }
    void Execute() override
    {
        Note("execute");
        if (onExecute)
            onExecute();
        RunOpening();
        RunEnding(&shown);
    }
    void OnShow() override { Note("show"); }
    void Reset() override
    {
        Note("reset");
        shown = false;
        if (onReset)
            onReset();
    }
    void OnContinue() override { Note("continue"); }
    void OnSelect(bool again) override
    {
        Note(again ? "select again" : "select");
        DialogEntry::OnSelect(again);
    }
    void Note(const std::string& call) { Log().push_back(std::to_string(GetId()) + " " + call); }
    // The calls of every probe in order.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }

    bool shown = false;
    std::function<void()> onExecute;
    std::function<void()> onReset;
};

// An entry of class T with an id, a text label, a button label and children.
template <class T = ProbeEntry>
std::shared_ptr<T> Entry(uint32 id, const char16_t* text, const char16_t* button, STDvector<uint32> children = {})
{
    auto entry = std::make_shared<T>();
    entry->SetId(id);
    entry->SetText(text);
    entry->SetButtonText(button);
    entry->SetChildren(children);
    return entry;
}

class DialogFixture : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        DialogsHost::Install(&dialogs);
        AnimCodes::InitializeTables();
        ProbeEntry::Log().clear();
        for (const char* layout : {"dialog", "dialogentry", "dialogtext"})
            SampleLayout(layout);
        Language(kLabels);
        GameObjectManager* objects = GameObjectManager::GetInstance();
        avatar = AddActor(u"anne", u"user", "stand");
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<int32>("playernumber", 0);
        avatar->AddVariable<STDvector<uint32>>("questidlist", STDvector<uint32>{});
        manager = AddActor(u"airportmanager_european", u"staff\\meetingroom", "sit");
        (void)objects;
        std::filesystem::create_directories(m_folder + "/quests/quest/dialog");
        for (const char* quest : {"managerstop", "farewell", "welcome"})
            testsupport::WriteFile(m_folder + "/quests/quest/dialog/" + quest + ".qst",
                                   "<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
        QUESTSYSTEM()->Initialize(Sys(m_folder + "/quests"));
        dialog = GUIMULTIPLECHOICEDIALOG();
        text = GUIDIALOGTEXT();
        dialog->LoadGuiLayer(true);
        text->LoadGuiLayer(true);
    }
    void TearDown() override
    {
        DialogsHost::Remove(&dialogs);
        AnimCodes::Release();
        HudFixture::TearDown();
    }
    // A sample layout of the data set, as the game loads it.
    void SampleLayout(const std::string& name)
    {
        const std::string bytes =
            testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + name + ".txt");
        std::string narrow;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            narrow += bytes[i];
        Table(name, narrow);
    }
    GameObjectPtr AddActor(const char16_t* name, const char16_t* folder, const char* animation)
    {
        GameObjectManager* objects = GameObjectManager::GetInstance();
        GameObjectPtr actor(GameObject::New(name, folder, false));
        actor->AddVariable<bool>("actor", true);
        actor->AddVariable<AnimCode>("targetanim", AnimCodes::GetCode(animation));
        actor->SetId(objects->NextId());
        objects->AddObject(actor);
        return actor;
    }
    std::string Animation(const GameObjectPtr& actor) const
    {
        return AnimCodes::GetName(actor->GetVariable<AnimCode>(TARGETANIM)).c_str();
    }
    // The names of the quests the avatar was given, in order.
    std::vector<std::string> Quests() const
    {
        std::vector<std::string> names;
        for (const uint32 id : avatar->GetVariable<STDvector<uint32>>(QUESTIDLIST))
            if (const QuestPtr quest = QUESTSYSTEM()->GetQuest(id))
                names.push_back(ToNarrow(quest->m_sName).c_str());
        return names;
    }
    // The dialog opens as a quest opens it, in the folder "dialog".
    void Open(const DialogEntryList& entries, const WString& questOnClose = WString())
    {
        dialog->OpenForQuest(u"dialog", entries, questOnClose, false);
    }
    // The texts of the visible rows, in order.
    std::vector<std::string> VisibleRows() const
    {
        std::vector<std::string> texts;
        for (const GuiMultipleChoiceEntry* row : dialog->GetRows())
            if (row->IsVisible())
                texts.push_back(ToNarrow(row->GetRowText()).c_str());
        return texts;
    }
    std::string Shown() const { return ToNarrow(text->GetShownText()).c_str(); }
    bool TextUp() const { return text->IsOpen() || text->IsOpening(); }

    static constexpr const char* kLabels = "dialog\thello\tGood morning.\t\tspeech\\manager\\hello\n"
                                           "dialog\tnews\tThe news.\t\tspeech\\manager\\news\n"
                                           "dialog\tquiet\tSilence.\t\t\n"
                                           "dialog\task\tWhat happened?\t\tspeech\\player\\ask\n"
                                           "dialog\tbye\tGoodbye.\t\tspeech\\player\\bye\n"
                                           "dialog\tmore\tTell me more.\t\t\n"
                                           "dialog\tvalues\t<value> flights, <value> lost, <value>.\t\t\n"
                                           "other\task\tAnother question.\t\t\n";

    RecordingDialogsHost dialogs;
    GameObjectPtr avatar;
    GameObjectPtr manager;
    GuiMultipleChoiceDialog* dialog = nullptr;
    GuiDialogText* text = nullptr;
};
} // namespace dialogtest
