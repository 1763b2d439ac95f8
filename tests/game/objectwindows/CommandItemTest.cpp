// Command items on the GUI's fakes: an item of a test window taking its control onto its slot,
// updating against targets, two items on one control, the click running the command and the
// window's refresh, the target falling back to the focused object, and the animated slide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "game/objectwindows/GuiCommandItem.h"
#include "game/objectwindows/GuiCommandItemParent.h"

namespace
{
using namespace hudtest;

// One list serves the whole process, since the static outlives each test. The fixture therefore
// clears it in SetUp before an item can add to it.
std::vector<std::string>& Ran()
{
    static std::vector<std::string> ran;
    return ran;
}

// Offered for objects with "offered", executable unless "locked"; a click records its name
// and the target's id.
class TestItem : public GuiCommandItem
{
public:
    // Only the presence of the variable counts, not its value, and a null target is refused here
    // before anything is read from it.
    bool IsApplicable(GameObjectPtr target) override { return target && target->HasVariable<bool>("offered"); }
    // Dereferences the target untested, so it may be asked only about a target that IsApplicable
    // has accepted. The null target in the update test depends on that order.
    bool IsExecutable(GameObjectPtr target) override { return !target->HasVariable<bool>("locked"); }
    // Tests the offer again because a click can reach an item whose target has changed or gone
    // since its last update. The call is virtual, so OtherItem applies its own rule here, and
    // "locked" is not looked at.
    void Execute() override
    {
        GameObjectPtr target;
        GetTarget(target);
        if (target && IsApplicable(target))
            Ran().push_back(guitest::Narrow(GetControl()->GetName()) + " " + std::to_string(target->GetId()));
    }
};

// Offered for everything that lives.
class OtherItem : public TestItem
{
public:
    bool IsApplicable(GameObjectPtr target) override { return bool(target); }
};

// Plays both roles an item needs, the parent that supplies the target and the container that holds
// the controls. That is why AddCommandItem gets the same pointer twice.
class TestCommandWindow : public GuiCommandItemParent, public gui::Container
{
public:
    TestCommandWindow() : gui::Container(nullptr, gui::Container::TYPE) {}
    // Counts the refresh without updating any item, so a test can tell how often a click asked for
    // one while the items keep their state.
    bool UpdateItems() override
    {
        ++updates;
        return false;
    }
    // The result is cleared first, so an id of 0, or one the manager does not hold, leaves the
    // caller with a null object and not with what it passed in.
    void GetTargetObject(GameObjectPtr& out) override
    {
        out = GameObjectPtr();
        if (target)
            GameObjectManager::GetInstance()->GetObject(target, &out);
    }

    uint32 target = 0;
    int32 updates = 0;
    STDvector<GuiCommandItem*> items;
};

class CommandItemTest : public HudFixture
{
protected:
    // The slot and the two controls differ on purpose: the controls start hidden, 10 by 10 at the
    // origin, so a visible control of 40 by 40 at 120, 300 can only come from taking the slot.
    void SetUp() override
    {
        HudFixture::SetUp();
        Ran().clear();
        window = new TestCommandWindow();
        window->SetPixelRect(100, 100, 400, 300, true);
        manager->AddChild(window, true, false);
        slot = new gui::Button(window, gui::Button::TYPE);
        slot->SetName(u"button1");
        slot->SetPixelRect(120, 300, 40, 40, true);
        for (const char16_t* name : {u"open", u"clean"})
        {
            auto* control = new gui::Button(window, gui::Button::TYPE);
            control->SetName(name);
            control->SetPixelRect(0, 0, 10, 10, true);
            control->SetVisible(false);
        }
    }
    // The window is taken out of the manager before it is deleted, and both happen while the base
    // fixture still stands, so the manager never keeps a pointer to a deleted child.
    void TearDown() override
    {
        manager->RemoveChild(window);
        delete window;
        HudFixture::TearDown();
    }
    GameObjectPtr Thing(uint32 id, std::initializer_list<const char*> flags)
    {
        GameObjectPtr object(new GameObject(u"thing", u"props", false));
        object->SetId(id);
        for (const char* flag : flags)
            object->AddVariable<bool>(flag, true);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    // Returns a value, so it can only use EXPECT: gtest's ASSERT macros need a void function.
    // Callers that must not go on without an item test the pointer themselves.
    template <class Item>
    GuiCommandItem* Add(const char16_t* control, bool animated = false)
    {
        EXPECT_TRUE(AddCommandItem<Item>(window, window, window->items, slot, control, animated));
        return window->items.empty() ? nullptr : window->items.back();
    }

    TestCommandWindow* window = nullptr;
    gui::Button* slot = nullptr;
};

TEST_F(CommandItemTest, AnItemTakesItsControlOntoItsSlot)
{
    GuiCommandItem* item = Add<TestItem>(u"open");
    ASSERT_NE(item, nullptr);
    gui::Component* control = item->GetControl();
    EXPECT_EQ(control->GetParent(), item);
    EXPECT_EQ(item->GetParent(), window);
    EXPECT_TRUE(control->IsVisible());
    EXPECT_EQ(control->GetPixelX(), 120);
    EXPECT_EQ(control->GetPixelY(), 300);
    EXPECT_EQ(control->GetPixelWidth(), 40);
    // An item starts out not offered; its first Update with a suitable target enables it.
    EXPECT_FALSE(item->IsEnabled());
    // Without a slot there is no item.
    EXPECT_FALSE(AddCommandItem<TestItem>(window, window, window->items, nullptr, u"open", false));
    // The refused call left the list as it was, with just the first item.
    EXPECT_EQ(window->items.size(), 1u);
}

// Two states are kept apart: the item's, which says whether it is offered, and the control's,
// which says whether it can be used. Object 3 shows the difference: after the locked object 2 its
// control is disabled, after object 1 it is enabled, though object 3 itself is refused both times.
TEST_F(CommandItemTest, UpdateOffersAndEnablesButLeavesAControlNotOffered)
{
    GuiCommandItem* item = Add<TestItem>(u"open");
    struct Case
    {
        uint32 id;
        bool offered;
        bool controlEnabled;
    };
    Thing(1, {"offered"});
    Thing(2, {"offered", "locked"});
    Thing(3, {"locked"});
    // Not offered, the control keeps the state the last offered target gave it.
    for (const Case& c : {Case{1, true, true}, Case{2, true, false}, Case{3, false, false}, Case{0, false, false},
                          Case{1, true, true}, Case{3, false, true}})
    {
        SCOPED_TRACE(c.id);
        // For id 0 this stays null, which is the case of nothing being selected.
        GameObjectPtr target;
        if (c.id)
            GameObjectManager::GetInstance()->GetObject(c.id, &target);
        EXPECT_EQ(item->Update(target), c.offered);
        EXPECT_EQ(item->IsEnabled(), c.offered);
        EXPECT_EQ(item->GetControl()->IsEnabled(), c.controlEnabled);
    }
}

// Both items listen to the one control named "clean", so a single click runs both. The clicks land
// 5 pixels inside the control's corner, at 125, 305 with the slot used here.
TEST_F(CommandItemTest, AClickRunsEveryItemOfTheControlAndRefreshesTheWindow)
{
    Thing(5, {"offered"});
    Thing(6, {});
    GuiCommandItem* first = Add<TestItem>(u"clean");
    GuiCommandItem* second = Add<OtherItem>(u"clean");
    // The second item took the shared control.
    EXPECT_EQ(first->GetControl(), second->GetControl());
    EXPECT_EQ(second->GetControl()->GetParent(), second);
    gui::Component* control = second->GetControl();

    window->target = 5;
    Click(control->GetPixelX() + 5, control->GetPixelY() + 5);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"clean 5", "clean 5"}));
    // One click gives two refreshes, one for each item that ran.
    EXPECT_EQ(window->updates, 2);

    // Each re-tests its own offer: only the second acts on a plain object.
    Ran().clear();
    window->target = 6;
    Click(control->GetPixelX() + 5, control->GetPixelY() + 5);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"clean 6"}));

    // Without the window's target the focused object is acted on; without either nothing.
    Ran().clear();
    window->target = 0;
    FOCUSSYSTEM()->m_uiFocusId = 5;
    Click(control->GetPixelX() + 5, control->GetPixelY() + 5);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"clean 5", "clean 5"}));
    Ran().clear();
    FOCUSSYSTEM()->m_uiFocusId = 0;
    Click(control->GetPixelX() + 5, control->GetPixelY() + 5);
    EXPECT_TRUE(Ran().empty());
}

// The relative Y is the slide's position: 1.25 is out, where the item waits before its first
// update, and 0 is in. Update only starts the movement, so 200 ticks pass before each end position
// is checked.
TEST_F(CommandItemTest, AnAnimatedItemSlidesInWhileOfferedAndOutWhenNot)
{
    GuiCommandItem* item = Add<TestItem>(u"open", true);
    EXPECT_FLOAT_EQ(item->GetRelY(), 1.25f);
    GameObjectPtr offered = Thing(1, {"offered"});
    item->Update(offered);
    Tick(200);
    EXPECT_FLOAT_EQ(item->GetRelY(), 0.0f);
    item->Update(GameObjectPtr());
    Tick(200);
    EXPECT_FLOAT_EQ(item->GetRelY(), 1.25f);
}
} // namespace
