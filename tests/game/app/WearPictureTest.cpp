// The start airplane's wear look in the debug state's pictures on the OpenGL device, headless:
// the sample location's camera and sun show the airplane where the first parked airliner
// stands. As its condition falls from 1.0 through 0.7 to 0.4 the dirt layer darkens the
// fuselage step by step; at 0.2 the damaged model shows its black tail; one maintenance back
// to 0.97 brings the clean look back; a boarding sabotage that wears it to 0.2 shows the
// damaged tail too. The sample logo hung on it lays its blue band round the fuselage's middle
// and leaves the rest as it was; taken off, the band is gone. The recording device's transcript
// of the airplane's draws in the three looks is kept in golden/wear_looks.txt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"
#include "game/airline/AirplaneDecayController.h"
#include "game/airline/FlightEntry.h"
#include "game/app/Game.h"
#include "game/events/RandomEventController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Customization.h"
#include "platform/d3d9/D3DTranscript.h"
#include "platform/d3d9/RecordingDevice.h"
#include "tests/game/app/PictureGame.h"
#include "support/GoldenFile.h"

namespace wearpicturetest
{
namespace
{
using apptest::Pixel;

class WearPicture : public apptest::PictureGame
{
protected:
    explicit WearPicture(bool openGL = true) : PictureGame("wearpicture", openGL) {}
    void SetUp() override
    {
        PictureGame::SetUp();
        if (!IsReady())
            return;
        // The start airplane stands on the apron kDistance ahead of the camera.
        const NiCamera* camera = CAMERASYSTEM()->GetMasterCamera();
        const NiPoint3 eye = camera->GetWorldTranslate();
        NiPoint3 ahead = camera->GetWorldDirection();
        ahead.z = 0.0f;
        const float length = std::sqrt(ahead.x * ahead.x + ahead.y * ahead.y);
        ASSERT_GT(length, 0.1f) << "the camera looks straight down";
        ahead = NiPoint3(ahead.x / length, ahead.y / length, 0.0f);
        m_place = NiPoint3(eye.x + kDistance * ahead.x, eye.y + kDistance * ahead.y, 0.0f);
        // Across the view: the camera sees the fuselage and the tail fin from the side.
        AppGameObject::CreateObject(m_airplane, u"a486dx2", u"airplane\\a486dx2", m_place,
                                    std::atan2(ahead.x, -ahead.y), true, 0, 0, 0);
        ASSERT_TRUE(m_airplane);
        AppGameObject::MoveToCurrentLocation(m_airplane);
    }
    void TearDown() override
    {
        m_airplane = GameObjectPtr();
        PictureGame::TearDown();
    }

    void Wear(float newCondition, float oldCondition)
    {
        AirplaneDecayController::UpdateWearLook(m_airplane, newCondition, oldCondition);
        Shoot();
    }

    // A point of the airliner's model where the graphics system places the airplane's model now.
    NiPoint3 World(const NiPoint3& local) const
    {
        GraphicObject* graphic = GRAPHICSYSTEM()->GetGraphicObject(m_airplane->GetId());
        EXPECT_TRUE(graphic && graphic->m_spRoot);
        if (!graphic || !graphic->m_spRoot)
            return NiPoint3(0.0f, 0.0f, 0.0f);
        const NiAVObject& root = *graphic->m_spRoot;
        return root.GetWorldTranslate() + root.GetWorldRotate() * (local * root.GetWorldScale());
    }
    // The tail fin's side that faces the camera.
    NiPoint3 TailSide() const
    {
        const NiPoint3 eye = CAMERASYSTEM()->GetMasterCamera()->GetWorldTranslate();
        const NiPoint3 sides[2] = {NiPoint3(-17.0f, 0.3f, 10.0f), NiPoint3(-17.0f, -0.3f, 10.0f)};
        const NiPoint3 a = World(sides[0]) - eye;
        const NiPoint3 b = World(sides[1]) - eye;
        return a.x * a.x + a.y * a.y <= b.x * b.x + b.y * b.y ? sides[0] : sides[1];
    }

    // The mean colour of the 5 x 5 pixels about the screen point of the world point, read
    // from the last frame.
    Pixel Probe(const NiPoint3& local)
    {
        NiRefPtr<NiPixelData> frame = m_game->m_spRenderer->CaptureFrameBufferPixels(nullptr);
        EXPECT_TRUE(frame && frame->GetLayout().GetBytesPerPixel() == 4);
        if (!frame || frame->GetLayout().GetBytesPerPixel() != 4)
            return Pixel();
        float sx = 0.0f, sy = 0.0f;
        EXPECT_TRUE(CAMERASYSTEM()->GetMasterCamera()->WorldPtToScreenPt(World(local), sx, sy));
        return apptest::MeanColourAbout(*frame, int(sx * float(frame->GetWidth())),
                                        int((1.0f - sy) * float(frame->GetHeight())));
    }

    static constexpr float kDistance = 70.0f;
    GameObjectPtr m_airplane;
    NiPoint3 m_place;
};

// Points of the airliner: the fuselage's top ahead of and behind the wings.
const NiPoint3 kFuselageProbes[] = {NiPoint3(12.0f, 0.0f, 6.0f), NiPoint3(-9.0f, 0.0f, 6.0f)};

int Brightness(const Pixel& p)
{
    return (p.r + p.g + p.b) / 3;
}

std::string Text(const Pixel& p)
{
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", p.r, p.g, p.b);
    return text;
}

bool Near(const Pixel& a, const Pixel& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
} // namespace

TEST_F(WearPicture, TheFuselageDarkensWithWearTheTailBlackensWhenDamagedAndMaintenanceCleansBoth)
{
    Shoot();
    std::vector<Pixel> clean;
    for (const NiPoint3& point : kFuselageProbes)
        clean.push_back(Probe(point));
    const Pixel cleanTail = Probe(TailSide());
    ASSERT_GT(Brightness(clean[0]), 60) << "the fuselage is not seen: " << Text(clean[0]);

    std::vector<int> last = {Brightness(clean[0]), Brightness(clean[1])};
    float condition = 1.0f;
    for (const float worn : {0.7f, 0.4f})
    {
        Wear(worn, condition);
        condition = worn;
        for (std::size_t i = 0; i < std::size(kFuselageProbes); ++i)
        {
            const Pixel now = Probe(kFuselageProbes[i]);
            EXPECT_LE(Brightness(now), last[i] - 15) << "condition " << worn << ", probe " << i << " " << Text(now);
            last[i] = Brightness(now);
        }
    }

    Wear(0.2f, condition);
    const Pixel damagedTail = Probe(TailSide());
    EXPECT_TRUE(Near(damagedTail, Pixel{0, 0, 0}, 8)) << "the damaged model's black tail: " << Text(damagedTail);
    EXPECT_EQ(m_airplane->GetVariable<String>(MORPHSTATE), "damaged");

    Wear(0.97f, 0.2f);
    for (std::size_t i = 0; i < std::size(kFuselageProbes); ++i)
    {
        const Pixel now = Probe(kFuselageProbes[i]);
        EXPECT_TRUE(Near(now, clean[i], 8)) << "probe " << i << " " << Text(now) << " against " << Text(clean[i]);
    }
    const Pixel tail = Probe(TailSide());
    EXPECT_TRUE(Near(tail, cleanTail, 8)) << "the tail " << Text(tail) << " against " << Text(cleanTail);
}

// The sample's boarding sabotage wears the start airplane by 0.6 when it boards: from 0.8 it
// falls to 0.2 and shows the damaged model's black tail.
TEST_F(WearPicture, ABoardingSabotageThatWearsTheAirplaneToTwoTenthsShowsTheDamagedTail)
{
    const GameObjectPtr tampering = RandomEventController::FindPlayerEvent(u"tampering");
    ASSERT_TRUE(tampering) << "the sample's boarding sabotage";
    ASSERT_TRUE(m_airplane->HasVariable<float>(MAINTENANCECONDITION));
    float& condition = m_airplane->GetVariable<float>(MAINTENANCECONDITION);
    condition = 0.8f;
    Wear(0.8f, 1.0f);
    EXPECT_NE(m_airplane->GetVariable<String>(MORPHSTATE), "damaged");

    ASSERT_TRUE(RandomEventController::ApplyFlightEvent(tampering, m_airplane));
    FlightEntry_t flight;
    flight.Set("bkk", "fra", 0, 1000, FlightEntry_t::kRouteFlight, false);
    int32 delay = 0;
    RandomEventController::OnAirplaneBoarding(m_airplane, &flight, delay);
    EXPECT_EQ(flight.m_AirportEvents, STDvector<String>{"tampering"}) << "handled at the boarding";
    EXPECT_NEAR(condition, 0.2f, 1e-5f);
    EXPECT_EQ(m_airplane->GetVariable<String>(MORPHSTATE), "damaged");
    Shoot();
    const Pixel tail = Probe(TailSide());
    EXPECT_TRUE(Near(tail, Pixel{0, 0, 0}, 8)) << "the damaged model's black tail: " << Text(tail);
}
// The logo is a layer of the whole airplane, as the attachment window hangs it: its texture's
// band lies on the fuselage's skin between about 2 behind and 5 ahead of the wings' middle.
TEST_F(WearPicture, TheLogoBandsTheFuselageBlueAtItsMiddleAndTakenOffLeavesItWhite)
{
    Shoot();
    // The skin's facet above the side wall, on the camera's side, where no window or stripe lies.
    const NiPoint3 eye = CAMERASYSTEM()->GetMasterCamera()->GetWorldTranslate();
    const NiPoint3 left = World(NiPoint3(1.5f, 1.73f, 5.0f)) - eye, right = World(NiPoint3(1.5f, -1.73f, 5.0f)) - eye;
    const float side = left.x * left.x + left.y * left.y <= right.x * right.x + right.y * right.y ? 1.0f : -1.0f;
    const NiPoint3 band(1.5f, 1.73f * side, 5.0f), front(12.0f, 1.73f * side, 5.0f);
    const Pixel white = Probe(band);
    const Pixel ahead = Probe(front);
    ASSERT_GT(Brightness(white), 120) << "the fuselage is not seen: " << Text(white);

    GameObjectPtr logo;
    Customization::AttachItem(&logo, m_airplane->GetId(), u"a486dx2_fuselage_logo", u"airplane\\a486dx2",
                              Customization::kReplace);
    ASSERT_TRUE(logo) << "the airplane takes no logo in its pattern slot";
    ASSERT_EQ(ObjectSubordinator::GetInstance()->GetChildInSlot(m_airplane->GetId(), "pattern"), logo->GetId());
    Shoot();
    // What white shows times the logo's blue (30, 60, 200).
    const Pixel blue{white.r * 30 / 255, white.g * 60 / 255, white.b * 200 / 255};
    const Pixel banded = Probe(band);
    EXPECT_TRUE(Near(banded, blue, 12)) << "the band " << Text(banded) << " against " << Text(blue);
    const Pixel beside = Probe(front);
    EXPECT_TRUE(Near(beside, ahead, 8)) << "ahead of the band " << Text(beside) << " against " << Text(ahead);

    ASSERT_TRUE(Customization::RemoveItem(logo->GetId()));
    Shoot();
    const Pixel bare = Probe(band);
    EXPECT_TRUE(Near(bare, white, 8)) << "without the logo " << Text(bare) << " against " << Text(white);
}
} // namespace wearpicturetest

namespace wearpicturetest
{
namespace
{
class WearTranscript : public WearPicture
{
protected:
    WearTranscript() : WearPicture(false) {}
};

// The object colours set while drawing, as notes between the device calls.
RecordingDevice* g_pNotes = nullptr;

void NoteColorBase(const char* name, uint32 size, const void* data)
{
    if (!g_pNotes || std::strcmp(name, "ColorBase") != 0 || size != 16)
        return;
    float colour[4];
    std::memcpy(colour, data, sizeof colour);
    char text[96];
    std::snprintf(text, sizeof text, "ColorBase %g %g %g %g", colour[0], colour[1], colour[2], colour[3]);
    g_pNotes->AddNote(text);
}

// The calls that show an object's look: its colour, materials, textures of the base and the dirt
// layer, programs and draws.
bool KeptCall(const std::string& line)
{
    for (const char* call : {"# ColorBase", "SetMaterial ", "SetTexture 0 ", "SetTexture 1 ", "SetPixelShader ",
                             "DrawIndexedPrimitive "})
        if (line.rfind(call, 0) == 0)
            return true;
    return false;
}

std::string WithoutNumbers(const std::string& line)
{
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        out += line[i];
        const bool name = (line.compare(i, 1, "X") == 0 && i >= 2 && line.compare(i - 2, 3, "TEX") == 0) ||
                          (line[i] == 'S' && i >= 1 && line[i - 1] == 'P');
        if (name)
            while (i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9')
                ++i;
    }
    return out;
}
} // namespace

// The recording device's calls for the airplane in its three looks: the clean model with no dirt
// (colour alpha 0), the dirt layer in sampler 1 (alpha 0.6), and the damaged model's black parts
// under the grown dirt (alpha 0.8). An object's draws follow the note of its colour; the names of
// resources lose their numbers, which count what the start loaded before.
TEST_F(WearTranscript, TheThreeLooksOfTheAirplaneAreItsRecordedDraws)
{
    auto* recording = dynamic_cast<RecordingDevice*>(m_game->m_spRenderer->GetD3DDevice());
    ASSERT_NE(recording, nullptr);
    recording->Transcript().SetMode(D3DTranscript::Mode::Text);
    g_pNotes = recording;
    GraphicSystemImpl::SetConstantTrace(&NoteColorBase);
    std::vector<std::string> looks;
    const struct
    {
        const char* name;
        float condition;
    } steps[] = {{"clean", 1.0f}, {"dirty", 0.4f}, {"damaged", 0.2f}};
    float condition = 1.0f;
    for (const auto& step : steps)
    {
        Wear(step.condition, condition);
        condition = step.condition;
        recording->Transcript().Clear();
        Shoot(1);
        looks.push_back(std::string("# ") + step.name);
        bool airplane = false;
        for (const std::string& line : recording->GetTranscript())
        {
            if (line.rfind("# ColorBase", 0) == 0)
                airplane = line.substr(line.rfind(' ')) != " 1";
            if (airplane && KeptCall(line))
                looks.push_back(WithoutNumbers(line));
        }
    }
    GraphicSystemImpl::SetConstantTrace(nullptr);
    g_pNotes = nullptr;
    EXPECT_TRUE(testsupport::MatchesGolden("game/app", "wear_looks.txt", looks));
}
} // namespace wearpicturetest
