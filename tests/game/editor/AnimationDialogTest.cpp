// The animation dialog on the way tools' location: the selected object's name and animation,
// what it offers, the typed and chosen codes and the play of the chosen one.
#include <gtest/gtest.h>

#include "base/ai/AnimCodes.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "game/editor/CAnimationDialog.h"
#include "game/editor/DialogSystem.h"
#include "platform/dialogs/DialogTestApi.h"
#include "platform/win32/Window32.h"
#include "tests/game/editor/WaysFixture.h"

using namespace dialogs;
using Anim = CAnimationDialog;

namespace
{
// Runs the dialog on the headless dialog layer with a walker that has an animation to show. A test
// calls Open with an object id, acts through the User... functions on the window handle, and then
// reads the controls, the dialog's own fields or the walker's variables. Open keeps the dialog and
// its handle in the fixture, and the helpers need that handle, so it has to come first.
class AnimationDialog : public waysfixture::WaysTest
{
protected:
    void SetUp() override
    {
        WaysTest::SetUp();
        // The layer and the dialog system are shared by the whole process, so the layer is reset
        // before the controls are registered and the clock is made a fake one.
        ResetLayer();
        UseFakeClock(true);
        DIALOGSYSTEM()->InitCommonControls();
        // The tests count on the walker starting at 110, and the variable is added just when the
        // fixture did not give it one.
        if (!m_walker->HasVariable<AnimCode>(ANIMATION))
            m_walker->AddVariable<AnimCode>("animation", AnimCode(110));
    }
    void TearDown() override
    {
        // The dialogs go first, while the layer, the focus system and the objects of the base
        // fixture are still there.
        DIALOGSYSTEM()->Destroy();
        ResetLayer();
        if (CFocusSystemImpl::Exists())
            FOCUSSYSTEM()->Destroy();
        WaysTest::TearDown();
    }
    // The dialog opened with this object selected in the game.
    Anim* Open(uint32 selected)
    {
        // The focus is set before the dialog opens, because opening it fills the controls from the
        // selected object.
        FOCUSSYSTEM()->m_uiFocusId = selected;
        // This toggles, so a dialog that is still open would be closed. A test that opens it more
        // than once has to close it in between.
        DIALOGSYSTEM()->ToggleDialog(DialogSystem::kAnimation);
        m_dialog = DIALOGSYSTEM()->GetAnimationDialog();
        m_hWnd = m_dialog ? m_dialog->m_hWnd : 0;
        return m_dialog;
    }
    std::u16string Text(int id) const { return GetDlgItemText(m_hWnd, id); }
    std::vector<std::u16string> Rows() const
    {
        std::vector<std::u16string> rows;
        const int count = static_cast<int>(SendDlgItemMessage(m_hWnd, Anim::kList, LB_GETCOUNT, 0, 0));
        for (int row = 0; row < count; ++row)
        {
            std::u16string text;
            // The headless layer takes a pointer to a string object here, not to a character
            // buffer as Win32 does.
            SendDlgItemMessage(m_hWnd, Anim::kList, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text));
            rows.push_back(text);
        }
        return rows;
    }
    // The index of the selected row, or LB_ERR when no row is selected.
    LPARAM Selection() const { return SendDlgItemMessage(m_hWnd, Anim::kList, LB_GETCURSEL, 0, 0); }
    AnimCode Animation() const { return m_walker->GetVariable<AnimCode>(ANIMATION); }

    Anim* m_dialog = nullptr;
    HDLG m_hWnd = 0;
};

// Three selections give nothing to animate: no object, an id without an object, and an object
// without the animation variable. Each one has its own text, an empty list and a dialog that is
// not valid.
TEST_F(AnimationDialog, ShowsWhyThereIsNothingToAnimate)
{
    struct Case
    {
        uint32 selected;
        const char16_t* name;
        const char16_t* current;
    };
    // A plain object without the standard variables.
    ObjectHostDouble::Shared().newObject = nullptr;
    GameObjectPtr plain(GameObject::New(u"plain", u"stage", false));
    // The id is given before the object is added, so the manager can find it by the id that the
    // test selects.
    plain->SetId(GameObjectManager::GetInstance()->NextId());
    plain->AddVariable<WString>("objectname", u"plain");
    ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(plain));
    const uint32 bench = plain->GetId();
    const Case cases[] = {
        {0, u"INVALID TARGET", u"NONE"},
        {9999, u"COULD NOT GET OBJECTDATA", u"NONE"},
        {bench, nullptr, u"OBJECT HAS NO ANIMATION"},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Open(c.selected));
        // The object's name text contains an id known only at run time, so it is skipped in the
        // table and checked after the loop.
        if (c.name)
        {
            EXPECT_EQ(Text(Anim::kName), c.name);
        }
        EXPECT_EQ(Text(Anim::kCurrent), c.current);
        EXPECT_TRUE(Rows().empty());
        EXPECT_FALSE(m_dialog->m_bValid);
        DIALOGSYSTEM()->CloseDialog(DialogSystem::kAnimation);
    }
    const std::string id = std::to_string(bench);
    ASSERT_TRUE(Open(bench));
    EXPECT_EQ(Text(Anim::kName), u"plain (ID: " + std::u16string(id.begin(), id.end()) + u")");
}

TEST_F(AnimationDialog, OffersTheJumpWithoutAnAnimatedGraphicAndSearchesAsTyped)
{
    ASSERT_TRUE(Open(m_walker->GetId()));
    EXPECT_EQ(Text(Anim::kCurrent), u"stand (110)");
    ASSERT_EQ(Rows(), (std::vector<std::u16string>{u"jump animation (146)"}));

    UserType(m_hWnd, Anim::kCode, u"146");
    EXPECT_EQ(Selection(), LB_ERR) << "typing searches only while the edit has the focus";
    ASSERT_TRUE(UserFocus(m_hWnd, Anim::kCode));
    UserType(m_hWnd, Anim::kCode, u"146");
    EXPECT_EQ(Selection(), 0);
    // The earlier search left row 0 selected. Clearing it makes the next result come from the new
    // search alone.
    SendDlgItemMessage(m_hWnd, Anim::kList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    UserType(m_hWnd, Anim::kCode, u"147");
    EXPECT_EQ(Selection(), LB_ERR) << "a code no entry carries";
    UserType(m_hWnd, Anim::kCode, u"JUMP");
    EXPECT_EQ(Selection(), 0) << "a name prefix, any case";

    // Enter chooses the selected entry.
    EXPECT_FALSE(m_dialog->m_bPending);
    // Enter replaces the typed "JUMP" with the entry's number and makes the code pending, but does
    // not play it.
    ASSERT_TRUE(UserKey(m_hWnd, Anim::kCode, win32::VK_RETURN));
    EXPECT_EQ(Text(Anim::kCode), u"146");
    EXPECT_EQ(m_dialog->m_iAnimationCode, 146);
    EXPECT_TRUE(m_dialog->m_bPending);
}

TEST_F(AnimationDialog, ChoosesCodesBelowSevenHundredAndRevivesTheDead)
{
    ASSERT_TRUE(Open(m_walker->GetId()));
    // 700 is the first code that is refused: the chosen code stays 0 and nothing becomes pending.
    UserType(m_hWnd, Anim::kCode, u"700");
    UserClick(m_hWnd, Anim::kApply);
    EXPECT_EQ(m_dialog->m_iAnimationCode, 0);
    EXPECT_FALSE(m_dialog->m_bPending);
    UserType(m_hWnd, Anim::kCode, u"200");
    UserClick(m_hWnd, Anim::kApply);
    EXPECT_EQ(m_dialog->m_iAnimationCode, 200);
    EXPECT_EQ(Animation(), AnimCode(110)) << "choosing does not play";
    // 200 is the dead state. From it, applying a code writes the animation straight away instead
    // of waiting for the play call.
    m_walker->GetVariable<AnimCode>(ANIMATION) = AnimCode(200);
    UserType(m_hWnd, Anim::kCode, u"110");
    UserClick(m_hWnd, Anim::kApply);
    EXPECT_EQ(Animation(), AnimCode(110)) << "after dead the code is written at once";

    // A double click chooses; another selection drops what was pending.
    ASSERT_TRUE(UserDoubleClick(m_hWnd, Anim::kList, 0));
    EXPECT_EQ(m_dialog->m_iAnimationCode, 146);
    EXPECT_TRUE(m_dialog->m_bPending);
    // Changing the focus id alone is not enough here; the update button makes the dialog take over
    // the new selection, and that drops the pending play.
    FOCUSSYSTEM()->m_uiFocusId = m_bench->GetId();
    UserClick(m_hWnd, Anim::kUpdate);
    EXPECT_FALSE(m_dialog->m_bPending);
    EXPECT_EQ(m_dialog->m_iAnimationCode, 146) << "the code stays";
}

TEST_F(AnimationDialog, PlaysThePendingCodeOnce)
{
    ASSERT_TRUE(Open(m_walker->GetId()));
    m_dialog->PlayUserAnimation();
    EXPECT_EQ(Animation(), AnimCode(110)) << "nothing chosen, nothing played";

    // A walk code becomes the walk animation too.
    ASSERT_EQ(AnimCodes::GetKind(AnimCode(114)), 2);
    m_dialog->ApplyAnimation(114);
    m_dialog->PlayUserAnimation();
    EXPECT_EQ(m_walker->GetVariable<uint32>(WALKANIMATION), 114u);
    // Playing a walk code leaves it pending, while the jump case below clears the pending mark.
    EXPECT_TRUE(m_dialog->m_bPending);

    // An actor in a jump stands instead.
    ASSERT_EQ(AnimCodes::GetKind(AnimCode(146)), 6);
    m_dialog->ApplyAnimation(121);
    // The actor is put into a jump after the code was chosen, so the kind of the current
    // animation, not the chosen code, decides what the play call does.
    m_walker->GetVariable<AnimCode>(ANIMATION) = AnimCode(146);
    m_dialog->PlayUserAnimation();
    EXPECT_FALSE(m_dialog->m_bPending);
    // The 114 from the first half serves as a marker, since playing 121 would have replaced it.
    EXPECT_EQ(m_walker->GetVariable<uint32>(WALKANIMATION), 114u) << "121 was not played";
}

TEST_F(AnimationDialog, CloseShutsTheWindow)
{
    ASSERT_TRUE(Open(m_walker->GetId()));
    ASSERT_TRUE(UserClick(m_hWnd, Anim::kClose));
    EXPECT_FALSE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kAnimation));
}
} // namespace
