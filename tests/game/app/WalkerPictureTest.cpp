// The sample avatar in the debug state's pictures on the OpenGL device, headless: the game
// runs the sample data with the state's stopped clock, and the AI is stepped between frames as
// the developer's step key does. The avatar's orange pixels lie where its place along its way
// is seen (standing at A, walking past the crate to B, through the door, playing 440 at C,
// standing at D), never on a crate; the camera chases it, so they stay about one point of the
// picture while the crates pass by, and a wheel step in makes them grow; its model plays the
// walk on the legs, and the door's red panel swings open before it. The places it passes are
// traced in golden/walker_trace.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/EventData.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiPixelData.h"
#include "game/airline/AppAI.h"
#include "game/app/Game.h"
#include "tests/game/app/AvatarWay.h"
#include "tests/game/app/PictureGame.h"
#include "game/actors/SystemTimeAnimController.h"
#include "tests/support/GoldenFile.h"
#include "tools/scenegen/SceneBuilders.h"

namespace walkerpicturetest
{
namespace
{
// The avatar's lit orange: red ahead, green well below it, hardly any blue. The runway
// lights' amber has more green, the airliner's red fin less, the apron, lawn and sky are grey,
// green and blue.
bool IsWalkerOrange(int r, int g, int b)
{
    return r >= 90 && 4 * g >= r && 10 * g <= 6 * r && 8 * b <= r;
}

// The crates' and the wall's lit blue: blue well ahead of green and red. The sky's blue has
// more green, the lake's water more of both.
bool IsCrateBlue(int r, int g, int b)
{
    return b >= 90 && 2 * g <= b && 3 * r <= b;
}

struct Mask
{
    int count = 0;
    float x = 0.0f;
    float y = 0.0f;
};

struct ScreenBox
{
    float x0 = 1e9f;
    float y0 = 1e9f;
    float x1 = -1e9f;
    float y1 = -1e9f;
};

class WalkerPicture : public apptest::PictureGame
{
protected:
    WalkerPicture() : PictureGame("walkerpicture") {}

    // A frame drawn and read back: the avatar's orange pixels, their count and centroid. As in
    // the window's frame, a timer tick comes first: it advances the models' animations to the
    // game time the steps reached, which the update's requests then retarget.
    Mask Shoot()
    {
        EventSystem* events = EVENTSYSTEM();
        events->Update(events->GetTime() + 1.5f * events->GetTickInterval());
        m_game->Update();
        m_game->Render();
        return ReadBack();
    }

    // The same frame drawn again without the objects (the update makes the draw list, so it
    // runs again): the avatar's orange about it.
    Mask DrawnWithout(const std::vector<GameObjectPtr>& objects, GameObject& avatar)
    {
        for (const GameObjectPtr& object : objects)
            object->GetVariable<bool>(INVISIBLE) = true;
        m_game->Update();
        m_game->Render();
        for (const GameObjectPtr& object : objects)
            object->GetVariable<bool>(INVISIBLE) = false;
        ReadBack();
        return OrangeAround(avatar);
    }

    // The frame drawn last, read back: the avatar's orange pixels in all of it.
    Mask ReadBack()
    {
        NiRefPtr<NiPixelData> frame = m_game->m_spRenderer->CaptureFrameBufferPixels(nullptr);
        m_lastFrame.clear();
        if (!frame || frame->GetLayout().GetBytesPerPixel() != 4)
            return Mask();
        m_width = frame->GetWidth();
        m_height = frame->GetHeight();
        int shifts[3] = {};
        uint32 masks[3] = {};
        for (unsigned c = 0; c < 3; ++c)
        {
            masks[c] = frame->GetLayout().GetMask(c);
            for (uint32 m = masks[c]; m && !(m & 1); m >>= 1)
                ++shifts[c];
        }
        m_lastFrame.reserve(std::size_t{m_width} * m_height * 3);
        for (uint32 i = 0; i < m_width * m_height; ++i)
        {
            uint32 value = 0;
            std::memcpy(&value, frame->GetPixels(0) + std::size_t{i} * 4u, 4);
            for (unsigned c = 0; c < 3; ++c)
                m_lastFrame.push_back(static_cast<uint8_t>((value & masks[c]) >> shifts[c]));
        }
        return Masked(&IsWalkerOrange, 0.0f, 0.0f, float(m_width), float(m_height));
    }

    // The pixels of the last frame inside the box (x0, y0)-(x1, y1) that pass the colour test.
    Mask Masked(bool (*test)(int, int, int), float x0, float y0, float x1, float y1) const
    {
        Mask mask;
        double sx = 0.0, sy = 0.0;
        const int left = std::max(0, int(x0)), top = std::max(0, int(y0));
        const int right = std::min(int(m_width), int(x1) + 1), bottom = std::min(int(m_height), int(y1) + 1);
        for (int y = top; y < bottom && !m_lastFrame.empty(); ++y)
            for (int x = left; x < right; ++x)
            {
                const uint8_t* p = &m_lastFrame[(std::size_t(y) * m_width + std::size_t(x)) * 3];
                if (!test(p[0], p[1], p[2]))
                    continue;
                ++mask.count;
                sx += x + 0.5;
                sy += y + 0.5;
            }
        if (mask.count > 0)
        {
            mask.x = float(sx / mask.count);
            mask.y = float(sy / mask.count);
        }
        return mask;
    }

    // The pixel of a world point in the last frame read back, top row first.
    bool Project(const NiPoint3& world, float& x, float& y) const
    {
        float sx = 0.0f, sy = 0.0f;
        if (!CAMERASYSTEM()->GetMasterCamera()->WorldPtToScreenPt(world, sx, sy))
            return false;
        x = sx * float(m_width);
        y = (1.0f - sy) * float(m_height);
        return true;
    }

    // The screen box of the upright box standing on at with the half extents.
    ScreenBox Box(const NiPoint3& at, float halfX, float halfY, float height) const
    {
        ScreenBox box;
        for (const float dx : {-halfX, halfX})
            for (const float dy : {-halfY, halfY})
                for (const float z : {0.0f, height})
                {
                    float px = 0.0f, py = 0.0f;
                    if (!Project(NiPoint3(at.x + dx, at.y + dy, at.z + z), px, py))
                        continue;
                    box.x0 = std::min(box.x0, px);
                    box.y0 = std::min(box.y0, py);
                    box.x1 = std::max(box.x1, px);
                    box.y1 = std::max(box.y1, py);
                }
        return box;
    }

    ScreenBox Box(GameObject& object) const
    {
        const NiPoint3 half = object.GetVariable<NiPoint3>(DIMENSION);
        return Box(object.GetVariable<NiPoint3>(TRANSLATION), half.x, half.y, 2.0f * half.z);
    }

    // The orange within kSearchMargin of the avatar's screen box. Elsewhere the swaying lawn
    // behind the airliner's red edge passes for orange now and then, and the avatar behind the
    // wall shows only a few pixels.
    Mask OrangeAround(GameObject& avatar) const
    {
        constexpr float kSearchMargin = 20.0f;
        const ScreenBox box = Box(avatar);
        return Masked(&IsWalkerOrange, box.x0 - kSearchMargin, box.y0 - kSearchMargin, box.x1 + kSearchMargin,
                      box.y1 + kSearchMargin);
    }

    // The door panel's red inside the box its opening spans on screen (its place, a panel's
    // width about it and its height), in the last frame read back.
    Mask RedInDoor(GameObject& door)
    {
        const NiPoint3 half = door.GetVariable<NiPoint3>(DIMENSION);
        const ScreenBox box = Box(door.GetVariable<NiPoint3>(TRANSLATION), half.x, half.x, 2.0f * half.z);
        return Masked([](int r, int g, int b) { return r >= 90 && 4 * g < r && 4 * b < r; }, box.x0, box.y0, box.x1,
                      box.y1);
    }

    uint32 m_width = 0;
    uint32 m_height = 0;
    // Red, green and blue of every pixel, top row first.
    std::vector<uint8_t> m_lastFrame;
};

float Distance(float dx, float dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

std::string Line(int step, const NiPoint3& centre)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%d %.1f %.1f %.1f", step, centre.x, centre.y, centre.z);
    return text;
}
} // namespace

TEST_F(WalkerPicture, TheAvatarsOrangeFollowsItsPlaceAlongItsWayAndTheDoorSwingsOpen)
{
    apptest::AvatarWay way;
    ASSERT_TRUE(way.Find()) << way.m_why;
    GameObject& walker = *way.m_avatar;
    GameObject& door = *way.m_door;
    ASSERT_NE(walker.GetBound(), nullptr);
    GraphicObject* graphic = GRAPHICSYSTEM()->GetGraphicObject(walker.GetId());
    ASSERT_NE(graphic, nullptr);
    ASSERT_NE(graphic->GetActorManager(), nullptr);
    std::vector<GameObjectPtr> crates;
    for (const GameObjectPtr& block : way.m_obstacles)
        if (block->GetName() == u"crate")
            crates.push_back(block);
    bool cratesSeen = false;
    // The first frames bring tiles and pictures up to date; the stopped clock moves nothing.
    for (int frame = 0; frame < 4; ++frame)
        Shoot();
    const Mask still = Shoot();
    ASSERT_GT(still.count, 0) << "no orange in the picture";

    // At A, beside the crate, at B, before the door, behind the open door (the wall hides it:
    // only the door is looked at), at C, at D.
    const struct
    {
        int step;
        bool seen;
        bool traced;
    } shots[] = {{0, true, true},      {225, true, true},   {500, true, true},
                 {750, true, false},    {1000, false, false}, {1250, true, false},
                 {apptest::AvatarWay::kSteps, true, true}};
    std::vector<Mask> masks;
    std::vector<Mask> blues;
    std::vector<std::string> trace;
    Mask doorClosed;
    Mask doorOpen;
    int shotsOnLegs = 0;
    int step = 0;
    for (const auto& shot : shots)
    {
        for (; step < shot.step; ++step)
        {
            APPAI()->UpdateAITime();
            // Frames between the steps, as the window draws them, keep the animation going.
            // They miss the short stands at the corners (about steps 240-265 and 540-565):
            // so few frames would stretch the model's fade into a stand and back over
            // hundreds of steps.
            if (step % 50 == 25)
                Shoot();
        }
        SCOPED_TRACE("step " + std::to_string(shot.step));
        Shoot();
        const Mask mask = OrangeAround(walker);
        const NiPoint3 centre = walker.GetBound()->m_kCenter;
        float px = 0.0f, py = 0.0f;
        ASSERT_TRUE(Project(centre, px, py)) << "the avatar left the view";
        if (shot.seen)
        {
            ASSERT_GT(mask.count, 0) << "no orange about the avatar";
            EXPECT_NEAR(mask.x, px, 10.0f);
            EXPECT_NEAR(mask.y, py, 10.0f);
        }
        // On a leg the avatar asks for the walk, and its model has blended into it.
        if (way.OnLeg(walker.GetVariable<NiPoint3>(TRANSLATION)))
        {
            ++shotsOnLegs;
            EXPECT_EQ(static_cast<int32>(walker.GetVariable<AnimCode>(ANIMATION)), 114) << "the walk asked for";
            EXPECT_EQ(graphic->GetActorManager()->GetCurrentID(), 114) << "the walk played";
        }
        const float doorTime = door.GetVariable<float>(TIME);
        if (doorTime <= 0.0f && doorClosed.count == 0)
            doorClosed = RedInDoor(door);
        if (doorTime >= door.GetVariable<float>(MAXTIME))
            doorOpen = RedInDoor(door);
        if (shot.traced)
        {
            masks.push_back(mask);
            blues.push_back(Masked(&IsCrateBlue, 0.0f, 0.0f, float(m_width), float(m_height)));
            trace.push_back(Line(shot.step, centre));
        }
        // Off the crates: seen from outside, a crate hides whatever of the avatar is drawn in
        // it, so the frame drawn again without the crates shows no more of its orange. (The
        // crate's screen box would also hold the avatar walking before it.)
        const int blueDrawn = Masked(&IsCrateBlue, 0.0f, 0.0f, float(m_width), float(m_height)).count;
        const Mask bare = DrawnWithout(crates, walker);
        const int blueLeft = Masked(&IsCrateBlue, 0.0f, 0.0f, float(m_width), float(m_height)).count;
        if (shot.seen)
        {
            EXPECT_LE(bare.count - mask.count, 2) << "a crate hides the avatar's orange";
            cratesSeen = cratesSeen || blueLeft < blueDrawn;
        }
    }
    EXPECT_GT(shotsOnLegs, 0);
    EXPECT_TRUE(cratesSeen) << "no crate in the pictures of the avatar";
    // The camera chases the avatar: at A, beside the crate and at B its orange stays about one
    // point of the picture while the crates and the wall pass by.
    ASSERT_EQ(masks.size(), 4u);
    const float meanX = (masks[0].x + masks[1].x + masks[2].x) / 3.0f;
    const float meanY = (masks[0].y + masks[1].y + masks[2].y) / 3.0f;
    for (std::size_t a = 0; a < 3; ++a)
    {
        EXPECT_LE(Distance(masks[a].x - meanX, masks[a].y - meanY), 40.0f) << "shot " << a;
        if (a == 0)
            continue;
        ASSERT_GT(blues[a].count, 0) << "no crate in shot " << a;
        EXPECT_GE(Distance(blues[a].x - blues[a - 1].x, blues[a].y - blues[a - 1].y), 30.0f)
            << "the crates stood still between shots " << a - 1 << " and " << a;
    }
    // A wheel step in brings the view nearer: the orange grows. The window's frame takes the
    // input at once; the frames run until the zoom has stopped.
    const int before = masks[3].count;
    EVENTSYSTEM()->PostEvent(EventData{evtMouseWheel, 0, 0, 120});
    EVENTSYSTEM()->Update(EVENTSYSTEM()->GetTime());
    int nearer = Shoot().count;
    for (int frame = 0, still = 0; frame < 200 && still < 5; ++frame)
    {
        const int count = Shoot().count;
        still = count == nearer ? still + 1 : 0;
        nearer = count;
    }
    EXPECT_GE(nearer * 10, before * 13) << "the orange grew from " << before << " to " << nearer << " pixels";
    ASSERT_GT(doorClosed.count, 0) << "no red of the closed door";
    ASSERT_GT(doorOpen.count, 0) << "no red of the open door";
    const float dx = doorOpen.x - doorClosed.x;
    const float dy = doorOpen.y - doorClosed.y;
    EXPECT_GE(dx * dx + dy * dy, 8.0f * 8.0f) << "the door's panel did not swing";
    EXPECT_TRUE(testsupport::MatchesGolden("game/app", "walker_trace.txt", trace));
}
} // namespace walkerpicturetest

namespace walkerpicturetest
{
namespace
{
// The lawn's colours, each looked for inside its object's screen box only. The faces the camera
// sees there lie in the sun's shade, so the colours are the dim ambient's: the balloon's and the
// dial's white grey (neutral, from 75 up to the lit tops' full white), the clock hand's black,
// the windsock's purple (red and blue far above green), the trolley spoke's red.
bool IsLawnWhite(int r, int g, int b)
{
    return std::min({r, g, b}) >= 75 && std::max({r, g, b}) - std::min({r, g, b}) <= 10;
}
bool IsHandBlack(int r, int g, int b)
{
    return std::max({r, g, b}) <= 30;
}
bool IsSockPurple(int r, int g, int b)
{
    return b >= 50 && r >= 40 && 3 * g < r;
}
bool IsSpokeRed(int r, int g, int b)
{
    return r >= 60 && 4 * g < r && 4 * b < r;
}

class LawnPicture : public WalkerPicture
{
protected:
    // The pixels of the test inside the object's screen box, its centroid from the box's corner.
    Mask InBox(bool (*test)(int, int, int), GameObject& object) const
    {
        const ScreenBox box = Box(object);
        Mask mask = Masked(test, box.x0, box.y0, box.x1, box.y1);
        mask.x -= box.x0;
        mask.y -= box.y0;
        return mask;
    }
    void Steps(int count)
    {
        for (int step = 0; step < count; ++step)
        {
            APPAI()->UpdateAITime();
            if (step % 50 == 0)
                Shoot();
        }
        Shoot();
    }
};
} // namespace

// Beside the way: the balloons shrinking as they wear, the clock's white dial with its black
// hand at the injected local time, the windsock waving, the trolley's red spoke as it circles on the lawn, and the waypoints' posts, which the edit-mode
// controller hides again at the next step when something shows them outside the editor.
TEST_F(LawnPicture, TheBalloonsClockWindsockTrolleyAndHiddenPostsShowAsTheyShould)
{
    const GameObjectPtr clock = apptest::AvatarWay::Find(u"scenery", u"clock");
    const GameObjectPtr trolley = apptest::AvatarWay::Find(u"scenery", u"trolley");
    const GameObjectPtr windsock = apptest::AvatarWay::Find(u"scenery", u"windsock");
    apptest::AvatarWay way;
    ASSERT_TRUE(way.Find()) << way.m_why;
    ASSERT_TRUE(clock && trolley && windsock);
    for (int frame = 0; frame < 4; ++frame)
        Shoot();
    Steps(100);
    // The balloons made when the location loaded, 100 steps into their 500.
    std::vector<GameObjectPtr> balloons;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->GetName() == u"balloon" && object->GetFolder() == u"special")
            balloons.push_back(object);
    ASSERT_EQ(balloons.size(), 2u);
    std::vector<Mask> white100;
    for (const GameObjectPtr& balloon : balloons)
        white100.push_back(InBox(&IsLawnWhite, *balloon));
    const Mask sock100 = InBox(&IsSockPurple, *windsock);
    const Mask spoke100 = InBox(&IsSpokeRed, *trolley);
    const NiPoint3 from = trolley->GetVariable<NiPoint3>(TRANSLATION);

    // The clock put at 03:00 and 09:00 local time: the hand, from the dial's centre, points where
    // the dial's +x (3 o'clock) or -x (9 o'clock) lies on screen, within 3 degrees.
    const NiPoint3 at = clock->GetVariable<NiPoint3>(TRANSLATION);
    const float height = clock->GetVariable<NiPoint3>(DIMENSION).z * 2.0f;
    const float modelHeight = scenegen::kClockPostHeight + scenegen::kClockDial[2];
    const NiPoint3 pivot(at.x, at.y, at.z + height * (scenegen::kClockPostHeight + scenegen::kClockDial[2] * 0.5f) /
                                                 modelHeight);
    const float reach = height * scenegen::kClockHand[2] * 0.5f / modelHeight;
    const char* previousZone = std::getenv("TZ");
    const std::string zone = previousZone ? previousZone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    static std::time_t s_now = 0;
    SystemTimeAnimController::SetClock([] { return s_now; });
    for (const auto& [seconds, side] : {std::pair{3 * 3600, 1.0f}, std::pair{9 * 3600, -1.0f}})
    {
        SCOPED_TRACE(seconds / 3600);
        s_now = seconds;
        Steps(1);
        const Mask dial = InBox(&IsLawnWhite, *clock);
        const Mask hand = InBox(&IsHandBlack, *clock);
        EXPECT_GT(dial.count, 1000) << "no white dial";
        ASSERT_GT(hand.count, 50) << "no black hand";
        const ScreenBox box = Box(*clock);
        float px = 0.0f, py = 0.0f, tx = 0.0f, ty = 0.0f;
        ASSERT_TRUE(Project(pivot, px, py));
        ASSERT_TRUE(Project(pivot + NiPoint3(side * reach, 0.0f, 0.0f), tx, ty));
        const float shown = std::atan2(hand.y + box.y0 - py, hand.x + box.x0 - px);
        const float wanted = std::atan2(ty - py, tx - px);
        float difference = std::fabs(shown - wanted);
        difference = std::min(difference, 6.2831853f - difference);
        EXPECT_LE(difference, 3.0f * 3.14159265f / 180.0f)
            << "the hand points at " << shown << " on screen, 3/9 o'clock is at " << wanted;
    }
    SystemTimeAnimController::SetClock(nullptr);
    if (previousZone)
        setenv("TZ", zone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // Half a second of its loop on, the sock has swung from one side of the pole to the other.
    Steps(23);
    const Mask sock125 = InBox(&IsSockPurple, *windsock);
    ASSERT_GT(sock100.count, 50);
    ASSERT_GT(sock125.count, 50);
    EXPECT_GE(std::fabs(sock125.x - sock100.x), 5.0f) << "the sock did not wave: time " << windsock->GetVariable<float>(TIME) << ", x " << sock100.x << " then "
        << sock125.x;

    Steps(75);
    const Mask spoke200 = InBox(&IsSpokeRed, *trolley);
    const NiPoint3 to = trolley->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_GT(spoke100.count, 10);
    EXPECT_GT(spoke200.count, 10);
    EXPECT_GT(std::hypot(to.x - from.x, to.y - from.y), 50.0f) << "the trolley stood";

    // A post's amber, not the avatar's orange (more green) nor the runway lights' (out of the box).
    const auto postAmber = [](int r, int g, int b) { return r >= 60 && 2 * g >= r && 4 * b < r; };
    const auto amberOnPosts = [&] {
        int count = 0;
        for (const GameObjectPtr& post : way.m_waypoints)
        {
            const ScreenBox b = Box(post->GetVariable<NiPoint3>(TRANSLATION), 1.5f, 1.5f, 2.0f);
            count += Masked(postAmber, b.x0, b.y0, b.x1, b.y1).count;
        }
        return count;
    };
    EXPECT_EQ(amberOnPosts(), 0) << "a post shows outside the editor";
    for (const GameObjectPtr& post : way.m_waypoints)
        post->GetVariable<bool>(INVISIBLE) = false;
    m_game->Update();
    m_game->Render();
    ReadBack();
    EXPECT_GT(amberOnPosts(), 0) << "the posts, shown, do not show";
    Steps(1);
    EXPECT_EQ(amberOnPosts(), 0) << "the edit-mode controller left a post shown outside the editor";

    // At step 400 each balloon has worn to 0.8 and shrunk to a fifth of its size.
    Steps(400 - 201);
    for (std::size_t i = 0; i < balloons.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(GameObjectManager::GetInstance()->m_Objects.count(balloons[i]->GetId()));
        const Mask white400 = InBox(&IsLawnWhite, *balloons[i]);
        EXPECT_GT(white100[i].count, 100) << "no white balloon";
        EXPECT_LT(white400.count * 4, white100[i].count) << "the balloon did not shrink";
    }
}
} // namespace walkerpicturetest
