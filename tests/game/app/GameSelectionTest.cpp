#include <gtest/gtest.h>

#include <utility>

#include "base/application/ApplicationState.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/SingletonRegistry.h"
#include "game/app/Game.h"
#include "game/objectwindows/ObjectAction.h"
#include "tests/game/app/SampleDataFolder.h"

namespace
{
// Stands in for the debug state (which lets nothing be selected) with one that lets
// everything be.
class SelectingState : public ApplicationState
{
public:
    SelectingState() : ApplicationState("debug") {}
    void OnStateEnter(const String& /*previous*/) override {}
    void OnStateLeave(const String& /*next*/) override {}
    bool IsObjectSelectable(const GameObjectPtr& /*object*/) override { return true; }
};

struct SelectionGame : Game
{
    void Swap(ApplicationState*& state) { std::swap(m_states["debug"], state); }
};

void PointAt(int32 x, int32 y)
{
    EventData move;
    move.type = evtMouseMove;
    move.value = static_cast<int32>(static_cast<uint32>(x) | static_cast<uint32>(y) << 16);
    EVENTSYSTEM()->PostEvent(move);
    EVENTSYSTEM()->Update(EVENTSYSTEM()->GetTime());
    int32 atX = -1, atY = -1;
    EVENTSYSTEM()->GetMousePosition(atX, atY);
    ASSERT_EQ(atX, x);
    ASSERT_EQ(atY, y);
}
} // namespace

TEST(GameSelection, TheFocusMarksFollowTheSelectionAndTheSelectableObjectUnderThePointer)
{
    const apptest::SampleDataFolder data("selectiondata", "debug");
    ASSERT_TRUE(data.m_bStartStateFound);
    {
        SelectionGame game;
        ASSERT_TRUE(apptest::StartPickingAtDebugCamera(game));
        // A point of the window where an object of the location is seen.
        int32 x = 0, y = 0;
        const uint32 seen = apptest::FindPickedObject(x, y);
        ASSERT_NE(seen, 0u) << "the location shows no pickable object";
        CFocusSystemImpl* focus = FOCUSSYSTEM();

        // The debug state selects nothing: the object under the pointer stays dark.
        PointAt(x, y);
        game.Update();
        EXPECT_EQ(focus->m_uiHighlightId, 0u);
        EXPECT_EQ(focus->m_uiFocusId, 0u);

        ApplicationState* selecting = new SelectingState;
        game.Swap(selecting);
        game.Update();
        EXPECT_EQ(focus->m_uiHighlightId, seen) << "a still pointer keeps what it found, now selectable";
        PointAt(0, 0);
        game.Update();
        const uint32 corner = focus->m_uiHighlightId;
        EXPECT_EQ(corner, GRAPHICSYSTEM()->PickObject(0, 0));
        PointAt(x, y);
        game.Update();
        EXPECT_EQ(focus->m_uiHighlightId, seen);

        // The selection is marked; an unknown id is refused and keeps it.
        ObjectAction::SelectObject(seen, false);
        game.Update();
        EXPECT_EQ(focus->m_uiFocusId, seen);
        EXPECT_FALSE(ObjectAction::SelectObject(0xFFFFFFF0u, false));
        game.Update();
        EXPECT_EQ(focus->m_uiFocusId, seen);
        ObjectAction::DeselectObject(false);

        // The player's left press selects what is under the pointer, the right release drops it.
        const auto button = [](int32 type, int32 key)
        {
            EventData event;
            event.type = type;
            event.key = key;
            EVENTSYSTEM()->PostEvent(event);
            EVENTSYSTEM()->Update(EVENTSYSTEM()->GetTime());
        };
        PointAt(x, y);
        button(evtKeyPress, kInputMouseLeft);
        button(evtKeyRelease, kInputMouseLeft);
        EXPECT_EQ(focus->m_uiFocusId, seen);
        button(evtKeyPress, kInputMouseRight);
        button(evtKeyRelease, kInputMouseRight);
        EXPECT_EQ(focus->m_uiFocusId, 0u);

        // An object that leaves takes the selection and the highlight with it.
        ObjectAction::SelectObject(seen, false);
        GameObjectManager::GetInstance()->RemoveObject(seen);
        game.Update();
        EXPECT_EQ(focus->m_uiFocusId, 0u);
        EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 0u);
        EXPECT_NE(focus->m_uiHighlightId, seen);

        // A state change drops the selection.
        ObjectAction::SelectObject(CAMERASYSTEM()->m_uiMasterId, false);
        ASSERT_NE(FOCUSSYSTEM()->m_uiFocusId, 0u);
        game.AllowStateChange("mainmenu", "debug");
        EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 0u);

        game.Swap(selecting);
        delete selecting;
        game.Shutdown();
    }
    SingletonRegistry::DestroyAll();
}
