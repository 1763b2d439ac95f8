#include "GuiTestSupport.h"

namespace guieventstest
{
namespace
{
using namespace guitest;
using gui::Component;
using gui::Container;
using Events = std::vector<std::string>;

class GuiEventsTest : public GuiFixture
{
};

// A window's member callbacks as windows bind them.
struct Listener
{
    Events* log;
    Component* target = nullptr;
    std::string name;
    void First() { log->push_back(name + " first"); }
    void Second() { log->push_back(name + " second"); }
    void Sender(Component* sender) { log->push_back(name + (sender == target ? " sender" : " other")); }
    void RemoveClicks() { target->RemoveEventCallbacks(gui::evtClicked); }
    void DeleteTarget() { delete target; }
    void PostAgain() { GUIMANAGER()->PostEvent(target, gui::evtReleased); }
};

TEST_F(GuiEventsTest, CallbacksRunInOrderThenSenderCallbacks)
{
    Events log;
    Component* button = Child(Window(0, 0, 10, 10), 0, 0, 10, 10);
    Listener l{&log, button, "l"};
    button->AddEventCallback1Param(gui::evtClicked, NewCallback<MethodCallback1Param<Listener, void, Component*>>(&l, &Listener::Sender));
    button->AddEventCallback(gui::evtClicked, NewCallback<MethodCallback<Listener>>(&l, &Listener::First));
    button->AddEventCallback(gui::evtClicked, NewCallback<MethodCallback<Listener>>(&l, &Listener::Second));
    button->AddEventCallback(gui::evtPressed, NewCallback<MethodCallback<Listener>>(&l, &Listener::Second));
    button->AddEventCallback(gui::evtPressed, nullptr);
    EXPECT_EQ(button->GetCallbackCount(), 4);
    manager->PostEvent(button, gui::evtClicked);
    manager->DispatchEvents();
    EXPECT_EQ(log, (Events{"l first", "l second", "l sender"}));
    button->RemoveEventCallbacks(gui::evtClicked);
    EXPECT_EQ(button->GetCallbackCount(), 1);
}

TEST_F(GuiEventsTest, EventPostedByACallbackWaitsForTheNextDispatch)
{
    Events log;
    Component* button = Child(Window(0, 0, 10, 10), 0, 0, 10, 10);
    Listener l{&log, button, "l"};
    button->AddEventCallback(gui::evtClicked, NewCallback<MethodCallback<Listener>>(&l, &Listener::PostAgain));
    button->AddEventCallback(gui::evtReleased, NewCallback<MethodCallback<Listener>>(&l, &Listener::First));
    manager->PostEvent(button, gui::evtClicked);
    manager->DispatchEvents();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(manager->GetQueuedEventCount(), 1u);
    manager->DispatchEvents();
    EXPECT_EQ(log, (Events{"l first"}));
}

TEST_F(GuiEventsTest, EntryRemovedByAnEarlierCallbackIsSkipped)
{
    Events log;
    Component* button = Child(Window(0, 0, 10, 10), 0, 0, 10, 10);
    Listener l{&log, button, "l"};
    button->AddEventCallback(gui::evtClicked, NewCallback<MethodCallback<Listener>>(&l, &Listener::RemoveClicks));
    button->AddEventCallback(gui::evtClicked, NewCallback<MethodCallback<Listener>>(&l, &Listener::First));
    button->AddEventCallback1Param(gui::evtClicked, NewCallback<MethodCallback1Param<Listener, void, Component*>>(&l, &Listener::Sender));
    manager->PostEvent(button, gui::evtClicked);
    manager->DispatchEvents();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(button->GetCallbackCount(), 0);
}

TEST_F(GuiEventsTest, CallbackDeletingItsSenderEndsTheDelivery)
{
    Events log;
    Container* window = Window(0, 0, 10, 10);
    Component* button = Child(window, 0, 0, 10, 10);
    Listener l{&log, button, "l"};
    button->AddEventCallback(gui::evtClicked, NewCallback<MethodCallback<Listener>>(&l, &Listener::DeleteTarget));
    button->AddEventCallback(gui::evtClicked, NewCallback<MethodCallback<Listener>>(&l, &Listener::First));
    button->AddEventCallback1Param(gui::evtClicked, NewCallback<MethodCallback1Param<Listener, void, Component*>>(&l, &Listener::Sender));
    // Its later events in the same delivery are dropped too.
    manager->PostEvent(button, gui::evtClicked);
    manager->PostEvent(button, gui::evtClicked);
    manager->DispatchEvents();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(window->GetChildren().empty());
}

TEST_F(GuiEventsTest, DeletedComponentLeavesNoReferenceInTheManager)
{
    Events log;
    auto* window = new Container(nullptr, Container::TYPE);
    window->m_bModal = true;
    manager->AddChild(window, true, true);
    manager->PushModal(window);
    Component* button = Child(window, 0, 0, 10, 10);
    Component* other = Child(window, 0, 0, 10, 10);
    Listener l{&log, other, "other"};
    other->AddEventCallback(gui::evtPressed, NewCallback<MethodCallback<Listener>>(&l, &Listener::First));
    manager->SetFocus(button);
    manager->SetPendingFocus(button);
    manager->SetFocusPreview(button);
    manager->PostEvent(button, gui::evtPressed);
    manager->PostEvent(other, gui::evtPressed);
    manager->PostEvent(window, gui::evtOpen);
    delete button;
    EXPECT_EQ(manager->GetFocus(), nullptr);
    EXPECT_EQ(manager->GetPendingFocus(), nullptr);
    EXPECT_EQ(manager->GetFocusPreview(), nullptr);
    EXPECT_EQ(manager->GetQueuedEventCount(), 2u);
    delete window; // takes other with it
    EXPECT_FALSE(manager->IsModalOpen());
    EXPECT_EQ(manager->GetQueuedEventCount(), 0u);
    manager->DispatchEvents();
    EXPECT_TRUE(log.empty());
}
} // namespace
} // namespace guieventstest
