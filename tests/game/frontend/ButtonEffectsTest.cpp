// The three button looks as the controllers they build: per controller its target, kind,
// gate and end values, read back as one line each, and what the looks do on a running GUI.
#include <gtest/gtest.h>

#include <sstream>

#include "FrontendFixture.h"
#include "base/gui/Button.h"
#include "base/gui/ControllerSetColor.h"
#include "base/gui/ControllerSetUVPosSize.h"
#include "base/gui/ControllerWait.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "game/frontend/ButtonEffects.h"

namespace
{
using frontendtest::FrontendFixture;
using Query = bool (gui::Component::*)() const;

// Pairs a component's state query with the word that stands for it in the expected rows. A gate
// can only be read back by name if its query is listed in kQueries.
struct Named
{
    const char* name;
    Query query;
};
// QueryName searches this list from the front and returns the first match. An effect gated on a
// query that is not listed here shows up as "?" in its row.
const Named kQueries[] = {
    {"disabled", &gui::Component::IsDisabled},       {"over", &gui::Component::IsInside},
    {"pressed", &gui::Component::IsPressed},         {"overpressed", &gui::Component::IsInsideAndPressed},
    {"selected", &gui::Component::MatchesLink},      {"done", &gui::Component::IsDone},
    {"shown", &gui::Component::IsVisible},           {"focused", &gui::Component::HasFocus},
    {"focusedkey", &gui::Component::HasFocusAndReturnDown},
};

// Builds one button with an overlay picture, a state picture and a child marker, then turns the
// controllers attached to them into text. A test compares whole tables of such rows, so a wrong
// target, value, duration or gate shows as one differing line.
class ButtonEffectsTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        button = new gui::Button();
        button->SetRelRect(0.1f, 0.1f, 0.2f, 0.2f, true);
        overlay = new gui::Picture();
        button->SetOverlay(overlay);
        state = new gui::Picture();
        button->SetStatePictures(state);
        marker = new gui::Picture();
        button->AddChild(marker, true, true);
        // Placed once they are the button's: joining it lays them out again.
        overlay->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        // The state picture sits off centre and is not square, so scaling about its centre moves x
        // and y by different amounts. A mix-up of the axes or of position and size would change
        // the rows.
        state->SetRelRect(0.1f, 0.2f, 0.5f, 0.4f, true);
        marker->SetRelRect(0.0f, 0.0f, 0.5f, 0.5f, true);
        reference.SetName(u"7");
    }
    void TearDown() override
    {
        // Only the button is deleted by hand; the three pictures were handed to it in SetUp. It
        // goes before the base fixture is torn down.
        delete button;
        FrontendFixture::TearDown();
    }
    // "who: gate" with who the owner's letter and the queries by group.
    std::string Gate(const gui::Condition& condition) const
    {
        // The words stand in the order of the condition's three query groups: index 0 must all
        // hold, 1 must not hold, 2 needs one that holds. Empty groups are left out, so a
        // controller without a gate yields an empty string and its row ends right after the bar.
        const char* groups[] = {"all", "none", "any"};
        std::string out;
        for (int group = 0; group < 3; ++group)
        {
            if (condition.m_queries[group].empty())
                continue;
            out += std::string(out.empty() ? "" : " ") + groups[group] + ":";
            for (const gui::Condition::Query* query : condition.m_queries[group])
                out += " " + QueryName(*query);
        }
        return out;
    }
    std::string QueryName(const gui::Condition::Query& query) const
    {
        // A query matches when both the object and the method are the same, so the owner has to be
        // tried along with the name. The button's queries carry no prefix and the marker's read as
        // "marker.shown".
        const std::pair<const gui::Component*, const char*> owners[] = {{button, ""}, {marker, "marker."}};
        for (const auto& [owner, prefix] : owners)
            for (const Named& named : kQueries)
                if (query.Equals(MethodCallbackConst<gui::Component, bool>(owner, named.query)))
                    return std::string(prefix) + named.name;
        return "?";
    }
    static std::string Colour(const gui::GuiColor& c)
    {
        // The stream's default format rounds to six significant digits, so 0.1f prints as 0.1 and
        // 1.0f as 1. The expected rows rely on these short forms.
        std::ostringstream out;
        out << "(" << c.r << " " << c.g << " " << c.b << " " << c.a << ")";
        return out.str();
    }
    std::string Describe(const gui::Controller* controller) const
    {
        std::ostringstream out;
        const gui::Component* target = controller->GetTarget();
        // Whatever is not the button, the overlay or the state picture is called the marker, so
        // Table should be given these four components only.
        out << (target == button ? "button" : target == overlay ? "overlay" : target == state ? "state" : "marker");
        if (auto* colour = dynamic_cast<const gui::ControllerSetColor*>(controller))
            out << " colour " << Colour(colour->m_kEnd[0]) << Colour(colour->m_kEnd[1]) << Colour(colour->m_kEnd[2])
                << " " << colour->m_iDuration;
        else if (auto* rect = dynamic_cast<const gui::ControllerSetUVPosSize*>(controller))
            out << " rect " << rect->m_fEnd[0] << " " << rect->m_fEnd[1] << " " << rect->m_fEnd[2] << " "
                << rect->m_fEnd[3] << " " << rect->m_iDuration;
        else if (auto* wait = dynamic_cast<const gui::ControllerWait*>(controller))
            out << " wait " << wait->m_iDuration;
        out << " | " << Gate(*controller);
        return out.str();
    }
    std::vector<std::string> Table(const std::vector<const gui::Component*>& owners) const
    {
        // Rows come out by owner in the order passed and then in the order the owner holds its
        // controllers, so the comparison also pins the order in which an effect adds them.
        std::vector<std::string> rows;
        for (const gui::Component* owner : owners)
            for (const gui::Controller* controller : owner->GetControllers())
                rows.push_back(Describe(controller));
        return rows;
    }

    gui::Button* button = nullptr;
    gui::Picture* overlay = nullptr;
    gui::Picture* state = nullptr;
    gui::Picture* marker = nullptr;
    // A plain member that outlives the button, which TearDown deletes first. The button's
    // m_pLinkedObject points here while a test runs.
    gui::Text reference;
};

// Uses a hover scale of 2 and a pressed scale of 0.5, whose results are exact in binary, and the
// durations 6 and 9, which can be told apart in the rows.
TEST_F(ButtonEffectsTest, ItemHoverEffectsFadeInGrowUnderTheMouseAndKeepASelectedCellsSize)
{
    // An unusual colour, so the first row proves that the disabled tint is taken from the standard
    // values and is not built in.
    STDVALUES()->m_kDisabledColor = {0.4f, 0.4f, 0.4f, 0.8f};
    // The null entry in the list must be passed over. The marker gets scaling rows of its own and
    // also blocks the pressed and hover tints of the button while it is shown.
    AddItemHoverEffects(button, &reference, 2.0f, 0.5f, 6, 9, {marker, nullptr});
    EXPECT_EQ(button->m_pLinkedObject, &reference);
    // Rectangles scale about their centre. The state picture 0.1 0.2 0.5 0.4 has its centre at
    // 0.35 0.4; at scale 2 the size is 1 by 0.8 and the corner 0.35 - 0.5 = -0.15 and 0.4 - 0.4 =
    // 0. At scale 0.5 the size is 0.25 by 0.2 and the corner 0.225 0.3.
    const std::vector<std::string> expected = {
        "button colour (0.4 0.4 0.4 0.8)(0 0 0 0)(1 1 1 1) 8 | all: disabled",
        "button wait 5 | none: done",
        "button colour (1 1 1 0)(0 0 0 0)(1 1 1 1) 25 | none: done",
        "button colour (0.5 0.5 0.5 1)(0 0 0 0)(1 1 1 1) 8 | all: pressed over done none: marker.shown",
        "button colour (1 1 1 1)(0.1 0.1 0.1 0)(1 1 1 1) 8 | all: over done none: marker.shown",
        "button colour (1 1 1 1)(0 0 0 0)(1 1 1 1) 9 | ",
        "overlay rect 0 0 1 1 0 | all: done selected",
        "overlay rect 0 0 1 1 3 | all: done none: overpressed over",
        "overlay rect 0.25 0.25 0.5 0.5 6 | all: pressed over done",
        "overlay rect -0.5 -0.5 2 2 6 | all: over done",
        "state rect 0.1 0.2 0.5 0.4 0 | all: done selected",
        "state rect 0.1 0.2 0.5 0.4 3 | all: done none: overpressed over",
        "state rect 0.225 0.3 0.25 0.2 6 | all: pressed over done",
        "state rect -0.15 0 1 0.8 6 | all: over done",
        "marker rect 0 0 0.5 0.5 0 | all: done selected",
        "marker rect 0 0 0.5 0.5 3 | all: done none: overpressed over",
        "marker rect 0.125 0.125 0.25 0.25 6 | all: pressed over done",
        "marker rect -0.25 -0.25 1 1 6 | all: over done",
    };
    EXPECT_EQ(Table({button, overlay, state, marker}), expected);
}

TEST_F(ButtonEffectsTest, ScalesOfOneLeaveTheRectanglesAndNoReferenceBuildsNothing)
{
    // Without a reference or without a button the call must return before it adds a controller or
    // sets the link.
    AddItemHoverEffects(button, nullptr, 1.3f, 0.7f, 6, 9);
    AddItemHoverEffects(nullptr, &reference, 1.3f, 0.7f, 6, 9);
    EXPECT_TRUE(button->GetControllers().empty());
    EXPECT_TRUE(overlay->GetControllers().empty());
    EXPECT_EQ(button->m_pLinkedObject, nullptr);

    AddItemHoverEffects(button, &reference, 1.0f, 1.0f, 6, 9);
    for (const gui::Controller* controller : overlay->GetControllers())
    {
        const auto* rect = dynamic_cast<const gui::ControllerSetUVPosSize*>(controller);
        // Stops the test here if another kind of controller turns up, as the next line reads
        // through the pointer.
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(std::vector<float>(rect->m_fEnd, rect->m_fEnd + 4), (std::vector<float>{0, 0, 1, 1}));
    }
    EXPECT_EQ(button->GetControllers().size(), 6u) << "the tints still apply";
    EXPECT_TRUE(marker->GetControllers().empty()) << "a marker not passed is no part";
}

TEST_F(ButtonEffectsTest, ANewCellStaysClearUntilItsWaitMarksItDone)
{
    AddItemHoverEffects(button, &reference, 1.5f, 0.5f, 1, 1, {marker, nullptr});
    EXPECT_FALSE(button->IsDone());
    // The bound of 12 updates makes a wait that never finishes fail the test instead of hanging
    // it.
    for (int i = 0; i < 12 && !button->IsDone(); ++i)
        button->Update();
    EXPECT_TRUE(button->IsDone()) << "the wait marks it done";
}

TEST_F(ButtonEffectsTest, BlinkAndPictureEffectsFollowTheirTables)
{
    AddButtonBlinkEffect(nullptr);
    // A null button gives up the whole call, even though both pictures are valid.
    AddPictureButtonEffects(nullptr, overlay, state, 0.8f);
    EXPECT_TRUE(overlay->GetControllers().empty());

    AddButtonBlinkEffect(button);
    const std::vector<std::string> blink = {
        "button colour (1 1 1 1)(0 0 0 0)(0 0 0.8 1) 8 | all: selected",
        "button colour (1 1 1 1)(0 0 0 0)(0 0 0.5 1) 8 | none: overpressed over selected",
        "button colour (1 1 1 1)(0 0 0 0)(0 0 0.3 1) 8 | all: pressed none: selected",
        "button colour (1 1 1 1)(0 0 0 0)(0 0 0.5 1) 8 | all: over none: selected",
    };
    EXPECT_EQ(Table({button}), blink);

    // The blink rows must go first, since the table below lists every controller the button holds.
    button->DeleteControllers();
    AddPictureButtonEffects(button, overlay, nullptr, 0.5f);
    // The hover rectangle grows by 0.025 in all, half of it on each side: the corner moves to
    // -0.0125 and the size becomes 1.025.
    const std::vector<std::string> pictures = {
        "button colour (1 1 1 1)(0 0 0 0)(1 1 1 1) 8 | none: overpressed over focused",
        "button colour (0.5 0.5 0.5 1)(0 0 0 0)(1 1 1 1) 8 | any: overpressed focusedkey",
        "button colour (1 1 1 1)(0.05 0.05 0.05 0)(1 1 1 1) 8 | any: over focused",
        "overlay rect 0 0 1 1 1 | none: overpressed over focused",
        "overlay rect 0.25 0.25 0.5 0.5 1 | any: overpressed focusedkey",
        "overlay rect -0.0125 -0.0125 1.025 1.025 1 | any: over focused",
    };
    EXPECT_EQ(Table({button, overlay}), pictures);

    // Row 6 grows by 2.5 % whatever the pressed scale says.
    overlay->DeleteControllers();
    // The state picture is passed for the first time, so its three rows come from this call alone.
    // The overlay was emptied above, and its last controller is the hover row.
    AddPictureButtonEffects(button, overlay, state, 3.0f);
    const auto* hover = dynamic_cast<const gui::ControllerSetUVPosSize*>(overlay->GetControllers().back());
    ASSERT_NE(hover, nullptr);
    EXPECT_FLOAT_EQ(hover->m_fEnd[2], 1.025f);
    EXPECT_EQ(state->GetControllers().size(), 3u) << "the second picture's rows";
}
} // namespace
