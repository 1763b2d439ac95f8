// The rail's height profile (the end slopes, the resampled track between the start and the end
// height) and its decorations, previewed along the track and committed with it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiRotMatrix.h"
#include "game/build/BuildShared.h"
#include "game/build/CRailBuildController.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/objects/AppGameObject.h"

namespace
{
constexpr const char16_t* kProfileSource = u"RailBuildController";
constexpr float kProfilePi = 3.14159265358979323846f;
// The outer control points lie this far beyond the ends along their slopes.
constexpr float kProfileReach = 1000.0f;

// A setting of the tool, its default when missing or not a number.
float ProfileSetting(const GameObjectPtr& tool, HashKey key, float fallback)
{
    if (!tool || !tool->HasVariable<float>(key))
        return fallback;
    const float value = tool->GetVariable<float>(key);
    return std::isfinite(value) ? value : fallback;
}

// Without a terrain the ground lies at 0.
float ProfileGround(float x, float y, bool flag)
{
    return TerrainImpl::Exists() ? TERRAINIMPL()->GetHeight(x, y, flag) : 0.0f;
}

float ProfileLength2D(const NiPoint3& a, const NiPoint3& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Squared, without the root, which is enough to tell which of two points is nearer.
float ProfileDistance2(const NiPoint3& a, const NiPoint3& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// The larger of the two; a value that is not a number gives way.
float ProfileHigher(float a, float b)
{
    return a > b ? a : (b >= a ? b : (std::isnan(a) ? b : a));
}

// NaN fails both comparisons and gives 0, so a quotient of 0 / 0 in ComputeSlopes does not spread
// into the slopes.
float ProfileClamp01(float f)
{
    return f > 1.0f ? 1.0f : (f > 0.0f ? f : 0.0f);
}

RailSlope ProfileUnit(float a, float b)
{
    const float length = std::sqrt(a * a + b * b);
    // Written as a negated test so that a NaN length is caught along with one close to zero.
    // Otherwise {3, 4} becomes {0.6, 0.8}.
    if (!(length > 1e-6f))
        return {};
    return {a / length, b / length};
}

NiPoint3 ProfileUnit3(const NiPoint3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length > 1e-6f))
        return NiPoint3(0.0f, 0.0f, 0.0f);
    return v * (1.0f / length);
}

// Every direction reaches the same distance, long ones too: a long slope keeps its reach
// rather than collapsing onto its end point.
RailSlope ProfileOffset(const RailSlope& v)
{
    const RailSlope u = ProfileUnit(v.d, v.h);
    return {u.d * kProfileReach, u.h * kProfileReach};
}

// On false, back and front keep whatever they held, so callers read them only after true.
bool ProfileEnds(const GameObjectPtr& object, NiPoint3& back, NiPoint3& front)
{
    if (!object || !object->HasVariable<NiPoint3>(BACKTRANSLATION) || !object->HasVariable<NiPoint3>(FRONTTRANSLATION))
        return false;
    back = object->GetVariable<NiPoint3>(BACKTRANSLATION);
    front = object->GetVariable<NiPoint3>(FRONTTRANSLATION);
    return true;
}

// Count of spots along the length, as a 16-bit counter holds it.
uint32 ProfileSpotCount(float length, float spacing)
{
    // A length of 1000 at a spacing of 300 gives 3 spots. The value is capped before the cast,
    // since converting a double beyond the range of uint32 is undefined; the mask then wraps, so
    // 65538 spots become 2.
    const double q = static_cast<double>(length) / static_cast<double>(spacing);
    if (!(q > 0.0))
        return 0;
    const double whole = q < 4294967295.0 ? q : 4294967295.0;
    return static_cast<uint32>(whole) & 0xFFFFu;
}

// The object leaves the graphic system first, while the manager still holds it.
void ProfileRemove(uint32 id)
{
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->RemoveObject(id);
    GameObjectManager::GetInstance()->RemoveObject(id);
}
} // namespace

namespace
{
// The spline's formula once, inlined into the profile's loop (a call per piece cost a fifth of it).
inline RailSlope ProfileCatmullRom(const RailSlope& q0, const RailSlope& q1, const RailSlope& q2, const RailSlope& q3,
                                   float t)
{
    const float t2 = t * t, t3 = t2 * t;
    const auto at = [t, t2, t3](float a, float b, float c, float d) {
        // The curve passes through b at t = 0 and through c at t = 1, while a and d just shape the
        // slope there. For 0, 0, 10, 10 at t = 0.5 this is 0.5 * (5 + 7.5 - 2.5) = 5.
        return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                       (-a + 3.0f * b - 3.0f * c + d) * t3);
    };
    return {at(q0.d, q1.d, q2.d, q3.d), at(q0.h, q1.h, q2.h, q3.h)};
}
} // namespace

RailSlope CRailBuildController::CatmullRom(const RailSlope& q0, const RailSlope& q1, const RailSlope& q2,
                                           const RailSlope& q3, float t)
{
    return ProfileCatmullRom(q0, q1, q2, q3, t);
}

// Distance is measured in the ground plane, and a point between two others comes back with z 0. On
// a segment from x 0 to x 100, d = 25 gives x 25. A d beyond the end gives the last point.
NiPoint3 CRailBuildController::PointAtDistance(const STDvector<NiPoint3>& points, float d)
{
    if (points.empty())
        return NiPoint3(0.0f, 0.0f, 0.0f);
    if (d <= 0.0f)
        return points.front();
    float along = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
    {
        const float length = ProfileLength2D(points[i], points[i + 1]);
        // The strict comparison passes over segments of length 0, so the division below has a
        // positive length.
        if (along + length > d)
        {
            const float f = (d - along) / length;
            return NiPoint3(points[i].x + (points[i + 1].x - points[i].x) * f,
                            points[i].y + (points[i + 1].y - points[i].y) * f, 0.0f);
        }
        along += length;
    }
    return points.back();
}

// Finds the same point as PointAtDistance without scanning from the front. It needs at least two
// points, with m_Distances and m_Lengths filled for exactly these points. The caller keeps segment
// between calls as the place to start from.
NiPoint3 CRailBuildController::PointAlong(const STDvector<NiPoint3>& points, float d, std::size_t& segment) const
{
    if (d <= 0.0f)
        return points.front();
    if (std::isnan(d))
        return points.back();
    // The segment i with m_Distances[i] <= d < m_Distances[i + 1], the last one such (the
    // search PointAtDistance makes), walked to from the last one found.
    const std::size_t last = m_Distances.size() - 1;
    std::size_t i = segment < last ? segment : last - 1;
    // The spline's distance can run backwards between two samples, so the walk goes both ways.
    while (i > 0 && m_Distances[i] > d)
        --i;
    while (i < last && m_Distances[i + 1] <= d)
        ++i;
    segment = i;
    if (i == last)
        return points.back();
    // Here m_Distances[i + 1] is greater than m_Distances[i], so the length is not 0.
    const float f = (d - m_Distances[i]) / m_Lengths[i];
    return NiPoint3(points[i].x + (points[i + 1].x - points[i].x) * f, points[i].y + (points[i + 1].y - points[i].y) * f,
                    0.0f);
}

// Finds the directions in which the track continues beyond its two ends, as pairs of plan distance
// and height. Start slopes have a negative distance, end slopes a positive one. With hasEnd false
// the profile picks its own direction at the end.
void CRailBuildController::ComputeSlopes(const GameObjectPtr& tool, const STDvector<NiPoint3>& points,
                                         RailSlope& start, RailSlope& end, bool& hasEnd)
{
    hasEnd = false;
    start = {-1.0f, 0.0f};
    if (points.empty())
        return;
    const NiPoint3& p0 = points.front();
    const NiPoint3& pN = points.back();
    const CSnapSystemImpl* snap = SNAPSYSTEM();
    NiPoint3 b, f;
    // The start slope points back into the object the rail leaves.
    if (ProfileEnds(BuildFind(snap->m_uiStartObjectId), b, f))
        start = ProfileDistance2(p0, b) > ProfileDistance2(p0, f) ? RailSlope{-ProfileLength2D(b, f), b.z - f.z}
                                                                   : RailSlope{-ProfileLength2D(f, b), f.z - b.z};
    if (ProfileEnds(BuildFind(snap->m_uiEndObjectId), b, f))
    {
        // The slope leads from the nearer end of the target to its far end, so the rail arrives in
        // line with it. At equal distances the back end is taken.
        if (ProfileDistance2(pN, b) <= ProfileDistance2(pN, f))
        {
            end = {ProfileLength2D(b, f), f.z - b.z};
            m_fEndHeight = b.z;
        }
        else
        {
            end = {ProfileLength2D(f, b), b.z - f.z};
            m_fEndHeight = f.z;
        }
        hasEnd = true;
        return;
    }

    const float t = ProfileSetting(tool, BOUNDARYTRESHOLD, kDefaultBoundary);
    const float m = ProfileSetting(tool, MAXHEIGHT, kDefaultMaxHeight);
    const float s = m_fStartHeight, e = m_fEndHeight;
    const RailSlope straight = ProfileUnit(m_fPathLength, e - s);
    // True when the end is at least t below the maximum height, or when the rail does not climb.
    // What remains after this block is a climb that ends near the maximum.
    if (t + e <= m || e <= s)
    {
        const bool flag = tool && tool->GetBoolVariable(OBSTACLE);
        const float g = ProfileGround(pN.x, pN.y, flag);
        // No end slope is set for an end at least t above the ground, for a rail that does not
        // descend, or for one without a previous point to take a direction from.
        if (t + g <= e || s <= e || points.size() < 2)
            return;
        // Descending close above the ground: the end bends into the slope of the ground ahead.
        const float k = ProfileClamp01((e - g) / t);
        const NiPoint3& q = points[points.size() - 2];
        const float dx = pN.x - q.x, dy = pN.y - q.y, dz = g - q.z;
        // The ground ahead is sampled one more stretch beyond the end, as long as the last one and
        // in the same direction.
        const float a = ProfileGround(pN.x + dx, pN.y + dy, flag);
        const RailSlope ground = ProfileUnit(std::sqrt(dx * dx + dy * dy + dz * dz), a - g);
        end = {ground.d * (1.0f - k) + straight.d * k, ground.h * (1.0f - k) + straight.h * k};
        hasEnd = true;
        return;
    }
    // Climbing close below the maximum height: the end flattens out.
    const float k = ProfileClamp01((m - e) / t);
    end = k > 0.0f ? RailSlope{(1.0f - k) + straight.d * k, straight.h * k} : RailSlope{1.0f, 0.0f};
    hasEnd = true;
}

// Replaces points by samples of a smooth height curve laid over the same ground track, dropping
// those that add no bend. One input segment shorter than step leaves a single point.
void CRailBuildController::ComputeHeightProfile(const RailSlope* end, STDvector<NiPoint3>& points, float step,
                                                float maxAngle, const RailSlope& start)
{
    if (points.size() < 2)
        return;
    // A step that cannot advance would never end the pieces' walk.
    if (!(step > 0.0f) || !std::isfinite(step))
    {
        ErrorAt(kProfileSource, __LINE__)->DebugFormat(u"Rail step # cannot advance, # taken", step, kDefaultStep);
        step = kDefaultStep;
    }
    const NiPoint3 p0 = points.front();
    const NiPoint3 pN = points.back();
    // A point that already lies higher than the wanted height wins, so the curve does not start or
    // end below it.
    const float h0 = ProfileHigher(m_fStartHeight, p0.z);
    const float h1 = ProfileHigher(m_fEndHeight, pN.z);
    const std::size_t segments = points.size() - 1;
    m_Lengths.resize(segments);
    // PlaceDecorations refills m_Distances for the new points, so these values hold for the old
    // ones and just within this call.
    m_Distances.resize(segments + 1);
    m_Distances[0] = 0.0f;
    float total = 0.0f;
    for (std::size_t i = 0; i < segments; ++i)
    {
        m_Lengths[i] = ProfileLength2D(points[i], points[i + 1]);
        total += m_Lengths[i];
        m_Distances[i + 1] = total;
    }

    // The control points live in a plane of distance and height, with the track unrolled into a
    // straight line from 0 to total.
    const RailSlope q1{0.0f, h0}, q2{total, h1};
    // A slope pointing forwards is turned round, so that q0 lies before the start; the end slope
    // is treated the opposite way, so that q3 lies beyond the end.
    const RailSlope back = ProfileOffset(start.d > 0.0f ? RailSlope{-start.d, -start.h} : start);
    const RailSlope q0{q1.d + back.d, q1.h + back.h};
    RailSlope ahead;
    if (end)
        ahead = ProfileOffset(end->d < 0.0f ? RailSlope{-end->d, -end->h} : *end);
    else
        ahead = ProfileOffset({q2.d - q0.d, q2.h - q0.h});
    const RailSlope q3{q2.d + ahead.d, q2.h + ahead.h};

    // The pieces: whole steps, the rest of a segment carried into the next.
    m_Pieces.clear();
    float carry = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
    {
        // With step 100, segments of 250 and 130 give 100, 100, then 50 carried into 180, which
        // gives 100 and 80. The pieces add up to the full 380.
        float s = m_Lengths[i] + carry;
        carry = 0.0f;
        // A segment that stays below one step, carry included, becomes a piece of its own.
        if (s < step)
        {
            m_Pieces.push_back(s);
            continue;
        }
        while (s >= step)
        {
            m_Pieces.push_back(step);
            s -= step;
        }
        // On the last segment there is nothing to carry into, so the rest becomes the final piece,
        // even if it is 0.
        if (i + 2 < points.size())
            carry = s;
        else
            m_Pieces.push_back(s);
    }

    // The input moves aside rather than being copied; points keeps the old input's room.
    m_ProfileInput.swap(points);
    const STDvector<NiPoint3>& input = m_ProfileInput;
    points.clear();
    const float cosMax = std::cos(kProfilePi * maxAngle / 180.0f);
    const float a = q0.d / m_Pieces.front();
    const NiPoint3& i0 = input[0];
    const NiPoint3& i1 = input[1];
    NiPoint3 r = ProfileUnit3(NiPoint3((2.0f * i0.x - i1.x) * a, (2.0f * i0.y - i1.y) * a,
                                       (2.0f * i0.z - i1.z) * a - q0.h));
    float along = 0.0f;
    std::size_t segment = 0;
    for (std::size_t i = 0; i < m_Pieces.size(); ++i)
    {
        // The spline bends distance as well as height, so the ground position is looked up from
        // dh.d and not from along. If total is 0 the quotient is NaN: PointAlong then returns the
        // last point, and the ground replaces the height below.
        const RailSlope dh = ProfileCatmullRom(q0, q1, q2, q3, along / total);
        const NiPoint3 g = PointAlong(input, dh.d, segment);
        const NiPoint3 sample(g.x, g.y, dh.h);
        if (i == 0 || i + 1 == m_Pieces.size())
            points.push_back(sample);
        else
        {
            // Only a bend of the max angle or more keeps a sample: straight stretches stay one part.
            const NiPoint3 w = ProfileUnit3(sample - points.back());
            // The direction from the last kept point is compared with the direction kept before
            // it. At a max angle of 10 degrees cosMax is about 0.985: a bend of 5 degrees (0.996)
            // is dropped and one of 15 (0.966) is kept.
            if (std::fabs(w.x * r.x + w.y * r.y + w.z * r.z) <= cosMax)
            {
                points.push_back(sample);
                r = w;
            }
        }
        along += m_Pieces[i];
    }
    // Samples are taken where a piece begins, so the last one falls short of the end and is moved
    // onto it.
    points.back() = NiPoint3(pN.x, pN.y, h1);
    // Applies to the end points as well: the track may rise above the planned heights but does not
    // run below the ground.
    for (NiPoint3& p : points)
        p.z = ProfileHigher(p.z, ProfileGround(p.x, p.y, false));
}

// The tool's lists run in parallel: entry i of the names goes with spacing i and with offsets 3i
// to 3i + 2. Pool i holds the objects made for name i.
void CRailBuildController::PlaceAllDecorations(const GameObjectPtr& tool, const STDvector<NiPoint3>& points)
{
    if (!tool || !tool->HasVariable<STDvector<String>>(RAILDECOOBJECT) ||
        !tool->HasVariable<STDvector<float>>(RAILDECOSPACING))
        return;
    const STDvector<String>& names = tool->GetVariable<STDvector<String>>(RAILDECOOBJECT);
    const STDvector<float>& spacings = tool->GetVariable<STDvector<float>>(RAILDECOSPACING);
    const STDvector<float>* offsets =
        tool->HasVariable<STDvector<float>>(RAILDECOOFFSET) ? &tool->GetVariable<STDvector<float>>(RAILDECOOFFSET)
                                                             : nullptr;
    // Two names need six offset numbers; a shorter list is ignored as a whole and the decorations
    // sit on the track itself.
    if (offsets && offsets->size() < 3 * names.size())
        offsets = nullptr;
    if (m_Pools.size() > names.size())
        m_Pools.resize(names.size());
    while (m_Pools.size() < names.size())
        m_Pools.emplace_back();
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (i >= spacings.size())
        {
            ErrorAt(kProfileSource, __LINE__)->DebugFormat(u"Rail decoration # has no spacing", ToWide(names[i]));
            continue;
        }
        const NiPoint3 offset =
            offsets ? NiPoint3((*offsets)[3 * i], (*offsets)[3 * i + 1], (*offsets)[3 * i + 2]) : NiPoint3(0, 0, 0);
        PlaceDecorations(i, tool, names[i], spacings[i], offset, points);
    }
}

// Walks the track at a fixed spacing and puts one object on each usable spot. Objects from the
// last update are reused from the front of the pool, missing ones are created and surplus ones are
// removed at the end.
void CRailBuildController::PlaceDecorations(std::size_t kind, const GameObjectPtr& tool, const String& name,
                                            float spacing, const NiPoint3& offset, const STDvector<NiPoint3>& points)
{
    if (name.empty() || kind >= m_Pools.size() || points.empty())
        return;
    const DecorationData& data = FindDecorationData(kind, name);
    if (!data.exists)
        return;
    // Half the object's own length is added: a spacing of 200 and a dimension of 100 give 250, so
    // a track of 1000 has 4 spots.
    if (data.hasDimension)
        spacing += 0.5f * data.dimension.x;
    const float deepness = data.deepness;
    const WString& file = data.file;
    const WString& folder = data.folder;
    // A spacing that cannot advance would never end the walk along the track.
    if (!(spacing > 0.0f) || !std::isfinite(spacing))
    {
        ErrorAt(kProfileSource, __LINE__)->DebugFormat(u"Rail decoration # has spacing #, skipped", ToWide(name),
                                                       spacing);
        return;
    }
    const float traverse = ProfileSetting(tool, TRAVERSEHEIGHT, kDefaultTraverseHeight);
    uint32 count = ProfileSpotCount(m_fPathLength, spacing);
    if (count == 0)
        return;
    STDvector<Decoration>& pool = m_Pools[kind];
    // The number of objects the pool lacks. While fresh is above 0, count - fresh equals the
    // pool's size, which tells the loop when to create instead of reuse.
    uint32 fresh = count > pool.size() ? count - static_cast<uint32>(pool.size()) : 0;

    m_Distances.clear();
    m_Distances.push_back(0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        m_Distances.push_back(m_Distances.back() + ProfileLength2D(points[i - 1], points[i]));
    const bool flag = tool && tool->GetBoolVariable(OBSTACLE);
    float x = 0.0f;
    std::size_t j = 0;
    uint32 placed = 0, high = 0;
    while (placed < count && x < m_fPathLength)
    {
        while (j + 1 < points.size() && m_Distances[j + 1] < x)
            ++j;
        NiPoint3 at = points.back();
        float heading = 0.0f;
        if (j + 1 < points.size())
        {
            float f = (x - m_Distances[j]) / (m_Distances[j + 1] - m_Distances[j]);
            // If the track begins with a segment of length 0, the quotient is 0 / 0; the negated
            // test turns that NaN into 0.
            if (!(f > 0.0f))
                f = 0.0f;
            at = points[j] * (1.0f - f) + points[j + 1] * f;
            NiPoint3 direction(points[j + 1].x - points[j].x, points[j + 1].y - points[j].y, 0.0f);
            CSnapSystemImpl::NormalizeXY(direction);
            heading = HeadingBetweenPoints(NiPoint3(0.0f, 0.0f, 0.0f), direction);
        }
        NiRotMatrix turn;
        turn.SetRotationZ(heading);
        // The offset is given relative to the track, so it turns with the heading before it is
        // added.
        at = at + turn * offset;
        const float ground = ProfileGround(at.x, at.y, flag);
        // A spot too close to the ground is skipped. Above the traverse height every second one
        // is: high counts to 1 and skips, then to 2 and places, and a placement sets it back to 0.
        if (at.z < ground + kDecorationGroundGap || (at.z - ground > traverse && (++high & 1u) != 0))
        {
            x += spacing;
            // Both numbers drop together, so the reuse of existing objects does not shift: a pool
            // of 1 with count 4 and fresh 3 becomes 3 and 2, and still one object is reused.
            if (fresh > 0)
                --fresh;
            --count;
            continue;
        }
        // Sunk after the ground test, so the depth does not cause a spot to be skipped.
        at.z -= deepness;
        GameObjectPtr object;
        if (fresh > 0 && placed >= count - fresh)
        {
            object = BuildCreate(file, folder, kProfileSource);
            if (!object)
            {
                ErrorAt(kProfileSource, __LINE__)->DebugFormat(u"Object # in # not found", file, folder);
                break;
            }
            // Segment -1 marks an object without a spot yet, which LinkDecorations passes over.
            pool.push_back({object->GetId(), -1});
            --fresh;
            if (GraphicSystemImpl::Exists())
                GRAPHICSYSTEM()->AddObject(object);
        }
        else if (placed < pool.size())
            object = BuildFind(pool[placed].id);
        if (!object)
            break;
        if (NiPoint3* translation = object->HasVariable<NiPoint3>(TRANSLATION) ? &object->GetVariable<NiPoint3>(TRANSLATION) : nullptr)
            *translation = at;
        else
            object->AddVariable<NiPoint3>("translation", at);
        if (object->HasVariable<NiPoint3>(ROTATION))
            object->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, heading);
        else
            object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, heading));
        // Position and rotation were written directly into the variables, so the bound has to be
        // brought up to date after them.
        if (object->GetBound())
            object->UpdateBound();
        x += spacing;
        pool[placed].segment = static_cast<int32>(j);
        ++placed;
        high = 0;
    }
    // Surplus objects go from the back, since the front entries are the ones just placed.
    while (pool.size() > count)
    {
        if (BuildFind(pool.back().id))
            ProfileRemove(pool.back().id);
        pool.pop_back();
    }
}

// Keeps one entry per kind and reads the data again when the name changes. A name without data is
// remembered too, so it is not looked up on every update. The reference holds until
// m_DecorationData grows or is cleared.
const CRailBuildController::DecorationData& CRailBuildController::FindDecorationData(std::size_t kind,
                                                                                   const String& name)
{
    if (m_DecorationData.size() <= kind)
        m_DecorationData.resize(kind + 1);
    DecorationData& data = m_DecorationData[kind];
    if (data.name == name && !data.file.empty())
        return data;
    // Starts from an empty entry, so that no dimension or depth of the previous name remains.
    data = DecorationData();
    data.name = name;
    SplitPathNarrow(name, data.file, data.folder);
    data.exists = GameObjectHost::Get()->HasDataEntry(data.file, data.folder);
    if (!data.exists)
        return data;
    const Config config(data.file, data.folder);
    if (const NiPoint3* dimension = config.FindValue<NiPoint3>("dimension"))
    {
        data.hasDimension = true;
        data.dimension = *dimension;
    }
    const float* deepness = config.FindValue<float>("deepness");
    data.deepness = deepness ? *deepness : 0.0f;
    return data;
}

void CRailBuildController::LinkDecorations()
{
    if (m_PartIds.empty())
        return;
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    for (const STDvector<Decoration>& pool : m_Pools)
        for (const Decoration& entry : pool)
        {
            if (entry.segment < 0)
                continue;
            // The walk can stop at the last point, whose index equals the number of parts: with 4
            // parts, segment 4 is brought down to part 3.
            const std::size_t part = std::min(static_cast<std::size_t>(entry.segment), m_PartIds.size() - 1);
            links->LinkIds(entry.id, m_PartIds[part]);
        }
}

// Takes the previewed decorations out of the graphic and collision systems before they are
// activated, and records them in the open undo step.
void CRailBuildController::CommitDecorations()
{
    for (STDvector<Decoration>& pool : m_Pools)
    {
        for (const Decoration& entry : pool)
        {
            const GameObjectPtr object = BuildFind(entry.id);
            if (!object)
                continue;
            if (GraphicSystemImpl::Exists())
                GRAPHICSYSTEM()->RemoveObject(entry.id);
            const int32 cell =
                object->HasVariable<int32, VAR_INT>(CELL) ? object->GetVariable<int32, VAR_INT>(CELL) : -1;
            // A cell of -1 means the object holds no place on the grid, so there is nothing to
            // take out.
            if (cell != -1 && CollisionSystemImpl::Exists())
                COLLISIONSYSTEM()->RemoveObject(entry.id);
            AppGameObject::Activate(object, true);
            UNDOSYSTEM()->RecordPlaced(object, true);
        }
        // The placed objects no longer belong to the preview; left in the pool, they would be
        // removed by the next DiscardDecorations.
        pool.clear();
    }
}

// Removes the previewed objects that still exist and empties the pools, but keeps one pool per
// kind for the next update.
void CRailBuildController::DiscardDecorations()
{
    for (STDvector<Decoration>& pool : m_Pools)
    {
        for (const Decoration& entry : pool)
            if (BuildFind(entry.id))
                ProfileRemove(entry.id);
        pool.clear();
    }
}
