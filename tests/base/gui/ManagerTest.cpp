/*
 * Feeds input events to the GUI manager as a host would and checks which of them the GUI takes and
 * what its components hear. The manager registers its handlers with a fake host and Send walks
 * that list, so true means the GUI kept the event and false leaves it to the game. Events carry no
 * pointer position: it sits in the host, so a test moves the pointer before it presses or turns
 * the wheel. Modal containers, focus keys, drawing order and timer steps are checked on the same
 * manager.
 */
#include <functional>

#include "GuiTestSupport.h"

namespace managertest
{
namespace
{
using namespace guitest;
using gui::Component;
using gui::Container;
using Events = std::vector<std::string>;

class ManagerTest : public GuiFixture
{
protected:
    // As the event system serves one event: the handlers of its type in order, without a
    // modifier, until one takes it.
    bool Send(int32 type, int32 key = 0, int32 value = 0)
    {
        const EventData event = Event(type, key, value);
        // A handler with key 0 hears any key. The first handler to return true ends the walk, so
        // the order of registration matters.
        for (FakeHost::Handler& h : host.handlers)
            if (h.type == type && h.modifier == 0 && (h.key == 0 || h.key == key) && h.callback->Invoke(event))
                return true;
        return false;
    }
    bool Move(int32 x, int32 y)
    {
        host.mouseX = x;
        host.mouseY = y;
        return Send(evtMouseMove);
    }
    Container* Modal(int32 x, int32 y, int32 w, int32 h)
    {
        Container* modal = Window(x, y, w, h);
        modal->m_bModal = true;
        manager->PushModal(modal);
        return modal;
    }
};

TEST_F(ManagerTest, RegistersItsHandlersWithTheHost)
{
    std::vector<std::string> names;
    for (const FakeHost::Handler& h : host.handlers)
        names.push_back(h.name + (h.modifier ? "+" + std::to_string(h.modifier) : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"Manager::UpdateGui", "Manager::MouseMove", "Manager::MouseDoubleClickL",
                                               "Manager::MouseDoubleClickM", "Manager::MouseDoubleClickR",
                                               "Manager::MouseWheel", "Manager::MouseReleaseL", "Manager::KeyPressChar",
                                               "Manager::KeyPress", "Manager::KeyRepeat", "Manager::KeyRelease",
                                               "Manager::KeyPress+16", "Manager::KeyRelease+16",
                                               "Manager::KeyPress+17"}));
    // The left release is heard at every dispatch level; the rest from level 3.
    for (const FakeHost::Handler& h : host.handlers)
        EXPECT_EQ(h.level, h.name == "Manager::MouseReleaseL" ? 0 : 3) << h.name;
    EXPECT_EQ(host.handlers[0].interval, 1);
}

TEST_F(ManagerTest, HoverPressReleaseDeliverAtEachHandlersEnd)
{
    struct Check
    {
        Events* log;
        // Asks the manager at the moment the callback runs: a press already marked as taken shows
        // that delivery waited until the walk over the components was done.
        void Pressed() { log->push_back(GUIMANAGER()->IsLeftPressTaken() ? "pressed after walk" : "pressed early"); }
    };
    Container* window = Window(0, 0, 400, 300);
    Component* button = Child(window, 10, 10, 20, 20);
    events.WatchAll(button, "b");
    Check check{&events.entries};
    button->AddEventCallback(gui::evtPressed, NewCallback<MethodCallback<Check>>(&check, &Check::Pressed));

    // The component hears the hover, but the move itself is not taken, so the game still gets it.
    EXPECT_FALSE(Move(15, 15));
    EXPECT_EQ(events.Take(), (Events{"b enter", "b over"}));
    EXPECT_TRUE(manager->IsPointerOverGui());
    EXPECT_TRUE(Send(evtKeyPress, kInputMouseLeft));
    EXPECT_EQ(events.Take(), (Events{"b pressed", "pressed after walk"}));
    EXPECT_TRUE(Send(evtKeyRelease, kInputMouseLeft));
    EXPECT_EQ(events.Take(), (Events{"b released", "b over"}));
    EXPECT_FALSE(manager->IsLeftPressTaken());
    // A second release finds no press to end; only the hover is refreshed.
    EXPECT_FALSE(Send(evtKeyRelease, kInputMouseLeft));
    EXPECT_EQ(events.Take(), (Events{"b over"}));
}

TEST_F(ManagerTest, PressTakenByTheGuiHoldsMovesAndRepeatsUntilRelease)
{
    Child(Window(0, 0, 400, 300), 10, 10, 20, 20);
    Move(15, 15);
    EXPECT_FALSE(Send(evtKeyRepeat, kInputMouseLeft));
    Send(evtKeyPress, kInputMouseLeft);
    // The point 200, 200 is off the button, but the press has not ended, so the move is withheld
    // from the game; a similar move to 201, 201 passes once the button is released.
    EXPECT_TRUE(Move(200, 200));
    EXPECT_TRUE(Send(evtKeyRepeat, kInputMouseLeft));
    Send(evtKeyRelease, kInputMouseLeft);
    EXPECT_FALSE(Move(201, 201));
    EXPECT_FALSE(Send(evtKeyRepeat, kInputMouseLeft));
    // A press on no component is the game's.
    Move(700, 500);
    EXPECT_FALSE(Send(evtKeyPress, kInputMouseLeft));
}

TEST_F(ManagerTest, ModalContainerTakesEveryClick)
{
    Container* window = Window(0, 0, 400, 300);
    Component* button = Child(window, 10, 10, 20, 20);
    events.WatchAll(button, "b");
    Container* modal = Modal(300, 300, 100, 100);
    Component* ok = Child(modal, 310, 310, 20, 20);
    events.WatchAll(ok, "ok");
    // This point lies on the button and outside the modal, which begins at 300, 300. The press is
    // swallowed all the same, and no entry starting with "b " may appear, hover included.
    Move(15, 15);
    EXPECT_TRUE(Send(evtKeyPress, kInputMouseLeft));
    Send(evtKeyRelease, kInputMouseLeft);
    for (const std::string& e : events.Take())
        EXPECT_EQ(e.rfind("b ", 0), std::string::npos) << e;
    Move(315, 315);
    events.Take();
    EXPECT_TRUE(Send(evtKeyPress, kInputMouseLeft));
    EXPECT_EQ(events.Take(), (Events{"ok pressed"}));
    EXPECT_TRUE(Send(evtDoubleClick, kInputMouseRight));
}

TEST_F(ManagerTest, WheelIsTakenOverAnyComponent)
{
    Child(Window(0, 0, 400, 300), 10, 10, 20, 20);
    Move(15, 15);
    EXPECT_TRUE(Send(evtMouseWheel, 0, 120));
    Move(700, 500);
    EXPECT_FALSE(Send(evtMouseWheel, 0, 120));
}

TEST_F(ManagerTest, StandardCursorComesBackOnceAfterLeavingTheGui)
{
    Child(Window(0, 0, 400, 300), 10, 10, 20, 20);
    Move(15, 15);
    Move(16, 16);
    Move(700, 500); // the move that leaves
    // Cleared only after the move that leaves, so the list holds what the next three moves set:
    // exactly one cursor, not one per move.
    host.cursors.clear();
    Move(701, 500);
    Move(702, 500);
    Move(703, 500);
    EXPECT_EQ(host.cursors, (std::vector<int32>{gui::cursorStandard}));
}

TEST_F(ManagerTest, ArrowReleaseMovesTheFocusInsideAModal)
{
    Container* modal = Modal(100, 100, 200, 200);
    Component* left = Child(modal, 110, 110, 20, 20);
    Component* right = Child(modal, 150, 110, 20, 20);
    left->SetRightNeighbour(right, left);
    left->SetFocus();
    // The press only previews the neighbour; the focus itself changes on release, which also
    // clears the preview.
    EXPECT_TRUE(Send(evtKeyPress, 39));
    EXPECT_EQ(manager->GetFocusPreview(), right);
    EXPECT_EQ(manager->GetFocus(), left);
    EXPECT_TRUE(Send(evtKeyRelease, 39));
    EXPECT_EQ(manager->GetFocus(), right);
    EXPECT_EQ(manager->GetFocusPreview(), nullptr);
    EXPECT_EQ(manager->GetPendingFocus(), nullptr);
}

// A modal container that counts the key presses it is served and may change the list.
class Shuffler : public Container
{
public:
    Shuffler() : Container(nullptr, Container::TYPE) {}
    // The callback runs before the base class handles the key, so the modal list changes in the
    // middle of the manager's walk. It must not delete the shuffler it is called for, because the
    // base call still needs that object.
    bool OnKeyDown(int32 key, bool handled) override
    {
        if (IsVisible())
        {
            ++served;
            if (onKey)
                onKey(this);
        }
        return Container::OnKeyDown(key, handled);
    }
    int served = 0;
    std::function<void(Shuffler*)> onKey;
};

TEST_F(ManagerTest, KeyWalkServesEachModalOnceWhileTheListChanges)
{
    auto* a = new Shuffler;
    auto* b = new Shuffler;
    auto* c = new Shuffler;
    // Pushing puts a modal at the front, so adding c, b, a leaves the list as a, b, c.
    for (Shuffler* s : {c, b, a})
    {
        manager->AddChild(s, true, true);
        manager->PushModal(s);
    }
    // a, served first, opens d, comes to the front again and deletes b.
    auto* d = new Shuffler;
    // The list goes from a, b, c to d, a, b, c, then to a, d, b, c, and after the delete to a, d,
    // c. Hence the final size of 3: pushing a again moves it instead of entering it twice. As d
    // was opened during the walk, it is not served this key.
    a->onKey = [&](Shuffler*) {
        manager->AddChild(d, true, true);
        manager->PushModal(d);
        manager->PushModal(a);
        delete b;
        b = nullptr;
    };
    EXPECT_TRUE(Send(evtKeyPress, 65));
    EXPECT_EQ(a->served, 1);
    EXPECT_EQ(c->served, 1);
    EXPECT_EQ(d->served, 0);
    EXPECT_EQ(manager->GetModals().size(), 3u);
}

TEST_F(ManagerTest, OnlyTheTopModalRaisesWhileModalsAreOpen)
{
    Container* window = Window(0, 0, 10, 10);
    Container* other = Window(0, 0, 10, 10);
    window->Raise();
    EXPECT_EQ(manager->GetChildren().front(), window);
    Container* modal = Modal(0, 0, 10, 10);
    other->Raise();
    EXPECT_EQ(manager->GetChildren().front(), modal);
    window->Raise();
    EXPECT_EQ(manager->GetChildren().front(), modal);
    EXPECT_TRUE(modal->IsTopModal());
    EXPECT_FALSE(window->IsTopModal());
    manager->BringToFront(window);
    modal->Raise();
    EXPECT_EQ(manager->GetChildren().front(), modal);
}

TEST_F(ManagerTest, DrawsTreeBackToFrontThenModalsOnTop)
{
    new Probe(manager, "back", &drawLog);
    // Made between the two probes, yet drawn after both: an open modal is left out of its place in
    // the tree and drawn at the end.
    Container* modal = Modal(0, 0, 100, 100);
    new Probe(modal, "modal", &drawLog);
    new Probe(manager, "front", &drawLog);
    manager->Draw();
    EXPECT_EQ(drawLog, (Log{"BeginPass", "draw back", "draw front", "draw modal", "EndPass"}));
    EXPECT_TRUE(modal->IsVisible());
    drawLog.clear();
    // With input off nothing is drawn, not even an empty BeginPass and EndPass.
    manager->SetInputEnabled(false);
    manager->Draw();
    EXPECT_TRUE(drawLog.empty());
}

TEST_F(ManagerTest, TimerStepsVisibleContainersAndIsTakenWhileModal)
{
    struct Counter : gui::Controller
    {
        int* steps;
        explicit Counter(int* s) : steps(s) {}
        void Update() override { ++*steps; }
    };
    int shown = 0, hidden = 0;
    Container* window = Window(0, 0, 10, 10);
    Child(window, 0, 0, 5, 5)->AddController(new Counter(&shown));
    Container* closed = Window(0, 0, 10, 10);
    Child(closed, 0, 0, 5, 5)->AddController(new Counter(&hidden));
    closed->SetVisible(false);
    // Two ticks are sent, one without and one with a modal. The visible window steps on both, so
    // shown ends at 2, but only the tick during the modal is taken.
    EXPECT_FALSE(Send(evtTimer));
    Modal(0, 0, 10, 10);
    EXPECT_TRUE(Send(evtTimer));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 0);
}

TEST_F(ManagerTest, CharacterOfTheLeftButtonIsTakenWithoutDelivery)
{
    struct Typist : Component
    {
        explicit Typist(Container* parent) : Component(parent, 100) {}
        bool OnKeyChar(int32 character, bool) override
        {
            typed.push_back(character);
            return true;
        }
        std::vector<int32> typed;
    };
    auto* typist = new Typist(Window(0, 0, 10, 10));
    // Taken but dropped: 'x' arrives with the left button as its key, so only 'y' reaches the
    // typist.
    EXPECT_TRUE(Send(evtChar, kInputMouseLeft, 'x'));
    EXPECT_TRUE(Send(evtChar, 0, 'y'));
    EXPECT_EQ(typist->typed, (std::vector<int32>{'y'}));
    manager->SetInputEnabled(false);
    EXPECT_FALSE(Send(evtChar, 0, 'z'));
}
} // namespace
} // namespace managertest
