/*
 * Updates a handful of hand-made objects through EditmodeController and checks which of them end
 * up with INVISIBLE set. Two doubles supply the inputs: the application says whether an editor
 * dialog is active, and the actor host says whether the way editor is open and on which way. A
 * table row changes both doubles, runs one update per object and compares the flags as a string of
 * digits. The objects are handed straight to OnUpdate, so no game loop is involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorHost.h"
#include "game/actors/EditmodeController.h"
#include "tests/base/application/TestApplication.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
// An application whose editor is open while the test says so.
class EditorApplication : public apptest::TestApplication
{
public:
    bool IsDialogActive() override { return editorOpen; }
    bool editorOpen = false;
};

// The way editor as the game's host reports it.
class WayEditorHost : public ActorHost
{
public:
    WayEditorHost() { ActorHost::Install(this); }
    ~WayEditorHost() override { ActorHost::Install(nullptr); }
    bool GetWayEditorSelection(uint32& wayId) override
    {
        // While closed, wayId is left untouched, so a caller may use it only after a true result.
        if (!open)
            return false;
        wayId = selected;
        return true;
    }
    bool open = false;
    uint32 selected = 0;
};

class EditmodeTest : public objecttest::ObjectTest
{
protected:
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ObjectTest::TearDown();
    }
    // A post (no waypoint), a waypoint of no way, and waypoints of ways 7 and 8.
    void AddObjects()
    {
        m_objects.push_back(Add(false, 0, true));
        m_objects.push_back(Add(true, 0, true));
        m_objects.push_back(Add(true, 7, true));
        m_objects.push_back(Add(true, 8, true));
    }
    static GameObjectPtr Add(bool waypoint, uint32 wayId, bool withVariables)
    {
        GameObjectPtr object(new GameObject(u"post", u"test", false));
        object->SetId(GameObjectManager::GetInstance()->NextId());
        if (withVariables)
        {
            object->AddVariable<bool>("waypoint", waypoint);
            object->AddVariable<uint32>("wayparentid", wayId);
            object->AddVariable<bool>("invisible", false);
        }
        return object;
    }
    // Each object's INVISIBLE after one update, as "0" and "1" in the order added.
    std::string Hidden()
    {
        std::string out;
        for (const GameObjectPtr& object : m_objects)
        {
            // The update has to come before the read: an object built without the variables has no
            // INVISIBLE until the controller has seen it.
            m_controller.OnUpdate(object);
            out += object->GetVariable<bool>(INVISIBLE) ? '1' : '0';
        }
        return out;
    }

    EditorApplication m_application;
    WayEditorHost m_host;
    EditmodeController m_controller;
    std::vector<GameObjectPtr> m_objects;
};

TEST_F(EditmodeTest, OnlyTheEditorShowsItsObjectsAndTheWayEditorOnlyItsSelectedWay)
{
    AddObjects();
    // The rows share the same four objects, so a flag left by one row must be overturned by the
    // next. With way 7 selected the result is 0101: the post stays visible, the wayless waypoint
    // hides, way 7 shows and way 8 hides. With selection 0 the wayless waypoint shows, because its
    // parent id is 0 too.
    const struct
    {
        const char* name;
        bool editor;
        bool wayEditor;
        uint32 selected;
        const char* hidden;
    } cases[] = {
        {"no editor", false, false, 0, "1111"},
        {"the editor without the way editor", true, false, 0, "0000"},
        {"the way editor with no way selected", true, true, 0, "0011"},
        {"the way editor with way 7 selected", true, true, 7, "0101"},
        {"the last editor dialog closed", false, false, 7, "1111"},
    };
    for (const auto& c : cases)
    {
        m_application.editorOpen = c.editor;
        m_host.open = c.wayEditor;
        m_host.selected = c.selected;
        EXPECT_EQ(Hidden(), c.hidden) << c.name;
    }
}

// An object without the variables gets INVISIBLE, and counts as no waypoint.
TEST_F(EditmodeTest, AnObjectWithoutTheVariablesGetsItsVisibility)
{
    m_objects.push_back(Add(false, 0, false));
    // The way editor reports a selection while the editor itself is closed; the closed editor
    // decides, so the object is hidden.
    m_host.open = true;
    m_host.selected = 7;
    EXPECT_EQ(Hidden(), "1");
    m_application.editorOpen = true;
    EXPECT_EQ(Hidden(), "0");
}
} // namespace
