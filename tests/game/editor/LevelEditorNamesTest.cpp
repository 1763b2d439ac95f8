// The level editor's "Reset Names" under a scripted modal pump: the GUI's question answered
// by its buttons, Cancel keeps every name, OK numbers the objects again in the order they
// were made and keeps the names a designer typed.
#include <gtest/gtest.h>

#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Text.h"
#include "game/editor/CLeveleditorDialog.h"
#include "game/editor/DialogSystem.h"
#include "platform/dialogs/DialogTestApi.h"
#include "tests/base/gui/GuiDataFixture.h"
#include "tests/game/editor/EditorDialogTestSupport.h"

namespace leveleditornamestest
{
namespace
{
class LevelEditorNames : public guitest::GuiDataFixture
{
protected:
    void SetUp() override
    {
        GuiDataFixture::SetUp();
        Data({{"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"}});
        Table("messagebox", std::string("Picture||messageboxback||0|0|400|200\n") + guitest::kMessageBoxRows);
        Language("global\tOk\tOK\t\t\nglobal\tcancel\tCancel\t\t\n");
        editortest::StartLayer();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        GameObject::ResetObjectCounters();
        dialog = editortest::OpenDialog(DialogSystem::kLeveleditor);
        ASSERT_NE(dialog, 0u);
    }
    void TearDown() override
    {
        editortest::EndLayer();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        GameObject::ResetObjectCounters();
        GuiDataFixture::TearDown();
    }
    // An object of the name with its shown name; typed: the designer's own.
    GameObject* Add(uint32 id, const char16_t* name, const char16_t* shown, bool typed)
    {
        GameObjectPtr object(new GameObject(name, u"misc", false));
        object->SetId(id);
        object->AddVariable<WString>("objectname", WString(shown));
        object->AddVariable<bool>("objectnameuserdefined", typed);
        GameObjectManager::GetInstance()->AddObject(object);
        return object.Get();
    }
    static std::string Shown(GameObject* object)
    {
        return guitest::Narrow(object->GetVariable<WString>(OBJECTNAME));
    }
    // "Reset Names" pressed; the question's button at index pressed inside its loop, and
    // what the box asked.
    void ResetNames(int32 button)
    {
        script.push_back([this, button] {
            for (gui::MessageBoxW* box : manager->GetMessageBoxes())
                if (box->IsOpen() || box->IsOpening())
                {
                    asked = guitest::Narrow(box->GetCaptionText()->GetText()) + ": " +
                            guitest::Narrow(box->GetBodyText()->GetText());
                    box->GetButton(button)->FireEvent(gui::evtClicked);
                    return;
                }
            ADD_FAILURE() << "no question shows";
        });
        dialogs::UserClick(dialog, 1170);
        EXPECT_TRUE(script.empty()) << "the question was asked";
        script.clear();
    }

    dialogs::HDLG dialog = 0;
    std::string asked;
};

TEST_F(LevelEditorNames, CancelKeepsEveryNameAndOkNumbersThemAfresh)
{
    // Made in the order of their ids; the list holds them in another order.
    GameObject* third = Add(30, u"crate", u"[crate] 9", false);
    GameObject* first = Add(10, u"crate", u"[crate] 7", false);
    GameObject* typed = Add(20, u"crate", u"Blue crate", true);
    GameObject* other = Add(40, u"bench", u"[bench] 4", false);

    ResetNames(1);
    EXPECT_EQ(asked, "Warning: Reset all Object Names?");
    EXPECT_EQ(Shown(first), "[crate] 7");
    EXPECT_EQ(Shown(third), "[crate] 9");
    EXPECT_EQ(Shown(other), "[bench] 4");

    ResetNames(0);
    EXPECT_EQ(Shown(first), "[crate] 1");
    EXPECT_EQ(Shown(typed), "Blue crate") << "the designer's name stays and draws no number";
    EXPECT_EQ(Shown(third), "[crate] 2");
    EXPECT_EQ(Shown(other), "[bench] 1");
    EXPECT_TRUE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kLeveleditor));
}
} // namespace
} // namespace leveleditornamestest
