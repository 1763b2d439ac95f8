/*
 * Runs the multiple-choice and text windows over a host that answers from plain fields and writes
 * the commands it gets into one list of strings. SetUp installs that host, writes the layouts and
 * fetches both windows, but builds no window: a test must call Texts or PluralTexts first, which
 * load the language and then the layers. After that a test sets host fields or registers objects,
 * opens entries, confirms a row and reads back rows, label, box or quests. Quests are read out of
 * the captured records, so both text loaders empty those last and the readers start from nothing.
 */
#pragma once
// The entries' test ground: the head-up display's fixture (the GUI's fakes, a temporary
// folder of layouts and texts, records captured) with small layouts of the three dialog
// windows (eight rows), a recording dialogs host, airlines as avatars, and what a test reads
// back: the visible rows, the shown label, the quests asked for.
#include "../hud/HudFixture.h"

#include <map>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Text.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/dialogs/GuiMultipleChoiceEntry.h"
#include "game/economy/Balance.h"
#include "game/events/MessageSystem.h"
#include "game/users/UserManager.h"

namespace entrytest
{
using frontendtest::W;

// What the windows ask of the game, as "name argument"; the meeting's fields as set.
class RecordingEntryHost : public DialogsHost
{
public:
    // The count is a bare field, so a test can put in a value such as 300 and see whether an
    // execution set it back to 0.
    uint32 GetMeetingUpdateCount() override { return updateCount; }
    void SetMeetingUpdateCount(uint32 count) override { updateCount = count; }
    uint32 GetMeetingAdvanceLimit() override { return 100; }
    bool IsInMeeting() override { return inMeeting; }
    void SetInMeeting(bool on) override { inMeeting = on; }
    bool IsReportPending() override { return reportPending; }
    void SetReportPending(bool on) override { reportPending = on; }
    // Only the state is recorded. The location is dropped, so a test cannot tell two calls with
    // the same state apart.
    void SetStateAndLocation(const String& state, const WString&) override
    {
        calls.push_back("state " + std::string(state.c_str()));
    }
    bool IsAirplaneListBuilt() override { return airplaneList; }
    uint32 GetAirplaneListRowCount() override { return airplaneRows; }
    uint32 GetAirplaneListSelection() override { return airplaneSelection; }
    void ReleaseAirplaneList() override { calls.push_back("release airplanes"); }
    void CloseAirplaneList() override { calls.push_back("close airplanes"); }
    bool IsRouteListBuilt() override { return routeList; }
    uint32 GetRouteListRowCount() override { return routeRows; }
    // Both names are written even when the answer is false. Only an empty start means that nothing
    // is selected; an empty target beside a set start still returns true.
    bool GetRouteListSelection(String& start, String& target) override
    {
        start = routeStart;
        target = routeTarget;
        return !start.empty();
    }
    void ReleaseRouteList() override { calls.push_back("release routes"); }
    void CloseRouteList() override { calls.push_back("close routes"); }
    void BuyShownAirplane() override { calls.push_back("buy shown airplane"); }
    uint32 GetCabinObjectId() override { return cabinId; }
    // The id is stored and the call recorded even when the same cabin is already shown; keepIfSame
    // only adds a word to the record. Id 7 with the flag set gives "show cabin 7 kept".
    void SetCabinObject(uint32 id, bool keepIfSame) override
    {
        calls.push_back("show cabin " + std::to_string(id) + (keepIfSame ? " kept" : ""));
        cabinId = id;
    }
    // The cabins by airplane id.
    bool GetAirplaneOfCabinObject(const GameObjectPtr& object, GameObjectPtr& out) override
    {
        // A null object is treated like an unknown one: both end at cabins.end(), return false and
        // leave out untouched.
        const auto found = object ? cabins.find(object->GetId()) : cabins.end();
        if (found == cabins.end())
            return false;
        out = found->second;
        return true;
    }
    bool IsCabinPartListOpen() override { return cabinListOpen; }
    void OpenCabinPartList() override
    {
        // Opening also sets the flag, so the next IsCabinPartListOpen answers true. Reverting
        // records its call but leaves the flag set; a test that needs the list closed again clears
        // cabinListOpen itself.
        calls.push_back("open cabin parts");
        cabinListOpen = true;
    }
    int64 GetCabinChangeCost(const GameObjectPtr& cabin) override
    {
        // The question is recorded as well as answered, with id 0 for a null cabin. The answer is
        // the same cabinCost whichever cabin is asked about.
        calls.push_back("cost of " + std::to_string(cabin ? cabin->GetId() : 0));
        return cabinCost;
    }
    void BuyCabinChanges() override { calls.push_back("buy cabin"); }
    void RevertCabinPartList() override { calls.push_back("revert cabin"); }
    // Kept as a field and not recorded, so a test can read the last value but not when it was set
    // relative to the calls.
    void SetCabinRevertOnHide(bool revert) override { revertOnHide = revert; }
    bool IsTextureListOpen() override { return textureListOpen; }
    void OpenTextureList() override
    {
        calls.push_back("open textures");
        textureListOpen = true;
    }
    void RefreshTextureList() override { calls.push_back("refresh textures"); }

    // Commands in the order they arrived. The getters leave no trace here, except
    // GetCabinChangeCost, and neither do the setters that only store a flag or a count.
    std::vector<std::string> calls;
    uint32 updateCount = 0;
    bool inMeeting = false;
    bool reportPending = false;
    bool airplaneList = false;
    uint32 airplaneRows = 0;
    uint32 airplaneSelection = 0;
    bool routeList = false;
    uint32 routeRows = 0;
    String routeStart;
    String routeTarget;
    uint32 cabinId = 0;
    // The key is the id of the cabin object that is asked about, the value the airplane handed out
    // for it.
    std::map<uint32, GameObjectPtr> cabins;
    bool cabinListOpen = false;
    int64 cabinCost = 0;
    // Starts true, so that a window writing false can be seen.
    bool revertOnHide = true;
    bool textureListOpen = false;
};

class DialogEntryFixture : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        DialogsHost::Install(&dialogs);
        // The vector line makes one column of eight rows, 35 pixels apart: the first lies at y
        // 120, the last at 120 + 7 * 35 = 365. As a row is 30 high, 5 pixels stay free between two
        // of them.
        Table("dialog", "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|Parent|UVPosX|UVPosY|UVSizeX|"
                        "UVSizeY|VecNumX|VecNumY|VecPixelOffsetX|VecPixelOffsetY\n"
                        "Picture|setposition_dialog||600|100|10|10||||||||||\n"
                        "Picture|anchor_dialog||600|100|10|10||||||||||\n"
                        "Picture_Vector|dialogentry||600|120|400|30||||||1|8|0|35\n");
        Layout("dialogentry", "Picture|dialogentry||0|0|400|30\n"
                              "Picture|selectedentry||0|0|400|30\n"
                              "Text|dialogtext||5|5|300|20\n"
                              "Button|continue||320|5|70|20\n");
        Layout("dialogtext", "Picture|dialogtextback||100|500|500|200\n"
                             "Button|close||570|505|20|20\n"
                             "Button|buy||110|670|60|20\n"
                             "Button|sell||180|670|60|20\n"
                             "Button|continue||500|670|80|20\n"
                             "Button|speaker||110|505|20|20\n"
                             "Button|skip||250|670|60|20\n"
                             "ScrollableContainer|content||110|530|450|130\n"
                             "Picture|scroll_top||570|530|20|20\n"
                             "Picture|scroll_bottom||570|640|20|20\n"
                             "Picture|scroll_back||570|550|20|90\n"
                             "Picture|scroll_thumb||570|550|20|20\n");
        UseData({{"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"}});
        Table("messagebox", std::string("Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                                        "Picture||messageboxback||0|0|400|200\n") +
                                guitest::kMessageBoxRows);
        // Both pointers are null until here and are only borrowed: the fixture never deletes the
        // windows.
        dialog = GUIMULTIPLECHOICEDIALOG();
        text = GUIDIALOGTEXT();
        // The game's lists of airplanes and staff.
        GameObjectManager::GetInstance()->AddIndexKey(AIRPLANE);
        GameObjectManager::GetInstance()->AddIndexKey(STAFF);
    }
    void TearDown() override
    {
        // The host is a member of this fixture, so it has to be taken out before the fixture is
        // destroyed; otherwise the installed pointer would outlive it. The base is torn down last,
        // the reverse of SetUp.
        DialogsHost::Remove(&dialogs);
        // Messages still queued are dropped so that none is carried into the next test.
        if (MessageSystem::Exists())
            MESSAGESYSTEM()->ClearMessages();
        HudFixture::TearDown();
    }

    // The texts of the test, in the folder "dialog" unless a row names another; then the
    // windows are built.
    void Texts(const std::string& rows)
    {
        Language(rows);
        // An ASSERT in a helper leaves only the helper. If a layer fails to load, the test is
        // marked failed but its body still goes on after Texts.
        ASSERT_TRUE(dialog->LoadGuiLayer(false));
        ASSERT_TRUE(text->LoadGuiLayer(false));
        ForgetQuests();
    }
    // The same with the rows "folder\tlabel\ttextual\ttextualplural\thint\taudio".
    void PluralTexts(const std::string& rows)
    {
        // The file is written as UTF-16, little endian, and begins with that encoding's byte order
        // mark.
        std::string bytes{'\xFF', '\xFE'};
        // Each char becomes its own byte followed by a zero byte, which is right for ASCII only;
        // other letters in rows would come out wrong. The column line is put in front here, so
        // callers pass data rows alone, each with five tabs even where columns are empty.
        for (char c : "folder\tlabel\ttextual\ttextualplural\thint\taudio\n" + rows)
            bytes += {c, '\0'};
        WriteRaw("text/en.txt", bytes);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {frontendtest::Sys(m_folder + "/text")}, false));
        ASSERT_TRUE(dialog->LoadGuiLayer(false));
        ASSERT_TRUE(text->LoadGuiLayer(false));
        ForgetQuests();
    }
    // The report's limits of the sample's balance.
    static void SampleLimits()
    {
        // A reference, so the writes go straight into the settings that the game code reads
        // through BALANCE(). Limits not named here keep their values.
        Balance::Settings& limits = BALANCE()->m_Settings;
        limits.lowerlimitimage = 0.3f;
        limits.upperlimitimage = 0.8f;
        limits.lowerlimitmaintenance = 0.4f;
        limits.upperlimitmaintenance = 0.9f;
        limits.lowerlimitemployeequality = 0.3f;
        limits.upperlimitemployeequality = 0.8f;
    }
    // The entries open as a quest's dialog of the folder "dialog".
    void Open(const DialogEntryList& entries) { dialog->OpenForQuest(u"dialog", entries, WString(), false); }

    // An airline: the avatar of the player, named after its preset.
    GameObjectPtr Airline(const char16_t* name, int32 player, float image = 0.5f, bool bankrupt = false)
    {
        GameObjectPtr avatar(GameObject::New(name, u"user", false));
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<int32>("playernumber", player);
        avatar->AddVariable<bool>("bankrupt", bankrupt);
        // The image is a list, here of one value. The default 0.5 lies between the 0.3 and 0.8 of
        // SampleLimits, so a test that wants a limit crossed has to pass its own value.
        avatar->AddVariable<STDvector<float>>("image", {image});
        avatar->AddVariable<WString>("objectname", WString(name) + u" Air");
        return Register(avatar);
    }
    GameObjectPtr Register(GameObjectPtr object)
    {
        // The id is taken from the manager and set before the object is added, so the object is
        // never listed without its own id. The same pointer is returned, so that helpers can
        // build, register and hand out in one line.
        GameObjectManager* objects = GameObjectManager::GetInstance();
        object->SetId(objects->NextId());
        objects->AddObject(object);
        return object;
    }

    // The texts of the visible rows, top down.
    std::vector<std::string> Rows() const
    {
        // Hidden rows are left out, so a position in this list need not be the index that Row
        // takes.
        std::vector<std::string> rows;
        for (GuiMultipleChoiceEntry* row : dialog->GetRows())
            if (row->IsVisible())
            {
                // As the row shows it, without the breaks of its wrapped lines.
                std::string shown = guitest::Narrow(row->GetRowText());
                // Nothing is put in place of a removed break: "a\nb" is read back as "ab".
                std::erase(shown, '\n');
                rows.push_back(shown);
            }
        return rows;
    }
    // Counts hidden rows too, and at() throws when the dialog has no such row.
    GuiMultipleChoiceEntry* Row(std::size_t i) const { return dialog->GetRows().at(i); }
    // The label the text window shows; empty while it is closed.
    std::string Label() const { return text->IsOpen() ? guitest::Narrow(text->GetLabel()) : std::string(); }
    // Unlike Label, this does not ask whether the window is open, so it may return a text while
    // the window is closed.
    std::string Shown() const { return guitest::Narrow(text->GetShownText()); }
    // The quests the dialog asked for, in order (the test has no quest files: each is refused
    // by name).
    std::vector<std::string> Quests() const
    {
        std::vector<std::string> quests;
        const std::string mark = "CreateQuestForActiveUser ";
        for (const std::string& record : apptest::RecordCapture::Texts())
        {
            const std::size_t at = record.find(mark);
            const std::size_t end = record.find(": quest not loaded");
            // A record counts only when it holds both the mark and the refusal; other captured
            // records are passed over.
            if (at == std::string::npos || end == std::string::npos)
                continue;
            const std::string asked = record.substr(at + mark.size(), end - at - mark.size());
            // What lies between the mark and the refusal starts with a word that is not the quest,
            // and it is cut off: "x welcome" gives "welcome". Without a blank, find returns npos,
            // npos + 1 wraps to 0 and the whole text is kept.
            quests.push_back(asked.substr(asked.find(' ') + 1));
        }
        return quests;
    }
    // Empties the whole capture, not only the quest records, so a later RecordCapture::Has no
    // longer finds anything noted before this call.
    void ForgetQuests() { apptest::RecordCapture::Texts().clear(); }
    // The caption and text of the box that does not wait, when it shows.
    std::string Box() const
    {
        const gui::MessageBoxW* box = GUIMANAGER()->GetModelessBox();
        // A box that is still moving in counts as shown, because tests read it directly after
        // confirming a row, without letting time pass.
        if (!box || !(box->IsOpen() || box->IsOpening()))
            return std::string();
        return guitest::Narrow(box->GetCaptionText()->GetText()) + ": " + guitest::Narrow(box->GetBodyText()->GetText());
    }

    RecordingEntryHost dialogs;
    GuiMultipleChoiceDialog* dialog = nullptr;
    GuiDialogText* text = nullptr;
};
} // namespace entrytest
