// The chat on the sample layout: the session's lines, the controls it cannot do without,
// the opening only in client mode, the commands, the history's length, and a window talking
// through a scripted session service on loopback.
#include "FrontendFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/gui/EditText.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/StringConversion.h"
#include "game/actors/DirectActorController.h"
#include "game/frontend/GUIChat.h"
#include "game/frontend/GuiGlobals.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/ClientLocationManager.h"

namespace
{
using namespace frontendtest;

// The port and session name here equal the defaults that EachControlAndTheSettingsAreNeeded
// expects when the keys are missing. Changing them means changing the address strings checked
// there as well.
const char* const kGuichat = "chatserverip = 127.0.0.1\nchatserverport = 49001\nchatserversessionname = testchat\n";

// The raw bytes, UTF-16LE with the byte-order mark still in front. They come from the source tree
// and not from the temporary folder, so a test that overwrites the folder's copy can still start
// from the intact layout.
std::string SampleLayout()
{
    return testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/chat.txt");
}

// Sets up what the window needs before it can load and open: client mode, the chat layout and a
// guichat record. The working directory moves into the temporary folder because /help reads
// help.txt relative to it, so a test decides whether that file exists by writing it to m_folder or
// not.
class ChatWindowTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it creates m_folder, which the layout, the records and the
        // directory change below depend on.
        FrontendFixture::SetUp();
        m_app.m_uNetworkMode = BaseApplication::kClient;
        SampleTables({"chat"});
        UseData({{"guichat.ini", kGuichat}});
        // Saved before the move, so that TearDown can go back to it.
        m_cwd = std::filesystem::current_path();
        std::filesystem::current_path(m_folder);
    }
    void TearDown() override
    {
        // The directory goes back first, so the next test does not save a temporary folder as its
        // own starting point. The window accessors and singletons go before the base fixture,
        // which destroys the data and language objects.
        std::filesystem::current_path(m_cwd);
        ClearWindowAccessors();
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    // Loads the window without opening it. The pointer is usable even when the load fails, so
    // callers read m_bInitialised for the outcome. To build again on a changed layout or record, a
    // test calls Destroy() on the window first.
    GUIChat* Built()
    {
        GUIChat* window = GUICHAT();
        window->LoadGuiLayer(false);
        return window;
    }
    // Returns the window whether or not Open() succeeded; outside client mode it comes back
    // closed.
    GUIChat* Opened()
    {
        GUIChat* window = Built();
        window->Open();
        return window;
    }
    // Sends by calling OnSend directly, with no key or button event. The layout must have given
    // the window its input, which is why the damaged-layout sweep checks GetInput() before coming
    // here. W() widens char by char, so the text should be plain ASCII.
    void Type(GUIChat* window, const std::string& text)
    {
        window->GetInput()->SetText(W(text));
        window->OnSend();
    }
    // Reads the records anew through a fresh data object. Files written earlier stay in the folder
    // and are read again, so leaving a record out of entries does not remove it; the file has to
    // be deleted first.
    void ReloadData(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        DATA()->Destroy();
        UseData(entries);
    }
    static std::string History(GUIChat* window) { return guitest::Narrow(window->GetHistory()); }

    std::filesystem::path m_cwd;
};

// A layout without one row, as UTF-16LE rows of the sample.
std::string WithoutRow(const std::string& layout, const std::string& name)
{
    std::string out;
    std::string row;
    // Starts at 2 to skip the byte-order mark and moves by whole two-byte units. An odd byte at
    // the end is dropped.
    for (std::size_t i = 2; i + 1 < layout.size(); i += 2)
    {
        row += {layout[i], layout[i + 1]};
        if (layout[i] != '\n')
            continue;
        // The low bytes alone are enough to find an ASCII control name. The bars on both sides
        // make the match exact: "scroll_top" finds |scroll_top| but not a longer name that
        // contains it.
        std::string narrow;
        for (std::size_t j = 0; j < row.size(); j += 2)
            narrow += row[j];
        if (narrow.find("|" + name + "|") == std::string::npos)
            out += row;
        row.clear();
    }
    // The mark skipped at the start is put back. Whatever follows the last newline is still in row
    // and is kept without being checked.
    return std::string{'\xFF', '\xFE'} + out + row;
}
} // namespace

// Runs ChatSession without a window, so the lines are looked for in the captured records and not
// in a history.
TEST(ChatSessionLines, TheFiveEventsWriteTheirLines)
{
    apptest::RecordCapture records;
    ChatSession session;
    session.OnJoin(3);
    EXPECT_TRUE(records.Has("User with sessionId 3 joined"));
    session.OnNameChange(3, "pilot");
    EXPECT_TRUE(records.Has("3  changed name to pilot"));
    records.Texts().clear();
    // The rows share one session, so their order matters: id 3 has to keep the name pilot until
    // the last row removes it. Id 9 never joins, and its rows show what an unknown id gives, for
    // example "9: who" with no name after the number.
    const struct
    {
        const char* what;
        void (*event)(ChatSession&);
        const char* line;   // nullptr: nothing written
    } cases[] = {
        {"message", [](ChatSession& s) { s.OnMessage(3, "hi"); }, "3pilot: hi"},
        {"whisper", [](ChatSession& s) { s.OnWhisper(3, "psst"); }, "Whisper from 3pilot: psst"},
        {"rename to the same name", [](ChatSession& s) { s.OnNameChange(3, "pilot"); }, nullptr},
        {"rename of an unknown id", [](ChatSession& s) { s.OnNameChange(9, "ghost"); }, nullptr},
        {"message of an unknown id", [](ChatSession& s) { s.OnMessage(9, "who"); }, "9: who"},
        {"leave of an unknown id", [](ChatSession& s) { s.OnLeave(9); }, "9  left"},
        {"leave", [](ChatSession& s) { s.OnLeave(3); }, "3 pilot left"},
    };
    for (const auto& c : cases)
    {
        records.Texts().clear();
        c.event(session);
        if (c.line)
            EXPECT_TRUE(records.Has(c.line)) << c.what;
        else
            EXPECT_TRUE(records.Texts().empty()) << c.what;
    }
    // Empty also means that the rename, message and leave of id 9 added no user. A lookup of an
    // absent id gives an empty name.
    EXPECT_TRUE(session.GetUsers().empty());
    EXPECT_EQ(session.GetUserName(3), "");
}

TEST_F(ChatWindowTest, EachControlAndTheSettingsAreNeeded)
{
    GUIChat* window = Built();
    ASSERT_TRUE(window->m_bInitialised);
    EXPECT_EQ(window->GetSessionAddress(), "SESSION://UDP@127.0.0.1:49001/{SESSIONNAME=testchat}");
    // Without this the loop below would not start from a fresh window on the changed layout.
    window->Destroy();
    const std::string layout = SampleLayout();
    // One control is missing at a time, since every pass cuts its row from the intact sample and
    // not from the previous result. The record check ties the failure to that control.
    for (const char* control : {"send", "exit", "texthistory", "scroll_top", "scroll_bottom", "scroll_thumb",
                                "scroll_back", "textinput", "chatcaptiontext"})
    {
        WriteRaw("init/menu/chat.txt", WithoutRow(layout, control));
        IndexMenus();
        EXPECT_FALSE(Built()->m_bInitialised) << control;
        EXPECT_TRUE(records.Has(std::string("has no control ") + control));
        GUICHAT()->Destroy();
    }
    // The full layout is back before the settings are tested, so the next failed load can come
    // only from the missing record.
    SampleTables({"chat"});
    // Deleted by hand because ReloadData writes files but removes none; SetUp's guichat.ini would
    // otherwise be read again.
    std::filesystem::remove(m_folder + "/data/guichat.ini");
    ReloadData({});
    EXPECT_FALSE(Built()->m_bInitialised) << "without guichat";
    GUICHAT()->Destroy();
    // Missing keys take their defaults.
    ReloadData({{"guichat.ini", "chatserverip = chat.example\n"}});
    EXPECT_EQ(Built()->GetSessionAddress(), "SESSION://UDP@chat.example:49001/{SESSIONNAME=testchat}");
}

TEST_F(ChatWindowTest, OpensOnlyForAClientWithTheWelcome)
{
    m_app.m_uNetworkMode = BaseApplication::kNoNetwork;
    GUIChat* window = Opened();
    EXPECT_TRUE(records.Has("Only Clients can open the chat window"));
    EXPECT_FALSE(window->IsOpen() || window->IsOpening());
    m_app.m_uNetworkMode = BaseApplication::kClient;
    CLIENTCONNECTIONMANAGER()->m_sUserName = u"pilot";
    // The same window that was refused a moment ago opens once the mode is right, so a refusal
    // leaves nothing behind that blocks a later opening.
    window->Open();
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(History(window), "Welcome to the chat! Type /help for more available commands\n\n");
    EXPECT_EQ(window->GetOwnName(), "pilot");
    EXPECT_TRUE(window->GetInput()->IsActive()) << "the input takes the keyboard at each opening";
    window->Close();
    EXPECT_FALSE(window->IsOpen() || window->IsClosing()) << "closed at once";
}

TEST_F(ChatWindowTest, CommandsRunAndTheRestIsSaid)
{
    CLIENTCONNECTIONMANAGER()->m_locations = {{1, u"camp"}, {4, u"harbour"}};
    GUIChat* window = Opened();
    const std::string welcome = History(window);
    // The rows up to /nosuchanimation look like commands but match none, so they are said as
    // typed: "/help" must stand alone, and neither 0 nor x is a location's name or a number that
    // can be entered. The last three say nothing in the own name.
    const struct
    {
        const char* input;
        const char* shown;   // what the history gains
    } cases[] = {
        {"/", "TestClient: /\n"},
        {"x", "TestClient: x\n"},
        {"/help me", "TestClient: /help me\n"},
        {"/enterlocation 0", "TestClient: /enterlocation 0\n"},
        {"/enterlocation x", "TestClient: /enterlocation x\n"},
        {"/nosuchanimation", "TestClient: /nosuchanimation\n"},
        {"/help", ""},   // help.txt missing: nothing, and handled
        {"/showlocations", "Currently available Locations:\n[ID] - NAME\n[1] - camp\n[4] - harbour\n\n"},
        {"", ""},
    };
    // The own lines carry the name the list holds for the own id.
    window->OnJoin(-1);
    // The qualified call runs the base class's version, which sets the name without the "changed
    // name to" line the window would add to its history. No service has given an id here, so the
    // own id is still -1.
    window->ChatSession::OnNameChange(-1, "TestClient");
    for (const auto& c : cases)
    {
        const std::string before = History(window);
        Type(window, c.input);
        // Cutting off the earlier length leaves just what this input added. The field must be
        // empty afterwards in every case, whether the text was said, run or ignored.
        EXPECT_EQ(History(window).substr(before.size()), c.shown) << c.input;
        EXPECT_TRUE(window->GetInput()->GetText().empty());
    }
    // Written after the loop, because the /help row there depends on the file being absent. Its
    // text enters the history unchanged, with no speaker in front.
    testsupport::WriteFile(m_folder + "/help.txt", "/help - this list\n/showlocations - the locations\n");
    const std::string before = History(window);
    Type(window, "/help");
    EXPECT_EQ(History(window).substr(before.size()), "/help - this list\n/showlocations - the locations\n");
    // Entering by name, then by number when no location has that name.
    EXPECT_TRUE(window->ExecuteCommand(u"/enterlocation harbour"));
    // The name harbour is looked up in m_locations and gives its id 4. In the next call "7"
    // matches no name and is taken as a number, although no location with id 7 is listed.
    EXPECT_EQ(CLIENTCONNECTIONMANAGER()->m_uEnteringLocation, 4u);
    EXPECT_TRUE(window->ExecuteCommand(u"/enterlocation 7"));
    EXPECT_EQ(CLIENTCONNECTIONMANAGER()->m_uEnteringLocation, 7u);
}

TEST_F(ChatWindowTest, EventLinesAndTheHistoryKeepsItsLast500Lines)
{
    GUIChat* window = Opened();
    window->OnJoin(3);
    window->OnNameChange(3, "pilot");
    window->OnNameChange(3, "pilot");
    window->OnMessage(3, "hello");
    window->OnWhisper(3, "psst");
    window->OnLeave(3);
    const std::string welcome = "Welcome to the chat! Type /help for more available commands\n\n";
    // The join, the repeated rename and the whisper leave no line. The first rename starts with a
    // space because the old name, printed in front, is still empty.
    EXPECT_EQ(History(window), welcome + " changed name to: pilot\npilot: hello\npilot[3] left the Session\n\n");

    for (int i = 0; i < 501; ++i)
        window->AddText(("line " + std::to_string(i)).c_str());
    const std::string history = History(window);
    EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 500);
    EXPECT_EQ(history.substr(0, 7), "line 1\n");
    EXPECT_EQ(history.substr(history.size() - 9), "line 500\n");
}

TEST_F(ChatWindowTest, TheHistoryShowsEachLineOnItsOwnAndGrowsByItsLastLine)
{
    GUIChat* window = Opened();
    gui::Text* shown = window->GetHistoryText();
    // Each line of the history laid out alone by a text of the box's width and font, and the
    // breaks between them: what the box must show.
    gui::Text* alone = new gui::Text(window->GetHistoryContainer());
    alone->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
    alone->SetAlignment(shown->GetAlignment());
    alone->SetFontHandle(shown->GetFontHandle());
    // Builds the expected text the slow way: it splits the raw history at its newlines, wraps
    // every piece separately and joins the results. It works from the history and not from the
    // box, so an error in the box's step-by-step growth shows up as a difference.
    const auto expected = [&] {
        WString all;
        const WString& history = window->GetHistory();
        for (std::size_t start = 0, end; (end = history.find(u'\n', start)) != WString::npos; start = end + 1)
        {
            alone->SetText(history.substr(start, end - start), true);
            all += alone->GetText() + u'\n';
        }
        return all;
    };
    window->OnJoin(3);
    window->ChatSession::OnNameChange(3, "pilot");
    window->OnMessage(3, "hello");
    window->OnMessage(3, "tower, this is a rather long line that the box cannot hold on one line");
    // One call that holds two lines. The history is split at the inner newline, so the box must
    // treat them as separate lines too.
    window->AddText("two\nlines");
    EXPECT_EQ(guitest::Narrow(shown->GetText()), guitest::Narrow(expected()));
    EXPECT_NE(shown->GetText().find(u"\npilot: hello\npilot: tower,"), WString::npos) << "lines run together";

    // Past 500 lines, some of them wrapped, the oldest go; the text and its height are the
    // whole history's laid out at once.
    for (int i = 0; i < 520; ++i)
        window->AddText(("line " + std::to_string(i) + (i % 7 ? "" : " with words enough to need a second line"))
                            .c_str());
    EXPECT_EQ(guitest::Narrow(shown->GetText()), guitest::Narrow(expected()));
    // The text already contains its wrapped breaks, so it is set as laid out and measured in one
    // piece. The height the box has kept through additions and removals must equal this.
    alone->SetLaidOutText(shown->GetText());
    gui::GuiRect measured;
    alone->MeasureText(measured);
    EXPECT_EQ(shown->GetPixelHeight(), measured.bottom - measured.top);

    // One more line costs its own measuring, not the history's.
    const int32 before = renderer.measures;
    window->AddText("pilot: hello");
    // The history holds 500 lines at this point, so measuring each once would already exceed the
    // limit. The text is compared afterwards because expected() lays out the whole history itself
    // and would add to the count.
    EXPECT_LT(renderer.measures - before, 10);
    EXPECT_EQ(guitest::Narrow(shown->GetText()), guitest::Narrow(expected()));
}

TEST_F(ChatWindowTest, TalksThroughTheSessionService)
{
    // The scripted service: a loopback socket the window's settings point at.
    int service = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero, so the system picks a free one. getsockname then reads it back for
    // the settings, and the test does not depend on a fixed port being unused.
    ASSERT_EQ(bind(service, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    socklen_t size = sizeof(address);
    getsockname(service, reinterpret_cast<sockaddr*>(&address), &size);
    // A datagram that never comes makes receive() fail after one second; without the limit the
    // test would hang.
    timeval wait{1, 0};
    setsockopt(service, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    // Only the port is given, so the default host has to be the loopback address for the window to
    // reach this socket. The record must be in place before the window is built.
    ReloadData({{"guichat.ini", "chatserverport = " + std::to_string(ntohs(address.sin_port)) + "\n"}});
    CLIENTCONNECTIONMANAGER()->m_sUserName = u"pilot";
    GUIChat* window = Opened();
    sockaddr_in client{};
    // Also stores the sender's address in client, which send() replies to, so one receive must
    // succeed before the first send. A timeout and a datagram that cannot be decoded both give
    // false.
    const auto receive = [&](ChatDatagram* datagram) {
        uint8 buffer[600];
        socklen_t clientSize = sizeof(client);
        const ssize_t count = recvfrom(service, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&client), &clientSize);
        return count > 0 && datagram->Decode(buffer, static_cast<std::size_t>(count));
    };
    // Plays the service's side of one step: the short sleep gives the datagram time to arrive
    // before the window is pumped, so its effect can be checked as soon as this returns.
    const auto send = [&](uint8 kind, int32 id, const String& text) {
        ChatDatagram datagram{kind, id, text};
        const auto bytes = datagram.Encode();
        sendto(service, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&client), sizeof(client));
        usleep(2000);
        window->PumpSession(1000);
    };
    ChatDatagram got;
    ASSERT_TRUE(receive(&got));
    EXPECT_EQ(got.kind, ChatDatagram::kJoin);
    // The id in this reply becomes the window's own, and the leave sent at closing must carry the
    // same 5.
    send(ChatDatagram::kJoined, 5, "testchat");
    EXPECT_EQ(window->GetOwnSessionId(), 5);
    ASSERT_TRUE(receive(&got));
    EXPECT_EQ(got.kind, ChatDatagram::kName) << "the own name at the join";
    EXPECT_EQ(got.text, "pilot");

    send(ChatDatagram::kJoin, 2, "");
    ASSERT_TRUE(receive(&got));
    EXPECT_EQ(got.text, "pilot") << "each join is answered with the name";
    send(ChatDatagram::kName, 2, "tower");
    // The text is 308 characters long: "cleared", a control character and 300 x. The history shows
    // the control character as a space and keeps 255 characters, which is 8 plus 247 x.
    send(ChatDatagram::kMessage, 2, String("cleared\x01") + String(300, 'x'));
    Type(window, "hello");
    ASSERT_TRUE(receive(&got));
    EXPECT_EQ(got.kind, ChatDatagram::kMessage);
    EXPECT_EQ(got.text, "hello");
    send(ChatDatagram::kLeave, 2, "");
    const std::string history = History(window);
    EXPECT_NE(history.find("tower: cleared " + std::string(247, 'x') + "\n"), std::string::npos) << history;
    EXPECT_NE(history.find("pilot: hello\n"), std::string::npos);
    EXPECT_NE(history.find("tower[2] left the Session"), std::string::npos);

    window->Close();
    ASSERT_TRUE(receive(&got));
    EXPECT_EQ(got.kind, ChatDatagram::kLeave);
    EXPECT_EQ(got.sessionId, 5);
    close(service);
}

TEST_F(ChatWindowTest, DamagedLayoutsAndSettingsGiveAWindowThatWorksOrNone)
{
    // The calls after Built() run even when the load failed, since a window without its controls
    // must survive them too. The result is read before Destroy() and returned, so that the sweep
    // can count the copies that built.
    SweepSampleLayout("chat", 1660, [&] {
        GUIChat* window = Built();
        const bool built = window->m_bInitialised;
        window->Open();
        window->AddText("line");
        // A damaged layout may leave the window without an input, and Type() would then use a null
        // pointer. OnSend() is called directly in that case and has to cope with the missing
        // control.
        window->GetInput() ? Type(window, "hello") : window->OnSend();
        window->OnLeave(3);
        window->Close();
        window->Destroy();
        return built;
    });
    // Settings with a port that is no number, or a host that resolves nowhere: the window
    // opens, the join fails with a record, and nothing is sent.
    for (const char* settings : {"chatserverport = x\n", "chatserverip = no.such.host.invalid\n"})
    {
        ReloadData({{"guichat.ini", settings}});
        GUIChat* window = Opened();
        EXPECT_TRUE(window->IsOpen()) << settings;
        EXPECT_FALSE(window->GetLink().IsOpen()) << settings;
        EXPECT_TRUE(records.Has("Could not join the chat session")) << settings;
        Type(window, "hello");
        window->Close();
        window->Destroy();
        // Cleared so that the second setting has to produce its own failure record and cannot pass
        // on the first one's.
        records.Texts().clear();
    }
}

namespace
{
// The avatar walks (an actor: the animation is its target one); the other stands still.
GameObjectPtr AnimatedObject(bool avatar)
{
    // The id is set before the object is added to the manager, because the focus and the own
    // avatar refer to it by id. The two kinds keep their animation under different names, so a
    // test can tell which object a command reached.
    GameObjectPtr object(new GameObject(u"figure", u"test", false));
    object->SetId(GameObjectManager::GetInstance()->NextId());
    object->AddVariable<AnimCode>(avatar ? "targetanim" : "animation", AnimCode(0));
    object->AddVariable<bool>("actor", avatar);
    object->AddVariable<bool>("avatar", avatar);
    object->AddVariable<uint32>("walkanimation", 0u);
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}
} // namespace

// An animation name plays on the focused object, or on the own avatar when nothing is
// focused; the avatar's becomes the direct controller's animation, and a walking one its
// walk; an avatar id with no object behind it takes the command and does nothing.
TEST_F(ChatWindowTest, AnAnimationNamePlaysOnTheFocusedObjectOrTheOwnAvatar)
{
    // The tables must be filled before names and codes are looked up, both by the commands and by
    // the checks below.
    AnimCodes::InitializeTables();
    GUIChat* window = Opened();
    const GameObjectPtr avatar = AnimatedObject(true);
    const GameObjectPtr other = AnimatedObject(false);
    CLIENTLOCATIONMANAGER()->m_uOwnAvatarId = avatar->GetId();
    FOCUSSYSTEM()->SetFocusId(0);
    const std::string before = History(window);

    Type(window, "/cheer");
    const AnimCode cheer = AnimCodes::GetCode("cheer");
    EXPECT_EQ(avatar->GetVariable<AnimCode>(TARGETANIM), cheer);
    EXPECT_EQ(DirectActorController::Shared().selectedAnimation, cheer);
    // Cheer is not a walking animation, so the walk stays as it was.
    EXPECT_EQ(avatar->GetVariable<uint32>(WALKANIMATION), 0u);

    AnimCode walk = AnimCode(0);
    // Takes the first named code of kind 2, the walking kind, so the test is not tied to one
    // animation's name. Code 0 means none found, and the assertion after the loop stops the test
    // in that case.
    for (int32 code = 1; code < AnimCodes::kCount && walk == AnimCode(0); ++code)
        if (AnimCodes::GetKind(AnimCode(code)) == 2 && !AnimCodes::GetName(AnimCode(code)).empty())
            walk = AnimCode(code);
    ASSERT_NE(walk, AnimCode(0));
    EXPECT_TRUE(window->ExecuteCommand(u"/" + ToWide(AnimCodes::GetName(walk))));
    EXPECT_EQ(avatar->GetVariable<uint32>(WALKANIMATION), static_cast<uint32>(walk));

    // The focused object goes before the avatar: jump lands in its animation variable, and the
    // avatar keeps the walk set above.
    FOCUSSYSTEM()->SetFocusId(other->GetId());
    Type(window, "/jump");
    EXPECT_EQ(other->GetVariable<AnimCode>(ANIMATION), AnimCodes::GetCode("jump"));
    EXPECT_EQ(avatar->GetVariable<AnimCode>(TARGETANIM), walk);
    EXPECT_EQ(History(window), before) << "a played animation says nothing";

    FOCUSSYSTEM()->SetFocusId(0);
    // No object has this id. The command still counts as handled, and the object that had the
    // focus before keeps its jump.
    CLIENTLOCATIONMANAGER()->m_uOwnAvatarId = 999999;
    EXPECT_TRUE(window->ExecuteCommand(u"/applause"));
    EXPECT_EQ(other->GetVariable<AnimCode>(ANIMATION), AnimCodes::GetCode("jump"));

    // With graphics, a model without a sequence for the code plays nothing, and the line is
    // said as typed.
    CLIENTLOCATIONMANAGER()->m_uOwnAvatarId = avatar->GetId();
    // The call creates the graphic system, and from here on a command also depends on the object's
    // model. This part comes last because the same /cheer that played earlier is now refused and
    // said as a line.
    GRAPHICSYSTEM();
    window->OnJoin(-1);
    window->ChatSession::OnNameChange(-1, "TestClient");
    const std::string said = History(window);
    Type(window, "/cheer");
    EXPECT_EQ(History(window).substr(said.size()), "TestClient: /cheer\n");
    EXPECT_EQ(avatar->GetVariable<AnimCode>(TARGETANIM), walk);
    GRAPHICSYSTEM()->Destroy();
    // The manager is shared, so both figures are taken out before the test ends.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
}
