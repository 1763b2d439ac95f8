// The colour window on fixture objects: which object a slider colours, when the controls are
// enabled, the style's range, and the fence group's colour, attachments and texture choice.
#include <gtest/gtest.h>

#include "../../support/TestSupport.h"
#include "FrontendFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSettings.h"
#include "base/gui/Button.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/Slider.h"
#include "base/gui/Text.h"
#include "game/frontend/GuiColorSetting.h"
#include "game/objects/AppGameObject.h"

namespace
{
using namespace frontendtest;
using guitest::Narrow;

// Runs the colour window against objects registered in the shared GameObjectManager. Each test
// makes its objects with ids set by hand, opens the window for one of them, moves a slider, calls
// the window's handler and reads the colour back from the objects. The "apply all" tests also set
// the focus system, because that button starts from the focused object and not from the window's
// target. Objects, focus and graphic settings are shared by the whole process, so SetUp and
// TearDown empty the object manager and TearDown switches the features off again.
class ColorSettingTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        std::string rows = "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                           "Button|applyall||0|0|40|20\nText|caption||0|30|100|20\n";
        // One row of controls per colour, 30 pixels apart: red at 60, green at 90, blue at 120,
        // all above the slider texts that begin at 160.
        int y = 60;
        for (const char* colour : {"red", "green", "blue"})
        {
            // The tail holds y and a 20 x 20 size and follows the x of a picture, so red's left
            // arrow reads "Picture|scrollred_left||0|60|20|20".
            const std::string c = colour, at = "|" + std::to_string(y) + "|20|20\n";
            // Red's track is named without the underscore that green's and blue's have. The sample
            // layout's names further down differ in the same way.
            const std::string back = c == "red" ? "scrollredback" : "scroll" + c + "_back";
            rows += "Picture|scroll" + c + "_left||0" + at + "Picture|scroll" + c + "_right||180" + at +
                    "Picture|" + back + "||20|" + std::to_string(y) + "|160|20\nPicture|scroll" + c +
                    "_thumb||20" + at;
            y += 30;
        }
        rows +=
            "Text|slidertext1||0|160|50|20\nText|slidertext2||0|190|50|20\nText|slidertext3||0|220|50|20\n";
        Table("colorsetting", rows);
        // Ids are given by hand and start at 1 in nearly every test, so an object left in the
        // manager could answer for a new one.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // A test that switches fur on writes to the shared settings. Without this reset the next
        // test would begin with fur enabled.
        GetGraphicSettings().m_uEnabledFeatures = 0;
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    // Makes a fence object and registers it under the given id, which is how targets, parents and
    // links name it. Each channel starts at 0.5, so a written channel stands out from an untouched
    // one. With coloured false the object has no colour variable at all.
    GameObjectPtr Object(const char16_t* name, uint32 id, bool coloured = true)
    {
        GameObjectPtr object(new GameObject(name, u"fence", false));
        object->SetId(id);
        if (coloured)
            object->AddVariable<NiColorA>("colorfortexset0", NiColorA{0.5f, 0.5f, 0.5f, 1.0f});
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    // Sets the target before Open, because the sliders take their positions from the target when
    // the window opens. A test that changes m_uTargetId afterwards has to call UpdateFromObject
    // itself. Every call in a test works on the window that GUICOLORSETTING returns.
    GuiColorSetting* OpenFor(uint32 target)
    {
        GuiColorSetting* window = GUICOLORSETTING();
        EXPECT_TRUE(window->LoadGuiLayer(false));
        window->m_uTargetId = target;
        window->Open();
        return window;
    }
    // Reads the object's own variable at the moment of the call, so it shows what the window has
    // written since. Only for objects made with coloured true; the animals keep their colour in
    // "colorfur".
    static NiColorA& Colour(const GameObjectPtr& object)
    {
        return object->GetVariable<NiColorA>("colorfortexset0");
    }
};

// The handler climbs from the target along "parentid" until an object has no parent and writes the
// colour there. With target 3 the climb is 3, 2, 1, so the kiosk turns to 0.25 while the sign the
// window was opened for stays at 0.5.
TEST_F(ColorSettingTest, ASliderColoursTheTopOfTheAttachmentChainAndARingOfParentsNothing)
{
    GameObjectPtr top = Object(u"kiosk", 1);
    GameObjectPtr middle = Object(u"kiosk_roof", 2);
    GameObjectPtr bottom = Object(u"kiosk_sign", 3);
    for (const auto& [child, parent] : {std::pair{middle, 1u}, std::pair{bottom, 2u}})
    {
        child->AddVariable<String>("sourcenodename", "roof");
        child->AddVariable<uint32>("parentid", parent);
    }
    GuiColorSetting* window = OpenFor(3);
    EXPECT_FLOAT_EQ(window->m_pRed->GetPosition(), 0.5f) << "the sliders show the target's colour";
    window->m_pRed->SetPosition(0.25f);
    window->OnRedChanged();
    EXPECT_FLOAT_EQ(Colour(top).r, 0.25f);
    EXPECT_FLOAT_EQ(Colour(bottom).r, 0.5f);

    // A ring of parents from damaged data: the walk ends and colours nothing.
    top->AddVariable<String>("sourcenodename", "roof");
    // Closes the ring 3, 2, 1, 3. No object without a parent is left to be the top, so a climb
    // that only looked for one would not come to an end.
    top->AddVariable<uint32>("parentid", 3u);
    window->m_pGreen->SetPosition(0.75f);
    window->OnGreenChanged();
    // Checks green, which nothing has changed so far; the kiosk's red is already 0.25 from the
    // first half.
    for (const GameObjectPtr& object : {top, middle, bottom})
        EXPECT_FLOAT_EQ(Colour(object).g, 0.5f);
}

TEST_F(ColorSettingTest, MovesWhileTheWindowUpdatesItselfChangeNoObject)
{
    GameObjectPtr object = Object(u"bench", 1);
    GuiColorSetting* window = OpenFor(1);
    // The reset moves the sliders to 1.0 and disables them, but the bench keeps its 0.5. The two
    // values now differ, so a handler that wrote the slider's value would show in the check below.
    window->ResetSliders();
    EXPECT_FLOAT_EQ(window->m_pBlue->GetPosition(), 1.0f);
    EXPECT_FALSE(window->m_pBlue->IsEnabled());
    // While this flag is set, a change handler must not pass the slider's position on to an
    // object.
    window->m_bUpdating = true;
    window->OnBlueChanged();
    EXPECT_FLOAT_EQ(Colour(object).b, 0.5f);
}

TEST_F(ColorSettingTest, TheControlsFollowTheObjectsKindAndTheFurOption)
{
    GameObjectPtr rail = Object(u"wood_f_rail", 1);
    rail->AddVariable<bool>("fence", true);
    GameObjectPtr layer = Object(u"wood_paint", 2);
    // "texturelayer" makes this object a layer, and parent 1 ties it to the rail. The rail's
    // "fence" variable is what enables the button for all, although the layer's own sliders are
    // off.
    layer->AddVariable<String>("texturelayer", "paint");
    layer->AddVariable<uint32>("parentid", 1u);
    // Built by hand because Object would add "colorfortexset0" and the fence class, while an
    // animal is coloured through "colorfur".
    GameObjectPtr animal(new GameObject(u"goat", u"animal", false));
    animal->SetId(3);
    animal->AddVariable<bool>("animal", true);
    // Three different channels, so the 0.3 expected on the green slider can only come from the
    // fur's green and not from a mixed-up channel.
    animal->AddVariable<NiColorA>("colorfur", NiColorA{0.2f, 0.3f, 0.4f, 1.0f});
    GameObjectManager::GetInstance()->AddObject(animal);
    Object(u"plain", 4, false);

    GuiColorSetting* window = OpenFor(2);
    EXPECT_FALSE(window->m_pRed->IsEnabled()) << "a texture layer is coloured with its part";
    EXPECT_TRUE(window->m_pApplyAll->IsEnabled()) << "its parent is a fence part";
    // The window stays open and only its target changes; UpdateFromObject then reads the new
    // object and sets positions and enabled states again.
    window->m_uTargetId = 3;
    window->UpdateFromObject();
    EXPECT_FALSE(window->m_pRed->IsEnabled()) << "fur without the fur option";
    EXPECT_FLOAT_EQ(window->m_pGreen->GetPosition(), 0.3f);
    // The target is the same goat as before. Only the option differs, so the sliders' change from
    // disabled to enabled comes from it alone.
    GetGraphicSettings().m_uEnabledFeatures = kFeatureFur;
    window->UpdateFromObject();
    EXPECT_TRUE(window->m_pRed->IsEnabled());
    EXPECT_FALSE(window->m_pApplyAll->IsEnabled());
    window->m_uTargetId = 4;
    window->UpdateFromObject();
    EXPECT_FLOAT_EQ(window->m_pRed->GetPosition(), 1.0f) << "an object without its colour shows white";
    // Judged from the object passed in: the window's target at this point is the plain object, not
    // the goat.
    EXPECT_TRUE(GuiColorSetting::CanBeColoured(*animal));
    // No object has id 99, so the lookup finds nothing to show.
    window->m_uTargetId = 99;
    window->UpdateFromObject();
    // Either state passes, as the window need not have finished closing when the update returns.
    EXPECT_TRUE(window->IsClosing() || window->IsClosed()) << "a target that is gone closes the window";
}

TEST_F(ColorSettingTest, TheStylesRangeLimitsEverySliderAndTheyStartAtItsTop)
{
    // The settings must be in place before LoadGuiLayer, after which the range is expected in the
    // window.
    UseData({{"menucontrollers/colorsetting.ini", "guimincolor = 0.2\nguimaxcolor = 0.8\n"}});
    GuiColorSetting* window = GUICOLORSETTING();
    ASSERT_TRUE(window->LoadGuiLayer(false));
    EXPECT_FLOAT_EQ(window->m_fMinColor, 0.2f);
    EXPECT_FLOAT_EQ(window->m_fMaxColor, 0.8f);
    for (gui::ScrollBar* bar : {window->m_pRed, window->m_pGreen, window->m_pBlue})
    {
        EXPECT_FLOAT_EQ(bar->GetPosition(), 0.8f);
        // 0.0 lies below the style's range, so the bar has to stop at 0.2.
        bar->SetPosition(0.0f);
        EXPECT_FLOAT_EQ(bar->GetPosition(), 0.2f);
    }
}

// The texture is matched by name within each member's own list, not by index. The rail's index 1
// is "wood_f_pine"; in the post's list the pine is "wood_j_pine" at index 0. The post starts at 1,
// its oak, so copying the bare index would leave it unchanged and fail the check.
TEST_F(ColorSettingTest, ApplyAllColoursTheFenceGroupAndCopiesItsTextureChoice)
{
    GameObjectPtr rail = Object(u"wood_f_rail", 1);
    rail->AddVariable<bool>("fence", true);
    rail->AddVariable<STDvector<String>>("texturelist", STDvector<String>{"wood_f_oak", "wood_f_pine"});
    rail->AddVariable<int32>("textureindex", 1);
    GameObjectPtr post = Object(u"wood_j_post", 2);
    post->AddVariable<bool>("jamb", true);
    post->AddVariable<STDvector<String>>("texturelist", STDvector<String>{"wood_j_pine", "wood_j_oak"});
    post->AddVariable<int32>("textureindex", 1);
    GameObjectPtr other = Object(u"stone_f_wall", 3);
    // The stone wall is linked directly, yet it must keep its colour: a link alone does not make a
    // member.
    rail->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>{2, 3});
    // A ring of links back to the rail ends.
    post->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>{1});
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    // ApplyAll takes the focused object as its source, so the focus has to be set as well as the
    // window's target.
    focus->SetFocusId(1);
    GuiColorSetting* window = OpenFor(1);
    // The test calls no change handler here; the post must receive 0.125 from ApplyAll alone.
    window->m_pGreen->SetPosition(0.125f);
    window->ApplyAll();
    EXPECT_FLOAT_EQ(Colour(post).g, 0.125f);
    EXPECT_FLOAT_EQ(Colour(other).g, 0.5f) << "another fence's part";
    EXPECT_EQ(post->GetVariable<int32>("textureindex"), 0) << "the jamb takes the pine of its own list";

    // At -1 there is no list entry whose name could be matched, and the -1 itself is handed on to
    // the post.
    rail->GetVariable<int32>("textureindex") = -1;
    window->ApplyAll();
    EXPECT_EQ(post->GetVariable<int32>("textureindex"), -1);

    // A gate copies no colour.
    GameObjectPtr gate = Object(u"gate", 4);
    gate->AddVariable<bool>("gate", true);
    // Only the focus moves; the window's target is still the rail. Were the target the source, the
    // post would turn to 0.875.
    focus->SetFocusId(4);
    window->m_pGreen->SetPosition(0.875f);
    window->ApplyAll();
    EXPECT_FLOAT_EQ(Colour(post).g, 0.125f);
}
// "applyall" hands the chosen part's attachments to its group along the links: a part's own
// kind ("_f_" for a field, "_j_" for a jamb) turns into the member's kind, any other name is
// copied as it is, and a part without attachments strips the others of theirs.
TEST_F(ColorSettingTest, ApplyAllCopiesThePartsAttachmentsToEachMemberInItsKind)
{
    struct Case
    {
        const char16_t* part;
        bool jamb;
        const char16_t* attachment; // none: the part has no attachment
        const char* jambGets;       // what the jamb member and the field member then carry
        const char* fieldGets;
    };
    // The first two rows are mirror images: from a field the cap becomes "wood_j_cap" for the
    // jamb, from a jamb it becomes "wood_f_cap" for the field. The lamp has no kind in its name
    // and stays the same for both. The last row expects empty lists.
    const Case cases[] = {
        {u"wood_f_rail", false, u"wood_f_cap", "wood_j_cap", "wood_f_cap"},
        {u"wood_j_post", true, u"wood_j_cap", "wood_j_cap", "wood_f_cap"},
        {u"wood_f_rail", false, u"wood_lamp", "wood_lamp", "wood_lamp"},
        {u"wood_f_rail", false, nullptr, "", ""},
    };
    std::vector<std::pair<std::string, std::string>> data;
    // Both kinds of the cap need a data file, because a copy for the other kind is made under the
    // converted name.
    for (const char* name : {"wood_f_cap", "wood_j_cap", "wood_lamp", "wood_old"})
        data.emplace_back(std::string("fence/") + name + ".ini", "parentnodename = top\n");
    UseData(data);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(guitest::Narrow(c.part) + " with " + (c.attachment ? guitest::Narrow(c.attachment) : "none"));
        // Each case uses ids 1 to 4 again, so the objects of the case before have to go first.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // The empty "childidlist" has to exist before anything is attached: it is the list that
        // takes up the ids of the attachments.
        const auto part = [&](const char16_t* name, uint32 id, bool jamb)
        {
            GameObjectPtr object = Object(name, id);
            object->AddVariable<bool>(jamb ? "jamb" : "fence", true);
            object->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{});
            return object;
        };
        // A failed ASSERT leaves only this lambda, not the test, and is the reason why it returns
        // nothing.
        const auto attach = [](const GameObjectPtr& holder, const char16_t* name)
        {
            GameObjectPtr made;
            AppGameObject::CreateObject(made, name, u"fence", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, -1, 0, 0);
            ASSERT_TRUE(made);
            ASSERT_TRUE(ObjectSubordinator::GetInstance()->Attach(holder->GetId(), made->GetId()));
        };
        GameObjectPtr chosen = part(c.part, 1, c.jamb);
        GameObjectPtr post = part(c.jamb ? u"wood_j_post2" : u"wood_j_post", 2, true);
        GameObjectPtr rail = part(c.jamb ? u"wood_f_rail" : u"wood_f_rail2", 3, false);
        GameObjectPtr stranger = part(u"stone_j_post", 4, true);
        // The rail is reached only through the post (1 to 2, then 2 to 3), so links must be
        // followed further than one step. The stone post is linked directly but belongs to another
        // fence.
        chosen->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>{2, 4});
        post->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>{3});
        if (c.attachment)
            attach(chosen, c.attachment);
        // Each of them starts with an old attachment, so the checks tell a replaced one, a
        // stripped one and an untouched one apart.
        for (const GameObjectPtr& member : {post, rail, stranger})
            attach(member, u"wood_old");
        // Joins the names with commas, so an old attachment left beside the new one would read
        // "wood_old,wood_j_cap" and fail. Ids the manager no longer knows are left out.
        const auto carried = [](const GameObjectPtr& holder)
        {
            std::string names;
            for (uint32 id : holder->GetVariable<STDvector<uint32>>("childidlist"))
            {
                GameObjectPtr child;
                if (GameObjectManager::GetInstance()->GetObject(id, &child))
                    names += (names.empty() ? "" : ",") + guitest::Narrow(child->GetName());
            }
            return names;
        };
        FOCUSSYSTEM()->SetFocusId(1);
        GuiColorSetting* window = OpenFor(1);
        window->ApplyAll();
        EXPECT_EQ(carried(post), c.jambGets);
        EXPECT_EQ(carried(rail), c.fieldGets);
        EXPECT_EQ(carried(stranger), "wood_old") << "another fence's post is no member";
        // The source keeps exactly its own attachment, neither losing it nor gaining a second
        // copy.
        EXPECT_EQ(carried(chosen), c.attachment ? guitest::Narrow(c.attachment) : "");
    }
}

// "applyall" on an animal: its fur's green changes on it alone (no fence, no group colour),
// and its attachments go to the animals linked to it whose names begin with its whole name,
// under their own names. A copy a member cannot take (no list to hang it in) goes to the next
// member; one that no member takes is destroyed.
TEST_F(ColorSettingTest, ApplyAllOnAnAnimalCopiesItsAttachmentsToItsKinOnly)
{
    UseData({{"animal/sheep_bell.ini", "parentnodename = neck\n"}});
    GameObjectManager* objects = GameObjectManager::GetInstance();
    objects->RemoveAllObjects(false);
    // With holds false the animal has no "childidlist", and a copy of the bell cannot be attached
    // to it.
    const auto animal = [&](const char16_t* name, uint32 id, bool holds)
    {
        GameObjectPtr object(new GameObject(name, u"animal", false));
        object->SetId(id);
        object->AddVariable<bool>("animal", true);
        object->AddVariable<NiColorA>("colorfur", NiColorA{0.5f, 0.5f, 0.5f, 1.0f});
        if (holds)
            object->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{});
        objects->AddObject(object);
        return object;
    };
    GameObjectPtr sheep = animal(u"sheep", 1, true);
    GameObjectPtr lamb = animal(u"sheep_lamb", 2, false);
    GameObjectPtr ewe = animal(u"sheep_ewe", 3, true);
    GameObjectPtr ram = animal(u"sheep_ram", 4, false);
    GameObjectPtr goat = animal(u"goat", 5, true);
    // The order of the links decides the outcome. The lamb cannot take the first copy, so it
    // passes to the ewe; the ram cannot take the next one, and the goat after it is no kin, so
    // that copy is destroyed.
    sheep->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>{2, 3, 4, 5});
    GameObjectPtr bell;
    AppGameObject::CreateObject(bell, u"sheep_bell", u"animal", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, -1, 0, 0);
    ASSERT_TRUE(bell);
    ASSERT_TRUE(ObjectSubordinator::GetInstance()->Attach(1, bell->GetId()));
    const auto bells = [&](const GameObjectPtr& holder)
    {
        size_t count = 0;
        // The lamb and the ram have no such list, so it is asked for before it is read.
        if (holder->HasVariable<STDvector<uint32>>("childidlist"))
            for (uint32 id : holder->GetVariable<STDvector<uint32>>("childidlist"))
            {
                GameObjectPtr child;
                // Adds 1 or 0. The name is read only when the lookup has found the child.
                count += objects->GetObject(id, &child) && child->GetName() == u"sheep_bell";
            }
        return count;
    };
    // Counts the bells in the manager wherever they hang, so a copy that was made but left loose
    // would show up as a third.
    const auto bellObjects = [&]()
    {
        STDvector<uint32> ids;
        objects->FindObjectIds(ids, u"animal", u"sheep_bell");
        return ids.size();
    };

    // Without the fur option an animal's sliders are disabled.
    GetGraphicSettings().m_uEnabledFeatures = kFeatureFur;
    FOCUSSYSTEM()->SetFocusId(1);
    GuiColorSetting* window = OpenFor(1);
    window->m_pGreen->SetPosition(0.25f);
    window->ApplyAll();
    EXPECT_FLOAT_EQ(sheep->GetVariable<NiColorA>("colorfur").g, 0.25f);
    for (const GameObjectPtr& other : {lamb, ewe, ram, goat})
        EXPECT_FLOAT_EQ(other->GetVariable<NiColorA>("colorfur").g, 0.5f) << Narrow(other->GetName());
    EXPECT_EQ(bells(sheep), 1u);
    EXPECT_EQ(bells(ewe), 1u) << "the copy the lamb could not take";
    EXPECT_EQ(bells(goat), 0u) << "no kin of the sheep";
    EXPECT_EQ(bellObjects(), 2u) << "the copy the ram could not take is gone";
}

// The sample layout at 1024 x 768: each bar's arrows, track and thumb are the layout's pictures
// at their places, the slider spans the track between the arrows, and a click at the red
// track's left end colours the object. Arrows laid out as buttons gave the bar blank stand-ins
// of no size, and with them a slider, track and thumb of none.
TEST_F(ColorSettingTest, TheSampleBarsLieBetweenTheirArrowsAndAClickOnTheTrackColours)
{
    // Uses the sample's table instead of the small one from SetUp; the pixel values below belong
    // to it.
    SampleTables({"colorsetting"});
    GameObjectPtr object = Object(u"bench", 1);
    GuiColorSetting* window = OpenFor(1);
    // The window slides in from the right.
    for (int tick = 0; tick < 200 && window->GetPixelX() != 0; ++tick)
        manager->Update();
    ASSERT_EQ(window->GetPixelX(), 0);
    struct Row
    {
        gui::ScrollBar* bar;
        const char *left, *right, *track, *thumb;
        int32 y;
    };
    const Row rows[] = {
        {window->m_pRed, "scrollred_left", "scrollred_right", "scrollredback", "scrollred_thumb", 207},
        {window->m_pGreen, "scrollgreen_left", "scrollgreen_right", "scrollgreen_back", "scrollgreen_thumb",
         246},
        {window->m_pBlue, "scrollblue_left", "scrollblue_right", "scrollblue_back", "scrollblue_thumb", 284},
    };
    auto rect = [](const gui::Component* c) {
        return std::vector<int32>{c->GetPixelX(), c->GetPixelY(), c->GetPixelWidth(), c->GetPixelHeight()};
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.track);
        gui::Slider* slider = row.bar->GetSlider();
        ASSERT_NE(slider, nullptr);
        ASSERT_NE(slider->GetThumb(), nullptr);
        EXPECT_EQ(Narrow(row.bar->GetBackButton()->GetStatePicture(0)->GetName()), row.left);
        EXPECT_EQ(Narrow(row.bar->GetForwardButton()->GetStatePicture(0)->GetName()), row.right);
        EXPECT_EQ(Narrow(slider->GetThumb()->GetStatePicture(0)->GetName()), row.thumb);
        EXPECT_EQ(Narrow(slider->GetTrack()->GetName()), row.track);
        // The pieces join without a gap: the left arrow ends at 809 + 20 = 829, where the slider
        // begins, and the slider ends at 829 + 134 = 963, where the right arrow begins.
        EXPECT_EQ(rect(row.bar->GetBackButton()), (std::vector<int32>{809, row.y, 20, 23}));
        EXPECT_EQ(rect(row.bar->GetForwardButton()), (std::vector<int32>{963, row.y, 20, 23}));
        // The thumb is 15 wide, which leaves 134 - 15 = 119 pixels to move in; half of that is
        // 59.5, rounded to 60.
        EXPECT_EQ(rect(slider), (std::vector<int32>{829, row.y, 134, 23}));
        EXPECT_EQ(rect(slider->GetTrack()), (std::vector<int32>{829, row.y, 133, 23}));
        // The thumb at the object's 0.5, halfway along the slider's free 119 pixels, rounded.
        EXPECT_EQ(rect(slider->GetThumb()), (std::vector<int32>{829 + 60, row.y, 15, 23}));
    }
    EXPECT_FALSE(records.Has("Could not get")) << "every part the bars take is in the layout";

    // Two pixels inside the red track's left end and 11 below its top at 207. The thumb begins at
    // 889, so the press meets the track and not the thumb.
    MoveTo(831, 218);
    EventData press = Event(evtKeyPress, kInputMouseLeft);
    manager->KeyPress(press);
    EventData release = Event(evtKeyRelease, kInputMouseLeft);
    manager->KeyRelease(release);
    // A press this close to the end gives exactly 0, and the thumb comes to lie at the slider's
    // left edge, 829.
    EXPECT_FLOAT_EQ(window->m_pRed->GetPosition(), 0.0f);
    EXPECT_FLOAT_EQ(Colour(object).r, 0.0f);
    EXPECT_FLOAT_EQ(Colour(object).g, 0.5f);
    EXPECT_EQ(window->m_pRed->GetSlider()->GetThumb()->GetPixelX(), 829);
}
} // namespace
