// The need status panel on the GUI's fakes: which need of which object it shows while the
// avatar feeds, praises or looks on, and when it closes itself.
#include <gtest/gtest.h>

#include "../objectwindows/SelectionTestApplication.h"
#include "HudFixture.h"
#include "base/ai/NeedCodes.h"
#include "base/application/ApplicationState.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Text.h"
#include "game/hud/GuiNeedStatus.h"
#include "game/users/UserManager.h"

namespace
{
using namespace hudtest;

// Does nothing on entering or leaving. The panel's behaviour depends on which state name is
// current, so one such object can serve all the names.
class PlainState : public ApplicationState
{
public:
    void OnStateEnter(const String&) override {}
    void OnStateLeave(const String&) override {}
};

// The avatar is object 1 and the sheep object 2. Tests describe a scene by giving each an
// animation and a partner, then call ChooseNeed() themselves, without waiting for a tick.
class GuiNeedStatusTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        for (const char* state : {"airport", "stabling", "outdoor"})
            m_app.AddState(state, &m_state);
        m_app.Enter("airport");
        Language("need\tfruit\tFruit\t\t\nneed\tsympathy\tSympathy\t\t\nneed\tcure\tCure\t\t\n"
                 "need\tdung\tDung\t\t\n");
        // The need tables are filled before the panel loads its layer, and _Initialize comes
        // before InitializeTables.
        NeedCodes::_Initialize();
        NeedCodes::InitializeTables();
        Layout("needstatus", "Picture|needstatusback||800|600|200|80\nPicture|item||810|610|40|40\n"
                             "Text|needname||860|610|120|20\nPicture|bargreen||860|640|120|16\n"
                             "Picture|barred||860|640|120|16\n");
        avatar = Object(1, u"user", u"walker");
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<int32>("playernumber", 0);
        sheep = Object(2, u"animals", u"sheep");
        USERMANAGER();
        GuiNeedStatus* panel = GUINEEDSTATUS();
        panel->LoadGuiLayer(false);
        ASSERT_TRUE(panel->m_bInitialised);
    }
    GameObjectPtr Object(uint32 id, const char16_t* folder, const char16_t* name)
    {
        GameObjectPtr object(new GameObject(name, folder, false));
        object->SetId(id);
        object->AddVariable<AnimCode>("animation", AnimCode(0));
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    // A partner of 0 removes the "interactorid" variable altogether, so the object looks like one
    // that never interacted, rather than one whose partner is object 0.
    static void Act(const GameObjectPtr& object, int32 animation, uint32 partner)
    {
        object->GetVariable<AnimCode>("animation") = AnimCode(animation);
        if (partner)
            object->AddVariable<uint32>("interactorid", partner);
        else
            object->GetTable<VAR_ULONG>().erase(HashKey(String("interactorid")));
    }
    // ChooseNeed() starts the opening but no tick follows, so a panel that is still opening
    // already counts as shown.
    static bool Up(const gui::Container* window) { return window->IsOpen() || window->IsOpening(); }

    objectwindowstest::SelectionTestApplication m_app;
    PlainState m_state;
    GameObjectPtr avatar;
    GameObjectPtr sheep;
};

TEST_F(GuiNeedStatusTest, TheAvatarsInteractionChoosesTheNeedAndItsObject)
{
    struct Case
    {
        const char* name;
        int32 avatarAnimation;
        int32 targetAnimation;
        bool looksBack;
        int32 need; // 0: the panel stays closed
    };
    // The first two rows differ only in whether the sheep looks back: feeding needs both sides to
    // name each other, praise does not. Animation 9999 tests a number beyond the table, which must
    // give no need rather than a bad lookup.
    const Case cases[] = {
        {"feeding fruit, looked back at", 119, 172, true, 18},
        {"feeding fruit, looked away", 119, 172, false, 0},
        {"praise without the mutual look", 430, 209, false, 400},
        {"relax serves nothing", 119, 215, true, 0},
        {"an animation past the table", 119, 9999, true, 0},
        {"the avatar walks", 1, 172, true, 0},
    };
    GuiNeedStatus* panel = GUINEEDSTATUS();
    sheep->AddVariable<float>("satfruit", 0.25f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Closed before each row, so that an open panel can only come from this row's
        // ChooseNeed().
        panel->Close();
        Act(avatar, c.avatarAnimation, 2);
        // The 1 is the avatar's id, which makes the interaction mutual.
        Act(sheep, c.targetAnimation, c.looksBack ? 1 : 0);
        panel->ChooseNeed();
        EXPECT_EQ(Up(panel), c.need != 0);
        if (c.need != 0)
        {
            EXPECT_EQ(panel->GetNeedCode(), c.need);
            EXPECT_EQ(panel->GetObject().Get(), sheep.Get());
        }
    }
    // Repeats the first row, since the last rows left the panel closed. The bar must show the 0.25
    // stored as "satfruit" on the sheep, not a value of the avatar.
    Act(avatar, 119, 2);
    Act(sheep, 172, 1);
    panel->ChooseNeed();
    EXPECT_EQ(panel->GetNeedName()->GetText(), u"Fruit");
    EXPECT_EQ(panel->GetLifeBar()->GetValue(), 0.25f);
}

TEST_F(GuiNeedStatusTest, TheEndOfTheInteractionClosesThePanelOutsideTheCareRooms)
{
    GuiNeedStatus* panel = GUINEEDSTATUS();
    for (const char* state : {"airport", "stabling"})
    {
        SCOPED_TRACE(state);
        m_app.Enter(state);
        Act(avatar, 430, 2);
        // The sheep has no partner of its own, which is enough because praise works one-sidedly.
        Act(sheep, 209, 0);
        panel->ChooseNeed();
        ASSERT_TRUE(Up(panel));
        // Only the avatar stops; the sheep keeps animation 209. The airport then closes the panel,
        // while the stabling keeps it up without an interaction.
        Act(avatar, 1, 0);
        panel->ChooseNeed();
        EXPECT_EQ(Up(panel), std::string(state) == "stabling");
        panel->Close();
    }
}

// The avatar takes no part here. The shaman's animation 302 and partner 2 select need 500, and the
// panel must follow the partner, not the shaman itself.
TEST_F(GuiNeedStatusTest, AHealingShamanShowsThePartnersCure)
{
    m_app.Enter("outdoor");
    GameObjectPtr shaman = Object(3, u"npc", u"shaman");
    Act(shaman, 302, 2);
    GuiNeedStatus* panel = GUINEEDSTATUS();
    panel->ChooseNeed();
    ASSERT_TRUE(Up(panel));
    EXPECT_EQ(panel->GetNeedCode(), 500);
    EXPECT_EQ(panel->GetObject().Get(), sheep.Get());
}

TEST_F(GuiNeedStatusTest, ANeedWithoutIconKeepsTheLayoutsPictureAndIsRecordedOnce)
{
    GuiNeedStatus* panel = GUINEEDSTATUS();
    EXPECT_EQ(panel->GetIconTextures().count(29), 0u) << "dung has no icon";
    // Capturing begins after the panel has loaded, so the count covers the five SetNeed calls
    // alone. Four of them must stay silent although the icon is absent each time.
    RecordCapture records;
    for (int i = 0; i < 5; ++i)
        panel->SetNeed(29, sheep);
    const auto& texts = RecordCapture::Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text)
                            { return text.find("Need Picture not found") != std::string::npos; }),
              1);
    EXPECT_EQ(panel->GetNeedName()->GetText(), u"Dung");
}
} // namespace
