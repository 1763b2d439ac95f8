/*
 * Turns a camera's placement and frustum into what drawing and picking need: world axes, six
 * culling planes and a world-to-clip matrix. ComputeWorldPlacement refreshes all of these, so it
 * has to run after the camera moves. Click draws one frame by setting the view on the renderer,
 * culling the scene against the camera and then drawing the screen polygons and textures. The
 * picking methods run the mapping backwards, from a window point to a ray. Loading reads fields
 * and link numbers first, and ResolveLinks turns the links into objects in the same order.
 */
#include "engine/main/NiCamera.h"

#include "engine/main/NiAccumulator.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiCamera, NiAVObject)

namespace
{
// Empties the first slot of array holding element.
template <class T> void RemoveFirst(NiRefPtrArray<T>& array, T* element)
{
    for (std::uint32_t i = 0; i < array.GetEndIndex(); ++i)
    {
        if (array.GetAt(i) == element)
        {
            array.RemoveAt(i);
            return;
        }
    }
}

// Compares slot by slot, so order and gaps count: two empty slots match, an empty one against a
// filled one does not, and filled ones are compared by value through IsEqual.
template <class T> bool ElementsEqual(const NiRefPtrArray<T>& a, const NiRefPtrArray<T>& b)
{
    if (a.GetEndIndex() != b.GetEndIndex())
        return false;
    for (std::uint32_t i = 0; i < a.GetEndIndex(); ++i)
    {
        const T* x = a.GetAt(i);
        const T* y = b.GetAt(i);
        if ((x || y) && (!x || !y || !x->IsEqual(y)))
            return false;
    }
    return true;
}

template <class T> void WriteLinks(NiSceneStream& stream, const NiRefPtrArray<T>& array)
{
    stream.WriteU32(array.GetEndIndex());
    for (std::uint32_t i = 0; i < array.GetEndIndex(); ++i)
        stream.WriteLinkIndex(array.GetAt(i));
}

template <class T> void ReadLinks(NiSceneStream& stream, NiRefPtrArray<T>& array)
{
    const std::uint32_t count = stream.NextLinkCount();
    // Each link is taken even when it gives no object, or the next list would start at the wrong
    // link. Such gaps are not kept: the elements found are added one after another.
    for (std::uint32_t i = 0; i < count; ++i)
        if (T* element = stream.NextLinkedObject<T>())
            array.Add(element);
}

// Clones into the same slots, so gaps stay where they were; the old contents of the target array
// are dropped first.
template <class T>
void CloneElements(const NiRefPtrArray<T>& from, NiRefPtrArray<T>& to, NiCloneContext& context)
{
    to.RemoveAll();
    to.SetGrowBy(from.GetGrowBy());
    to.SetSize(from.GetEndIndex());
    for (std::uint32_t i = 0; i < from.GetEndIndex(); ++i)
        if (T* element = from.GetAt(i))
            to.SetAt(i, static_cast<T*>(element->MakeClone(context)));
}

NiPoint3 Normalized(NiPoint3 vector)
{
    vector.Normalize();
    return vector;
}
} // namespace

NiCamera::NiCamera()
{
    ComputeWorldPlacement();
    ComputeWorldBound();
}

NiCamera::~NiCamera()
{
    m_kScreenPolygons.RemoveAll();
    m_kScreenPolygons.SetSize(0);
    m_kScreenTextures.RemoveAll();
    m_kScreenTextures.SetSize(0);
    m_spRenderer = nullptr;
    m_spScene = nullptr;
}

// --- view ------------------------------------------------------------------------------------

float NiCamera::ms_fMinNearPlaneDist = 0.1f;
float NiCamera::ms_fMaxFarNearRatio = 10000.0f;

void NiCamera::SetFrustum(const NiViewFrustum& frustum)
{
    // The ratio limit comes first, then the minimum. Far 5000 with near 0.2 gives near 0.5; far
    // 100 with near 0.001 gives 0.01 from the ratio and then 0.1 from the minimum. The far
    // distance is not changed.
    NiViewFrustum limited = frustum;
    if (limited.m_fFar / ms_fMaxFarNearRatio > limited.m_fNear)
        limited.m_fNear = limited.m_fFar / ms_fMaxFarNearRatio;
    if (ms_fMinNearPlaneDist > limited.m_fNear)
        limited.m_fNear = ms_fMinNearPlaneDist;
    SetViewFrustum(limited);
}

// Stores the frustum without limits and refreshes the culling planes. The world-to-clip matrix is
// left to the next ComputeWorldPlacement.
void NiCamera::SetViewFrustum(const NiViewFrustum& frustum)
{
    m_kViewFrustum = frustum;
    UpdateCullingPlanes(frustum);
}

// Order: near, far, left, right, top, bottom, with each normal pointing into the visible volume.
// World axes and translation have to be current when this runs.
void NiCamera::UpdateCullingPlanes(const NiViewFrustum& frustum)
{
    const NiPoint3& t = GetWorldTranslate();
    const NiPoint3& d = m_kWorldDir;
    const NiPoint3& u = m_kWorldUp;
    const NiPoint3& r = m_kWorldRight;
    m_akCullingPlanes[0] = NiPlaneEq(Normalized(d), t + d * frustum.m_fNear);
    m_akCullingPlanes[1] = NiPlaneEq(Normalized(-d), t + d * frustum.m_fFar);
    if (frustum.m_bOrtho)
    {
        // With parallel projection the sides do not meet at the eye, so each plane is shifted to
        // its own edge. As right is direction cross up, du points right and dr points down.
        const NiPoint3 du = d.Cross(u);
        const NiPoint3 dr = d.Cross(r);
        m_akCullingPlanes[2] = NiPlaneEq(Normalized(du), t + r * frustum.m_fLeft);
        m_akCullingPlanes[3] = NiPlaneEq(Normalized(-du), t + r * frustum.m_fRight);
        m_akCullingPlanes[4] = NiPlaneEq(Normalized(dr), t + u * frustum.m_fTop);
        m_akCullingPlanes[5] = NiPlaneEq(Normalized(-dr), t + u * frustum.m_fBottom);
    }
    else
    {
        // In perspective the four side planes pass through the eye. Each normal is the cross
        // product of an edge direction and an axis lying in that plane; for the left plane it
        // comes to right - direction * left.
        m_akCullingPlanes[2] = NiPlaneEq(Normalized((d + r * frustum.m_fLeft).Cross(u)), t);
        m_akCullingPlanes[3] = NiPlaneEq(Normalized((d + r * frustum.m_fRight).Cross(-u)), t);
        m_akCullingPlanes[4] = NiPlaneEq(Normalized((d + u * frustum.m_fTop).Cross(r)), t);
        m_akCullingPlanes[5] = NiPlaneEq(Normalized((d + u * frustum.m_fBottom).Cross(-r)), t);
    }
}

// Builds the rows that WorldPtToScreenPt multiplies with (x, y, z, 1). Inside the view, rows 0 and
// 1 divided by row 3 run from -1 to 1 and row 2 from 0 to 1. Width, height and depth of the
// frustum must not be 0, as they are divisors.
void NiCamera::UpdateWorldToClip()
{
    const NiViewFrustum& f = m_kViewFrustum;
    const NiPoint3& t = GetWorldTranslate();
    const NiPoint3& d = m_kWorldDir;
    const NiPoint3& u = m_kWorldUp;
    const NiPoint3& r = m_kWorldRight;
    const float width = f.m_fRight - f.m_fLeft;
    const float height = f.m_fTop - f.m_fBottom;
    const float depth = f.m_fFar - f.m_fNear;
    m_fXScale = 2.0f / width;
    m_fYScale = 2.0f / height;
    const float dt = d.Dot(t);
    const auto setRow = [this](int row, const NiPoint3& v, float constant)
    {
        m_afWorldToClip[row][0] = v.x;
        m_afWorldToClip[row][1] = v.y;
        m_afWorldToClip[row][2] = v.z;
        m_afWorldToClip[row][3] = constant;
    };
    // Offsets for an off-centre frustum, 0 for a symmetric one. Left -1 and right 3 give width 4,
    // scale 0.5 and sx 0.5, so the edges land at -0.5 - 0.5 = -1 and 1.5 - 0.5 = 1.
    const float sx = (f.m_fRight + f.m_fLeft) / width;
    const float sy = (f.m_fTop + f.m_fBottom) / height;
    if (f.m_bOrtho)
    {
        setRow(0, r * m_fXScale, -2.0f * r.Dot(t) / width - sx);
        setRow(1, u * m_fYScale, -2.0f * u.Dot(t) / height - sy);
        setRow(2, d / depth, -dt / depth - f.m_fNear / depth);
        setRow(3, NiPoint3::ZERO, 1.0f);
    }
    else
    {
        // Near 1 and far 101 give ratio 1.01: at distance 1, row 2 is 1.01 - 1.01 = 0, and at 101
        // it is 102.01 - 1.01 = 101, which row 3 divides to 1.
        const float ratio = f.m_fFar / depth;
        setRow(0, r * m_fXScale - d * sx, -2.0f * r.Dot(t) / width + dt * sx);
        setRow(1, u * m_fYScale - d * sy, -2.0f * u.Dot(t) / height + dt * sy);
        setRow(2, d * ratio, -dt * ratio - f.m_fFar * f.m_fNear / depth);
        setRow(3, d, -dt);
    }
}

// --- scene, renderer, screen elements ---------------------------------------------------------

NiAVObject* NiCamera::GetScene() const
{
    return m_spScene;
}

void NiCamera::SetScene(NiAVObject* scene)
{
    m_spScene = scene;
}

NiRenderer* NiCamera::GetRenderer() const
{
    return m_spRenderer;
}

void NiCamera::SetRenderer(NiRenderer* renderer)
{
    m_spRenderer = renderer;
}

void NiCamera::AddScreenPolygon(NiScreenPolygon* polygon)
{
    if (polygon)
        m_kScreenPolygons.Add(polygon);
}

void NiCamera::RemoveScreenPolygon(NiScreenPolygon* polygon)
{
    RemoveFirst(m_kScreenPolygons, polygon);
}

void NiCamera::AddScreenTexture(NiScreenTexture* texture)
{
    if (texture)
        m_kScreenTextures.Add(texture);
}

void NiCamera::RemoveScreenTexture(NiScreenTexture* texture)
{
    RemoveFirst(m_kScreenTextures, texture);
}

void NiCamera::DrawScreenPolygons()
{
    if (!m_spRenderer)
        return;
    for (std::uint32_t i = 0; i < m_kScreenPolygons.GetEndIndex(); ++i)
        if (NiScreenPolygon* polygon = m_kScreenPolygons.GetAt(i))
            polygon->Draw(*m_spRenderer);
}

void NiCamera::DrawScreenTextures()
{
    if (!m_spRenderer)
        return;
    for (std::uint32_t i = 0; i < m_kScreenTextures.GetEndIndex(); ++i)
        if (NiScreenTexture* texture = m_kScreenTextures.GetAt(i))
            texture->Draw(*m_spRenderer);
}

// Sets bit 0 of each polygon's change marks and keeps the other bits, so marks set earlier are not
// lost.
void NiCamera::MarkScreenPolygonsChanged()
{
    for (std::uint32_t i = 0; i < m_kScreenPolygons.GetEndIndex(); ++i)
        if (NiScreenPolygon* polygon = m_kScreenPolygons.GetAt(i))
            polygon->SetChangeMarks(static_cast<std::uint16_t>(polygon->GetChangeMarks() | 1));
}

// --- drawing -----------------------------------------------------------------------------------

void NiCamera::Click()
{
    // A reference of its own keeps the renderer alive through the frame, even if the camera is
    // given another one meanwhile.
    NiRefPtr<NiRenderer> renderer = m_spRenderer;
    if (!renderer)
        return;
    renderer->SetViewCamera(GetWorldTranslate(), m_kWorldDir, m_kWorldUp, m_kWorldRight, m_kViewFrustum,
                            m_kPort, nullptr);
    renderer->BeginScene();
    // A radius of 0 means the scene has no bound, so it is not drawn; the screen elements below
    // still are.
    if (m_spScene && m_spScene->GetWorldBound().m_fRadius != 0.0f)
    {
        NiRefPtr<NiAccumulator> sorter = renderer->GetSorter();
        // A sorter that will not begin is taken off the renderer while the scene is culled, so
        // EndSortedDraw is not called for it. The local reference keeps it alive until it is put
        // back.
        if (sorter && !sorter->BeginSortedDraw(this))
            renderer->SetSorter(nullptr);
        m_spScene->Cull(*this);
        if (NiAccumulator* current = renderer->GetSorter())
            current->EndSortedDraw();
        renderer->SetSorter(sorter);
    }
    DrawScreenPolygons();
    DrawScreenTextures();
    renderer->EndScene();
}

void NiCamera::ClearViewport(std::uint32_t clearFlags)
{
    if (m_spRenderer)
        m_spRenderer->ClearTarget(&m_kPort, clearFlags);
}

bool NiCamera::PresentFrame()
{
    return m_spRenderer && m_spRenderer->PresentFrame();
}

// --- projection and picking --------------------------------------------------------------------

bool NiCamera::WorldPtToScreenPt(const NiPoint3& point, float& x, float& y) const
{
    const auto row = [&](int i)
    {
        return m_afWorldToClip[i][0] * point.x + m_afWorldToClip[i][1] * point.y +
               m_afWorldToClip[i][2] * point.z + m_afWorldToClip[i][3];
    };
    const float w = row(3);
    // At or behind the eye w is zero or negative, and the division would blow up or mirror the
    // point.
    if (w <= 0.00001f)
        return false;
    const float clipX = row(0) / w;
    const float clipY = row(1) / w;
    if (clipX < -1.0f || clipX > 1.0f || clipY < -1.0f || clipY > 1.0f)
        return false;
    x = m_kPort.m_fLeft + (clipX + 1.0f) * 0.5f * (m_kPort.m_fRight - m_kPort.m_fLeft);
    y = m_kPort.m_fBottom + (clipY + 1.0f) * 0.5f * (m_kPort.m_fTop - m_kPort.m_fBottom);
    return true;
}

bool NiCamera::ViewportToFrustum(float x, float y, float& fx, float& fy) const
{
    const NiViewFrustum& f = m_kViewFrustum;
    // The reverse of the port mapping in WorldPtToScreenPt: with a port from 0 to 1 and a frustum
    // from -2 to 2, x 0.75 gives 1. The results are written even when the point lies outside the
    // port and false is returned.
    fx = f.m_fLeft + (x - m_kPort.m_fLeft) / (m_kPort.m_fRight - m_kPort.m_fLeft) * (f.m_fRight - f.m_fLeft);
    fy = f.m_fBottom +
         (y - m_kPort.m_fBottom) / (m_kPort.m_fTop - m_kPort.m_fBottom) * (f.m_fTop - f.m_fBottom);
    return !(x > m_kPort.m_fRight || x < m_kPort.m_fLeft || y > m_kPort.m_fTop || y < m_kPort.m_fBottom);
}

// fx and fy are in frustum units, which in perspective means offsets at distance 1 along the view
// direction.
bool NiCamera::ViewPointToRay(float fx, float fy, NiPoint3& origin, NiPoint3& direction) const
{
    if (m_kViewFrustum.m_bOrtho)
    {
        // The point on the view plane itself, which also holds for asymmetric frusta.
        origin = GetWorldTranslate() + m_kWorldRight * fx + m_kWorldUp * fy;
        direction = Normalized(m_kWorldDir);
    }
    else
    {
        origin = GetWorldTranslate();
        direction = Normalized(m_kWorldDir + m_kWorldRight * fx + m_kWorldUp * fy);
    }
    return true;
}

bool NiCamera::ScreenPointToRay(std::int32_t x, std::int32_t y, NiPoint3& origin, NiPoint3& direction) const
{
    float viewX = 0.0f;
    float viewY = 0.0f;
    float fx = 0.0f;
    float fy = 0.0f;
    // The window position has to become a viewport position before it can become a frustum
    // position. Without a renderer, or outside the port, origin and direction stay as they were.
    if (!m_spRenderer || !m_spRenderer->WindowToViewUnit(x, y, viewX, viewY) ||
        !ViewportToFrustum(viewX, viewY, fx, fy))
        return false;
    return ViewPointToRay(fx, fy, origin, direction);
}

bool NiCamera::LookAtWorldPoint(const NiPoint3& target, const NiPoint3& up)
{
    NiPoint3 d = GetWorldTranslate() - target;
    if (d.SqrLength() < 1e-10f)
        return false;
    d.Normalize();
    const NiPoint3 r = up.UnitCross(d);
    // A unit vector has length 1, so a much shorter result is taken to mean that up runs along the
    // view line and gives no right axis.
    if (r.SqrLength() < 0.5f)
        return false;
    const NiPoint3 u = d.UnitCross(r);
    if (u.SqrLength() < 0.5f)
        return false;
    NiRotMatrix rotate;
    // Columns are direction, up and right, the order in which ComputeWorldPlacement reads them.
    rotate.SetColumns(-d, u, r);
    // SetRotate takes a rotation relative to the parent, so the parent's world rotation is undone
    // first; its transpose is its inverse.
    if (NiNode* parent = GetParent())
        rotate = parent->GetWorldRotate().TransposeTimes(rotate);
    SetRotate(rotate);
    ComputeWorldPlacement();
    ComputeWorldBound();
    return true;
}

// --- scene-object operations --------------------------------------------------------------------

void NiCamera::ComputeWorldPlacement()
{
    // The base class has to go first: the axes are columns of the world rotation it computes, and
    // the planes and matrix are built from the axes.
    NiAVObject::ComputeWorldPlacement();
    const NiRotMatrix& rotate = GetWorldRotate();
    m_kWorldDir = rotate.GetColumn(0);
    m_kWorldUp = rotate.GetColumn(1);
    m_kWorldRight = rotate.GetColumn(2);
    UpdateCullingPlanes(m_kViewFrustum);
    UpdateWorldToClip();
}

// Replaces just the axes; culling planes and matrix keep their values, and the next
// ComputeWorldPlacement overwrites the axes from the rotation.
void NiCamera::SetWorldAxes(const NiPoint3& direction, const NiPoint3& up, const NiPoint3& right)
{
    m_kWorldDir = direction;
    m_kWorldUp = up;
    m_kWorldRight = right;
}

void NiCamera::ComputeWorldBound()
{
    NiBoundSphere bound = GetWorldBound();
    bound.m_kCenter = GetWorldTranslate();
    SetWorldBound(bound);
}

void NiCamera::DropRendererCaches(NiRenderer& renderer)
{
    NiAVObject::DropRendererCaches(renderer);
    for (std::uint32_t i = 0; i < m_kScreenPolygons.GetEndIndex(); ++i)
        if (NiScreenPolygon* polygon = m_kScreenPolygons.GetAt(i))
            renderer.DropScreenPolygonData(polygon);
    for (std::uint32_t i = 0; i < m_kScreenTextures.GetEndIndex(); ++i)
        if (NiScreenTexture* texture = m_kScreenTextures.GetAt(i))
            renderer.DropScreenTextureData(texture);
}

// --- streaming and cloning ----------------------------------------------------------------------

NiObject* NiCamera::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiCamera;
    CopyMembers(clone, context);
    return clone;
}

// Derived values are copied as they are, so the clone matches without an update. The scene and the
// renderer are not copied here, while the screen elements are cloned.
void NiCamera::CopyMembers(NiCamera* clone, NiCloneContext& context)
{
    NiAVObject::CopyMembers(clone, context);
    clone->m_usCameraWord = m_usCameraWord;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            clone->m_afWorldToClip[row][column] = m_afWorldToClip[row][column];
    NiPlacement world = clone->GetWorldPlacement();
    world.m_kTranslate = GetWorldTranslate();
    clone->SetWorldPlacement(world);
    clone->m_kWorldDir = m_kWorldDir;
    clone->m_kWorldUp = m_kWorldUp;
    clone->m_kWorldRight = m_kWorldRight;
    clone->m_kViewFrustum = m_kViewFrustum;
    clone->m_kPort = m_kPort;
    clone->m_fLODAdjust = m_fLODAdjust;
    for (int i = 0; i < kPlaneCount; ++i)
        clone->m_akCullingPlanes[i] = m_akCullingPlanes[i];
    CloneElements(m_kScreenPolygons, clone->m_kScreenPolygons, context);
    CloneElements(m_kScreenTextures, clone->m_kScreenTextures, context);
}

void NiCamera::LoadBinary(NiSceneStream& stream)
{
    NiAVObject::LoadBinary(stream);
    const std::uint32_t version = stream.GetVersion();
    if (version > NiSceneStream::MakeVersion(10, 0, 1, 1))
        stream.ReadU16(m_usCameraWord);
    else
        m_usCameraWord = static_cast<std::uint16_t>((stream.GetSavedObjectFlags() >> 6) & 0x1FF);
    NiViewFrustum& f = m_kViewFrustum;
    stream.ReadFloat(f.m_fLeft);
    stream.ReadFloat(f.m_fRight);
    stream.ReadFloat(f.m_fTop);
    stream.ReadFloat(f.m_fBottom);
    stream.ReadFloat(f.m_fNear);
    stream.ReadFloat(f.m_fFar);
    f.m_bOrtho = version > NiSceneStream::MakeVersion(10, 0, 1, 4) ? stream.ReadBool() : false;
    stream.ReadFloat(m_kPort.m_fLeft);
    stream.ReadFloat(m_kPort.m_fRight);
    stream.ReadFloat(m_kPort.m_fTop);
    stream.ReadFloat(m_kPort.m_fBottom);
    stream.ReadFloat(m_fLODAdjust);
    // Link numbers are read in the order scene, polygons, textures, extra list. ResolveLinks takes
    // them in that order under the same version tests, so a change to one needs the same change in
    // the other.
    stream.ReadLinkID();
    stream.ReadLinkIDList();
    if (version >= NiSceneStream::MakeVersion(4, 1, 0, 4))
        stream.ReadLinkIDList();
    if (version >= NiSceneStream::MakeVersion(10, 0, 1, 7) &&
        version <= NiSceneStream::MakeVersion(10, 0, 1, 14))
        stream.ReadLinkIDList();
}

void NiCamera::ResolveLinks(NiSceneStream& stream)
{
    NiAVObject::ResolveLinks(stream);
    const std::uint32_t version = stream.GetVersion();
    m_spScene = stream.NextLinkedObject<NiAVObject>();
    ReadLinks(stream, m_kScreenPolygons);
    if (version >= NiSceneStream::MakeVersion(4, 1, 0, 4))
        ReadLinks(stream, m_kScreenTextures);
    if (version >= NiSceneStream::MakeVersion(10, 0, 1, 7) &&
        version <= NiSceneStream::MakeVersion(10, 0, 1, 14))
    {
        // Nothing keeps these objects, but their links are taken so that the next object to
        // resolve starts at its own.
        const std::uint32_t unused = stream.NextLinkCount();
        for (std::uint32_t i = 0; i < unused; ++i)
            stream.NextLinkedObject<NiObject>(true);
    }
}

bool NiCamera::RegisterForSave(NiSceneStream& stream)
{
    if (!NiAVObject::RegisterForSave(stream))
        return false;
    if (m_spScene)
        m_spScene->RegisterForSave(stream);
    for (std::uint32_t i = 0; i < m_kScreenPolygons.GetEndIndex(); ++i)
        if (NiScreenPolygon* polygon = m_kScreenPolygons.GetAt(i))
            polygon->RegisterForSave(stream);
    for (std::uint32_t i = 0; i < m_kScreenTextures.GetEndIndex(); ++i)
        if (NiScreenTexture* texture = m_kScreenTextures.GetAt(i))
            texture->RegisterForSave(stream);
    return true;
}

void NiCamera::SaveBinary(NiSceneStream& stream)
{
    NiAVObject::SaveBinary(stream);
    stream.WriteU16(m_usCameraWord);
    const NiViewFrustum& f = m_kViewFrustum;
    const float frustum[6] = {f.m_fLeft, f.m_fRight, f.m_fTop, f.m_fBottom, f.m_fNear, f.m_fFar};
    stream.WriteFloats(frustum, 6);
    stream.WriteBool(f.m_bOrtho);
    const float port[4] = {m_kPort.m_fLeft, m_kPort.m_fRight, m_kPort.m_fTop, m_kPort.m_fBottom};
    stream.WriteFloats(port, 4);
    stream.WriteFloat(m_fLODAdjust);
    stream.WriteLinkIndex(m_spScene);
    WriteLinks(stream, m_kScreenPolygons);
    WriteLinks(stream, m_kScreenTextures);
}

bool NiCamera::IsEqual(const NiObject* other) const
{
    // The base test comes first because the cast below relies on it. Scene, renderer and derived
    // axes are not compared here.
    if (!NiAVObject::IsEqual(other))
        return false;
    const auto* camera = static_cast<const NiCamera*>(other);
    return m_kViewFrustum == camera->m_kViewFrustum && m_kPort == camera->m_kPort &&
           m_fLODAdjust == camera->m_fLODAdjust &&
           ElementsEqual(m_kScreenPolygons, camera->m_kScreenPolygons) &&
           ElementsEqual(m_kScreenTextures, camera->m_kScreenTextures);
}

void NiCamera::DescribeFields(NiViewerStringArray& strings) const
{
    NiAVObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiCamera"));
    strings.Add(m_kViewFrustum.ViewerString("m_kViewFrustum"));
    strings.Add(m_kPort.ViewerString("m_kPort"));
    strings.Add(m_kWorldDir.ViewerString("m_kWorldDir"));
    strings.Add(m_kWorldUp.ViewerString("m_kWorldUp"));
    strings.Add(m_kWorldRight.ViewerString("m_kWorldRight"));
}

void NiCamera::FinishClone(NiCloneContext& context)
{
    NiAVObject::FinishClone(context);
    // CopyMembers clones the screen elements along with the camera, so the finishing pass has to
    // reach them too.
    for (std::uint32_t i = 0; i < m_kScreenPolygons.GetEndIndex(); ++i)
        if (NiScreenPolygon* polygon = m_kScreenPolygons.GetAt(i))
            polygon->FinishClone(context);
    for (std::uint32_t i = 0; i < m_kScreenTextures.GetEndIndex(); ++i)
        if (NiScreenTexture* texture = m_kScreenTextures.GetAt(i))
            texture->FinishClone(context);
}
