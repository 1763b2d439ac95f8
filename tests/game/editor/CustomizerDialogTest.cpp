// The customizer on a small wardrobe: a figure with every look variable the dialog drives,
// a plain crate with none, a walker that keeps an inventory and two caps to hang on it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiColorA.h"
#include "game/editor/CCustomizerDialog.h"
#include "game/editor/DialogRows.h"
#include "game/editor/DialogSystem.h"
#include "game/objects/Inventory.h"
#include "platform/dialogs/DialogTestApi.h"
#include "support/ItemObjects.h"
#include "support/ObjectHostDouble.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/engine/dx9renderer/RendererTestSupport.h"

using namespace dialogs;

namespace customizertest
{
using C = CCustomizerDialog;
using Texts = STDvector<String>;
using Scales = STDvector<float>;

// Reads the rows in the order the box shows them, which is sorted, so the expected lists in the
// tests are alphabetical even where the variable's own list is not. An empty box gives an empty
// vector.
std::vector<std::string> Rows(HDLG dialog, int id)
{
    std::vector<std::string> rows;
    for (int row = 0; row < dialogrows::Count(dialog, id); ++row)
        rows.push_back(std::string(ToNarrow(dialogrows::Text(dialog, id, row))));
    return rows;
}

std::string Title(HDLG dialog)
{
    return std::string(ToNarrow(GetWindowText(dialog)));
}

int Bar(HDLG dialog, int id)
{
    return static_cast<int>(SendDlgItemMessage(dialog, id, TBM_GETPOS, 0, 0));
}

// Builds the data, three objects and the dialog system afresh for each test. A test calls Open
// once, moves the selection with Select, then works the controls and checks the variables of the
// objects. The clock is a fake one, so the dialog follows a change after Advance.
class Customizer : public objecttest::DataTreeTest
{
protected:
    // The order matters: the data files are written before StartData, and the variable hook is set
    // before the first object is made, since the objects take their variables from both.
    void SetUp() override
    {
        DataTreeTest::SetUp();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // Gives each parameter its type. "colorfur" has a type here but no value in figure.ini, so
        // the figure lacks that variable; the fur case of the colour test rests on this.
        WriteData(
            "datatypes.ini",
            "colorfortexset0 = color4\ncolorfortexset1 = color4\ncolorfortexset2 = color4\n"
            "colorfortexset3 = color4\ncolorfur = color4\ntexturelist = string_vector\ntextureindex = long\n"
            "furtexturelist = string_vector\nfurtextureindex = long\nbonenamelist = string_vector\n"
            "bonescalelist = float_vector\nbonescalechanged = bool\nchangeablebones = string_vector\n"
            "glossiness = float\nfurlength = float\nmorphscale = float\n"
            "graphicarray = string_vector\nmorphstate = string\ninventory = bool\n"
            "parentnodename = string\nparentslotlist = string_vector\nslotlist = string_vector\n"
            "attachmentcastreference = string_vector\ntexturelayer = string\ntexturesetindex = ulong\n");
        // The values fall between two bar steps on purpose: 0.555, 0.333 and 0.777 show as 55, 33
        // and 77. A shown value written back would give 0.55 and so on, and the comparison would
        // notice it.
        WriteData(
            "scenery/figure.ini",
            "colorfortexset0 = 1, 0.5, 0.25, 0.75\ncolorfortexset1 = 0.2, 0.4, 0.6, 1\n"
            "colorfortexset2 = 0.1, 0.1, 0.1, 1\ncolorfortexset3 = 0.9, 0.9, 0.9, 1\n"
            "texturelist = plain, striped\ntextureindex = -1\nfurtexturelist = short\nfurtextureindex = -1\n"
            "bonenamelist = neck\nbonescalelist = 1.25\nbonescalechanged = 0\n"
            "changeablebones = neck, tail\nglossiness = 0.555\nfurlength = 0.333\n"
            "morphscale = 0.777\ngraphicarray = young, old\nmorphstate = old\n");
        // Has none of the look variables, so it shows how the dialog treats an object that lacks
        // what a control drives.
        WriteData("scenery/crate.ini", "size = 1, 1, 1\n");
        // The slot "head" matches the parent slot of both caps, so either can be hung on the
        // walker.
        WriteData("person/walker.ini", "inventory = 1\nattachmentcastreference = human\nslotlist = head\n");
        // The parent node is what brings a cap into the list of independent items. The red cap is
        // written before the blue one but is listed after it.
        WriteData("hat/redcap.ini", "parentnodename = head\nparentslotlist = head\n");
        WriteData("hat/bluecap.ini", "parentnodename = head\nparentslotlist = head\n");
        // The set index 2 ties this object to the Layer 2 button and to "colorfortexset2".
        WriteData("layer/stripe.ini", "texturelayer = stripe\ntexturesetindex = 2\n");
        StartData();
        ObjectHostDouble::Shared().newObject = &itemobjects::AddItemLinks;
        // Kept so that TearDown can put it back before the fixture, and m_application with it, is
        // destroyed.
        m_previous = GetBaseApplication();
        SetBaseApplication(&m_application);
        ResetLayer();
        UseFakeClock(true);
        DIALOGSYSTEM()->InitCommonControls();
        m_figure = itemobjects::MakeItemObject(u"figure", u"scenery");
        // The age is the game's own variable, not a data parameter.
        if (!m_figure->HasVariable<int64>("lifecount"))
            m_figure->AddVariable<int64>("lifecount", 0);
        // Not a multiple of 200, the step of the life bar: 1234 shows as 6, and writing that back
        // would give 1200.
        m_figure->GetVariable<int64>("lifecount") = 1234;
        m_crate = itemobjects::MakeItemObject(u"crate", u"scenery");
        m_walker = itemobjects::MakeItemObject(u"walker", u"person");
        // Id 0 stands for no selection, so each test starts with nothing chosen.
        FOCUSSYSTEM()->SetFocusId(0);
    }
    void TearDown() override
    {
        // The dialogs go first, while the application, the focus system's objects and the object
        // manager's contents they were opened with are still in place.
        for (int32 index = 0; index < DialogSystem::kDialogCount; ++index)
            DIALOGSYSTEM()->CloseDialog(index);
        ResetLayer();
        FOCUSSYSTEM()->SetFocusId(0);
        // The hook is shared between tests, so it is cleared here and not left for the next
        // fixture.
        ObjectHostDouble::Shared().newObject = nullptr;
        SetBaseApplication(m_previous);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }
    // Toggles the dialog, so a second call in the same test would act on the open one. Returns 0
    // when the slot is empty after the toggle, which the tests check before they use the handle.
    HDLG Open()
    {
        DIALOGSYSTEM()->ToggleDialog(DialogSystem::kCustomizer);
        Advance(51);
        return Dialog() ? Dialog()->m_hWnd : 0;
    }
    // The slot is null while the dialog is closed. The cast is unchecked and relies on kCustomizer
    // being the slot of this class.
    static C* Dialog() { return static_cast<C*>(DIALOGSYSTEM()->m_apDialogs[DialogSystem::kCustomizer]); }
    // A null object clears the selection through id 0. The dialog isn't told directly; the time
    // let pass afterwards gives it the chance to notice the new focus.
    void Select(const GameObjectPtr& object)
    {
        FOCUSSYSTEM()->SetFocusId(object ? object->GetId() : 0);
        Advance(51);
    }
    // Returns a copy, so a test can't change the object through it. Callers ask only for colours
    // the object has; for a doubtful one they test HasVariable first.
    NiColorA Color(const GameObjectPtr& object, const char* name)
    {
        return object->GetVariable<NiColorA>(name);
    }

    itemobjects::QuietApplication m_application;
    BaseApplication* m_previous = nullptr;
    GameObjectPtr m_figure, m_crate, m_walker;
};

// With no selection the lists about an object are empty and the bars that need a variable are
// disabled, while the independent items are still offered.
TEST_F(Customizer, NothingSelectedShowsNothingAndAttachesNothing)
{
    const HDLG dialog = Open();
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(Title(dialog), "Customizer");
    for (int id :
         {C::kBones, C::kModelAttachments, C::kAttachments, C::kTextures, C::kFurTextures, C::kMorphs})
        EXPECT_TRUE(Rows(dialog, id).empty()) << id;
    // Without a colour to show the sliders stand at white.
    for (int id : {C::kRed, C::kGreen, C::kBlue})
        EXPECT_EQ(Bar(dialog, id), 255);
    for (int id : {C::kLife, C::kGloss, C::kFurLength, C::kMorphScale})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, C::kSelectAttachment)));
    // The items that name a parent node are the independent ones.
    EXPECT_EQ(Rows(dialog, C::kIndependent), (std::vector<std::string>{"hat\\bluecap", "hat\\redcap"}));

    // Row 0 is the blue cap, as the box is sorted. With nobody to wear it, the double click must
    // make no object.
    UserDoubleClick(dialog, C::kIndependent, 0);
    STDvector<uint32> caps;
    // Asks the object manager and not the dialog, so a cap that was created but left unattached
    // would be found as well.
    GameObjectManager::GetInstance()->FindObjectIds(caps, u"hat", u"bluecap");
    EXPECT_TRUE(caps.empty());
}

// Showing a value rounds it to a bar step. The test makes sure that moving the bars for display
// isn't taken for a user's move and written back.
TEST_F(Customizer, ShowingObjectsWritesNothingBack)
{
    const HDLG dialog = Open();
    Select(m_figure);
    EXPECT_EQ(Title(dialog), "Customizer - selected obj: scenery/figure");
    EXPECT_EQ(Rows(dialog, C::kTextures), (std::vector<std::string>{"plain", "striped"}));
    EXPECT_EQ(Rows(dialog, C::kFurTextures), std::vector<std::string>{"short"});
    EXPECT_EQ(Rows(dialog, C::kBones), (std::vector<std::string>{"neck", "tail"}));
    // The variable lists "young, old"; the box sorts them, so the current state "old" is row 0.
    EXPECT_EQ(Rows(dialog, C::kMorphs), (std::vector<std::string>{"old", "young"}));
    EXPECT_EQ(dialogrows::Selected(dialog, C::kMorphs), 0);
    // The bars show the values cut to their steps.
    EXPECT_EQ(Bar(dialog, C::kLife), 6);
    // The text keeps the exact age, while the bar beside it holds 1234 / 200 cut to 6.
    EXPECT_EQ(GetDlgItemText(dialog, C::kLifeText), u"1234");
    EXPECT_EQ(Bar(dialog, C::kGloss), 55);
    EXPECT_EQ(Bar(dialog, C::kFurLength), 33);
    EXPECT_EQ(Bar(dialog, C::kMorphScale), 77);
    EXPECT_EQ(Bar(dialog, C::kRed), 255);
    // Channels are cut, not rounded: 0.5 * 255 is 127.5 and shows as 127, and 0.25 * 255 is 63.75
    // and shows as 63.
    EXPECT_EQ(Bar(dialog, C::kGreen), 127);
    EXPECT_EQ(Bar(dialog, C::kBlue), 63);

    // Many ticks and paints, the selection moving between three objects and back: the
    // shown values are never written into any of them.
    for (const GameObjectPtr& object : {m_crate, m_walker, m_figure, GameObjectPtr(), m_figure})
    {
        // The null entry clears the selection in between, and the figure comes last so that it is
        // loaded again after the others.
        Select(object);
        Advance(200);
    }
    // A write from the bar would leave 1200 here.
    EXPECT_EQ(m_figure->GetVariable<int64>("lifecount"), 1234);
    EXPECT_FLOAT_EQ(m_figure->GetVariable<float>("glossiness"), 0.555f);
    EXPECT_FLOAT_EQ(m_figure->GetVariable<float>("furlength"), 0.333f);
    EXPECT_FLOAT_EQ(m_figure->GetVariable<float>("morphscale"), 0.777f);
    // A write from the slider would leave 127 / 255, about 0.498.
    EXPECT_FLOAT_EQ(Color(m_figure, "colorfortexset0").g, 0.5f);
    EXPECT_FALSE(m_figure->GetVariable<bool>("bonescalechanged"));
    // Selecting the crate must not declare the variables that it lacks.
    EXPECT_FALSE(m_crate->HasVariable<NiColorA>("colorfortexset0"));
}

// The sliders write to the layer whose radio button is checked, and changing the button changes
// both what they show and where they write.
TEST_F(Customizer, ColourSlidersDriveTheCheckedLayer)
{
    const HDLG dialog = Open();
    Select(m_figure);
    UserDrag(dialog, C::kRed, 0);
    Advance(51);
    EXPECT_FLOAT_EQ(Color(m_figure, "colorfortexset0").r, 0.0f);
    // The sliders know three channels; the alpha of the variable has to survive the write.
    EXPECT_FLOAT_EQ(Color(m_figure, "colorfortexset0").a, 0.75f);
    EXPECT_EQ(GetDlgItemText(dialog, C::kRedText), u"0");
    COLORREF swatch = 0;
    ASSERT_TRUE(GetSolidFill(GetDlgItem(dialog, C::kSwatch), swatch));
    // The swatch is painted from the slider positions, so the 0.5 and 0.25 of the other two
    // channels appear as 127 and 63.
    EXPECT_EQ(swatch, RGB(0, 127, 63));

    // A radio button loads its layer and the sliders then drive it; fur is missing: white,
    // and a move writes nothing.
    struct Case
    {
        int button;
        const char* variable;
        // The slider position expected once the layer is loaded, before the drag: 0.2 * 255 is 51,
        // 0.9 * 255 is 229.5 cut to 229, and a missing colour gives 255.
        int red;
    };
    for (const Case& c : {Case{C::kLayer1, "colorfortexset1", 51}, Case{C::kLayer3, "colorfortexset3", 229},
                          Case{C::kFur, "colorfur", 255}})
    {
        UserClick(dialog, c.button);
        EXPECT_EQ(Bar(dialog, C::kRed), c.red) << c.variable;
        UserDrag(dialog, C::kRed, 10);
        Advance(51);
        // Skips the fur, whose colour the figure lacks; that the drag did not add it is checked
        // after the loop.
        if (m_figure->HasVariable<NiColorA>(c.variable))
        {
            EXPECT_FLOAT_EQ(Color(m_figure, c.variable).r, 10.0f / 255.0f) << c.variable;
        }
    }
    EXPECT_FALSE(m_figure->HasVariable<NiColorA>("colorfur"));
    // Layer 2 was not checked in this test, so a changed value here would mean that a slider wrote
    // to the wrong layer.
    EXPECT_FLOAT_EQ(Color(m_figure, "colorfortexset2").r, 0.1f);

    // "Reset" whitens the checked layer; the chooser's colour goes in the same way.
    UserClick(dialog, C::kBase);
    // Works on the checked layer, hence the click on the base button first: the loop above left
    // the fur checked.
    UserClick(dialog, C::kResetColor);
    Advance(51);
    EXPECT_FLOAT_EQ(Color(m_figure, "colorfortexset0").g, 1.0f);
    // The answer must be queued before the click that opens the chooser. A green of 51 becomes 51
    // / 255 = 0.2.
    QueueColorAnswer(RGB(0, 51, 255));
    UserClick(dialog, C::kSwatch);
    Advance(51);
    EXPECT_FLOAT_EQ(Color(m_figure, "colorfortexset0").g, 0.2f);
    // No answer stands for a cancelled chooser, which leaves the colour as it was.
    QueueColorAnswer(std::nullopt);
    UserClick(dialog, C::kSwatch);
    Advance(51);
    EXPECT_FLOAT_EQ(Color(m_figure, "colorfortexset0").g, 0.2f);
}

// Scales are held in two lists that match by position, names in one and factors in the other. A
// bone that isn't listed counts as 1, so setting 1 takes it out of both.
TEST_F(Customizer, BoneScalesListAndUnlist)
{
    const uint32 id = m_figure->GetId();
    EXPECT_FLOAT_EQ(C::GetBoneScale(id, "neck"), 1.25f);
    EXPECT_FLOAT_EQ(C::GetBoneScale(id, "tail"), 1.0f);
    EXPECT_FLOAT_EQ(C::GetBoneScale(m_crate->GetId(), "neck"), 1.0f);
    // An object without the lists refuses the write and reports it, where reading simply gives 1.
    EXPECT_FALSE(C::SetBoneScale(m_crate->GetId(), "neck", 2.0f));

    const HDLG dialog = Open();
    Select(m_figure);
    UserSelect(dialog, C::kBones, 1); // tail
    // The bar counts hundredths, so the unlisted bone stands at 100 and a drag to 150 means 1.5.
    EXPECT_EQ(Bar(dialog, C::kBoneScale), 100);
    UserDrag(dialog, C::kBoneScale, 150);
    Advance(1);
    EXPECT_EQ(m_figure->GetVariable<Texts>("bonenamelist"), (Texts{"neck", "tail"}));
    EXPECT_EQ(m_figure->GetVariable<Scales>("bonescalelist"), (Scales{1.25f, 1.5f}));
    // The flag is set along with the lists; it was 0 in the data and stayed so while the bones
    // were only shown.
    EXPECT_TRUE(m_figure->GetVariable<bool>("bonescalechanged"));
    EXPECT_EQ(GetDlgItemText(dialog, C::kBoneScaleText), u"150");

    // Back at 1 a bone leaves both lists.
    UserClick(dialog, C::kResetBone);
    EXPECT_EQ(m_figure->GetVariable<Texts>("bonenamelist"), Texts{"neck"});
    EXPECT_EQ(m_figure->GetVariable<Scales>("bonescalelist"), Scales{1.25f});
    UserClick(dialog, C::kResetAllBones);
    EXPECT_TRUE(m_figure->GetVariable<Texts>("bonenamelist").empty());
    EXPECT_TRUE(m_figure->GetVariable<Scales>("bonescalelist").empty());

    // A scale list shorter than the names: the unlisted scale counts 1 and the lists realign.
    m_figure->GetVariable<Texts>("bonenamelist") = Texts{"neck", "tail"};
    m_figure->GetVariable<Scales>("bonescalelist") = Scales{2.0f};
    EXPECT_FLOAT_EQ(C::GetBoneScale(id, "tail"), 1.0f);
    // Without the realignment the new factor would land at position 0 and belong to the neck. The
    // missing entries are filled before position 1 is set.
    ASSERT_TRUE(C::SetBoneScale(id, "tail", 3.0f));
    EXPECT_EQ(m_figure->GetVariable<Scales>("bonescalelist"), (Scales{2.0f, 3.0f}));

    // Only the designated bones: "neck" and "tail" are both offered.
    UserClick(dialog, C::kDesignatedOnly);
    EXPECT_EQ(Rows(dialog, C::kBones), (std::vector<std::string>{"neck", "tail"}));
    m_figure->GetVariable<Texts>("changeablebones") = Texts{"tail"};
    UserClick(dialog, C::kDesignatedOnly);
    // The first click turns the filter off and this one turns it on again, which builds the list
    // anew from the changed variable.
    UserClick(dialog, C::kDesignatedOnly);
    EXPECT_EQ(Rows(dialog, C::kBones), std::vector<std::string>{"tail"});
}

// Each control writes the variable it stands for: bars on a drag, textures on a double click, the
// morph on a plain selection.
TEST_F(Customizer, SlidersTexturesAndMorphsWriteTheirVariables)
{
    const HDLG dialog = Open();
    Select(m_figure);
    UserDrag(dialog, C::kLife, 10);
    Advance(1);
    // The reverse of the display: position 10 times the step of 200.
    EXPECT_EQ(m_figure->GetVariable<int64>("lifecount"), 2000);
    EXPECT_EQ(GetDlgItemText(dialog, C::kLifeText), u"2000");
    // An older object may look otherwise: half a second later the base textures are read again.
    m_figure->GetVariable<Texts>("texturelist").push_back("grey");
    Advance(400);
    // 401 ms after the drag the old two rows still stand; the next 100 ms pass the half second and
    // the added texture appears.
    EXPECT_EQ(Rows(dialog, C::kTextures).size(), 2u);
    Advance(100);
    EXPECT_EQ(Rows(dialog, C::kTextures), (std::vector<std::string>{"grey", "plain", "striped"}));
    UserDrag(dialog, C::kGloss, 250);
    Advance(1);
    EXPECT_FLOAT_EQ(m_figure->GetVariable<float>("glossiness"), 2.5f);
    UserClick(dialog, C::kResetFurLength);
    Advance(30);
    // The button puts the fur length at 0.4, not at the 0.333 the figure came with.
    EXPECT_FLOAT_EQ(m_figure->GetVariable<float>("furlength"), 0.4f);

    // A row's value is its place in the list, not in the sorted box.
    UserDoubleClick(dialog, C::kTextures, 0); // grey
    // "grey" was added last, so its place in the variable is 2 although it is the first row of the
    // sorted box.
    EXPECT_EQ(m_figure->GetVariable<int32>("textureindex"), 2);
    UserClick(dialog, C::kResetTexture);
    // Back to -1, the index the figure's data starts with.
    EXPECT_EQ(m_figure->GetVariable<int32>("textureindex"), -1);
    UserDoubleClick(dialog, C::kFurTextures, 0);
    EXPECT_EQ(m_figure->GetVariable<int32>("furtextureindex"), 0);

    UserSelect(dialog, C::kMorphs, 1);
    EXPECT_EQ(m_figure->GetVariable<String>("morphstate"), "young");

    // The crate lacks them all: its bars stay disabled and nothing is declared on it.
    Select(m_crate);
    // The helper reports false because the bar is disabled. The reset button can still be clicked,
    // so the dialog itself has to ignore it for an object without the variable.
    EXPECT_FALSE(UserDrag(dialog, C::kGloss, 300));
    EXPECT_TRUE(UserClick(dialog, C::kResetGloss));
    Advance(30);
    EXPECT_FALSE(m_crate->HasVariable<float>("glossiness"));
    EXPECT_EQ(Bar(dialog, C::kMorphScale), 100);
}

TEST_F(Customizer, AttachSelectAndDestroyAnItem)
{
    const HDLG dialog = Open();
    Select(m_walker);
    // The walker keeps an inventory: the cap goes into it and onto the walker.
    UserDoubleClick(dialog, C::kIndependent, 1); // hat\redcap
    // Takes the item from the inventory, whose id is then used to find the cap in the dialog and
    // in the object manager.
    const STDvector<uint32> items = Inventory::GetInventoryList(m_walker->GetId());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(Inventory::IsItemEquipped(m_walker->GetId(), items[0], 0));
    const std::vector<std::string> rows = Rows(dialog, C::kAttachments);
    ASSERT_EQ(rows.size(), 1u);
    // The id in the row tells two attachments of the same kind apart.
    EXPECT_EQ(rows[0], "hat\\redcap (" + std::to_string(items[0]) + ")");

    UserSelect(dialog, C::kAttachments, 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, C::kSelectAttachment)));
    // The attachment dies with a double click; its row goes and the button is disabled.
    UserDoubleClick(dialog, C::kAttachments, 0);
    GameObjectPtr gone;
    // Accepts either a failed lookup or a null object as proof that the cap is gone.
    EXPECT_FALSE(GameObjectManager::GetInstance()->GetObject(items[0], &gone) && gone);
    EXPECT_TRUE(Rows(dialog, C::kAttachments).empty());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, C::kSelectAttachment)));
}

// Links are put into the figure's lists by hand, so the test covers how the dialog reads them and
// not how it makes them.
TEST_F(Customizer, ALayerAttachmentAndItsRadioButtonChooseEachOther)
{
    const GameObjectPtr stripe = itemobjects::MakeItemObject(u"stripe", u"layer");
    m_figure->GetVariable<STDvector<uint32>>("layeridlist").push_back(stripe->GetId());
    m_figure->GetVariable<STDvector<uint32>>("childidlist").push_back(987654); // gone: not listed
    const HDLG dialog = Open();
    Select(m_figure);
    // A layer's row shows its set index 2 in place of the object id used for other attachments.
    EXPECT_EQ(Rows(dialog, C::kAttachments), std::vector<std::string>{"layer\\stripe (Layer 2)"});
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, C::kLayer2)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, C::kSelectAttachment)));

    // Choosing the attachment checks its layer and loads that colour.
    UserSelect(dialog, C::kAttachments, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, C::kLayer2), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, C::kBase), BST_UNCHECKED);
    // Layer 2 holds 0.1, and 0.1 * 255 = 25.5 is cut to 25.
    EXPECT_EQ(Bar(dialog, C::kRed), 25);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, C::kSelectAttachment)));

    // The layer's button chooses the attachment again after another choice.
    SendDlgItemMessage(dialog, C::kAttachments, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // The list was cleared by a message, which Windows does not report to the dialog as a user's
    // choice, so the radio buttons are still on Layer 2 until this click.
    UserClick(dialog, C::kBase);
    EXPECT_EQ(Bar(dialog, C::kRed), 255);
    UserClick(dialog, C::kLayer2);
    EXPECT_EQ(dialogrows::Selected(dialog, C::kAttachments), 0);
    EXPECT_EQ(Bar(dialog, C::kRed), 25);
    // Nothing moved: the colours are as they were.
    Advance(200);
    // Loading a layer moves the sliders; a write from them would leave 25 / 255, about 0.098.
    EXPECT_FLOAT_EQ(Color(m_figure, "colorfortexset2").r, 0.1f);
}

// The preview is made with the customizer but starts hidden. Closing it hides the same window, so
// the button can show it again; closing the customizer destroys it.
TEST_F(Customizer, PreviewWindowHidesOnCloseAndGoesWithTheDialog)
{
    const HDLG dialog = Open();
    const HDLG preview = FindDialog(u"Preview");
    ASSERT_NE(preview, 0u);
    EXPECT_TRUE(IsPopupWindow(preview));
    EXPECT_FALSE(IsWindowVisible(preview));
    win32::RECT rect;
    ASSERT_TRUE(GetWindowRect(preview, rect));
    EXPECT_EQ(rect.right - rect.left, 256);
    EXPECT_EQ(rect.bottom - rect.top, 256);

    UserClick(dialog, C::kShowPreview);
    EXPECT_TRUE(IsWindowVisible(preview));
    UserClose(preview);
    EXPECT_TRUE(IsWindow(preview));
    EXPECT_FALSE(IsWindowVisible(preview));
    UserClick(dialog, C::kShowPreview);
    EXPECT_TRUE(IsWindowVisible(preview));
    // Without a renderer there is no preview: the ticks paint nothing and nothing breaks.
    Select(m_figure);
    Advance(100);
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    // No bitmap means that nothing was painted, though the window is visible and an object is
    // selected.
    EXPECT_FALSE(GetPaintedBitmap(preview, pixels, width, height));

    DIALOGSYSTEM()->CloseDialog(DialogSystem::kCustomizer);
    EXPECT_FALSE(IsWindow(preview));
}

TEST_F(Customizer, PreviewPaintsItsTargetWhileShown)
{
    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    // Created before the dialog is opened, because the preview is expected to exist as soon as
    // Open returns.
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({});
    ASSERT_TRUE(renderer);
    const HDLG dialog = Open();
    ASSERT_NE(Dialog()->m_pPreview, nullptr);
    const HDLG preview = FindDialog(u"Preview");
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    // Hidden: the ticks paint nothing.
    Advance(50);
    // The target exists by now, so the missing bitmap shows that painting depends on the window
    // being visible.
    EXPECT_FALSE(GetPaintedBitmap(preview, pixels, width, height));

    // Shown with nothing selected: the target's dark grey, read back whole.
    UserClick(dialog, C::kShowPreview);
    Advance(25);
    ASSERT_TRUE(GetPaintedBitmap(preview, pixels, width, height));
    EXPECT_EQ(width, 256);
    EXPECT_EQ(height, 256);
    ASSERT_EQ(pixels.size(), 256u * 256u);
    // Samples the first pixel, the centre (row 128, column 128) and the last one. The mask drops
    // the top byte, so the comparison is about colour alone.
    for (std::uint32_t pixel : {pixels.front(), pixels[128 * 256 + 128], pixels.back()})
        EXPECT_EQ(pixel & 0xFFFFFFu, 0x333333u);

    // The dialog goes before the renderer, so its preview is released while the renderer it draws
    // with still exists.
    DIALOGSYSTEM()->CloseDialog(DialogSystem::kCustomizer);
    renderer = nullptr;
}

} // namespace customizertest
