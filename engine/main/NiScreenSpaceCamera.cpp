/*
 * Draws a small node tree of its own through an orthographic camera. Click and DrawScreenElements
 * send the view to the camera's renderer and reach the tree through DrawScreenRoot, which lends
 * the renderer this camera's sorter for that one pass. Click opens and closes the scene itself,
 * while DrawScreenElements leaves that to its caller. FitFrustumToScreen ties the frustum and the
 * root's translation to the same target size, so the two have to change together.
 */
#include "engine/main/NiScreenSpaceCamera.h"

#include "engine/main/NiBackToFrontAccumulator.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/main/NiZBufferProperty.h"

NI_IMPLEMENT_CLASS_INFO(NiScreenSpaceCamera, NiCamera)

float NiScreenSpaceCamera::DefaultFarDistance = 10000.0f;

NiScreenSpaceCamera::NiScreenSpaceCamera()
    : m_spScreenRoot(new NiNode), m_spSorter(new NiBackToFrontAccumulator)
{
    auto* depth = new NiZBufferProperty;
    // With depth test and write off for the whole tree, draw order alone decides which element
    // covers another, hence the back-to-front sorter.
    depth->SetFlags(0);
    depth->SetTestFunction(3);
    m_spScreenRoot->AddProperty(depth);
    m_spScreenRoot->SetTranslate(NiPoint3(0.0f, 0.0f, 1.0f));
    m_spScreenRoot->RefreshProperties();
    m_spScreenRoot->RefreshEffects();
    // Only the projection kind changes here; the extents stay those of the base camera until
    // FitFrustumToScreen runs.
    NiViewFrustum frustum = GetViewFrustum();
    frustum.m_bOrtho = true;
    SetViewFrustum(frustum);
    ComputeWorldPlacement();
    ComputeWorldBound();
}

NiScreenSpaceCamera::~NiScreenSpaceCamera() = default;

NiNode* NiScreenSpaceCamera::GetScreenRoot() const
{
    return m_spScreenRoot;
}

void NiScreenSpaceCamera::RemoveScreenElement(NiAVObject* object)
{
    if (m_spScreenRoot && object)
        m_spScreenRoot->DetachChild(object);
}

void NiScreenSpaceCamera::FitFrustumToScreen()
{
    NiRenderer* renderer = GetRenderer() ? GetRenderer() : NiRenderer::GetRenderer();
    if (!renderer)
        return;
    const float width = static_cast<float>(renderer->GetTargetWidth());
    const float height = static_cast<float>(renderer->GetTargetHeight());
    // Left, right, top and bottom are shifted by half a unit but keep the target's size: 800 by
    // 600 gives 0.5, 800.5, 599.5 and -0.5.
    SetViewFrustum(NiViewFrustum(0.5f, width + 0.5f, height - 0.5f, -0.5f, 1.0f, DefaultFarDistance, true));
    // Up is the negated y column, so with an unrotated camera at the origin and height 600, an
    // element at y 10 lies at world y -590, which is 590 upwards and just under the top edge at
    // 599.5.
    if (m_spScreenRoot)
        m_spScreenRoot->SetTranslate(NiPoint3(0.0f, -height, 1.0f));
}

void NiScreenSpaceCamera::ComputeWorldPlacement()
{
    // The base call has to come first because the axes below are taken from the world rotation it
    // computes.
    NiAVObject::ComputeWorldPlacement();
    const NiRotMatrix& rotate = GetWorldRotate();
    SetWorldAxes(rotate.GetColumn(2), -rotate.GetColumn(1), rotate.GetColumn(0));
    SetViewFrustum(GetViewFrustum());
    // Comes last so that it works from the new axes and frustum.
    UpdateWorldToClip();
}

void NiScreenSpaceCamera::SendView(NiRenderer& renderer)
{
    renderer.SetViewCamera(GetWorldLocation(), GetWorldDirection(), GetWorldUpVector(), GetWorldRightVector(),
                           GetViewFrustum(), GetViewPort(), nullptr);
}

void NiScreenSpaceCamera::Click()
{
    // The reference keeps the renderer alive through the whole draw. Unlike FitFrustumToScreen,
    // there is no fallback to the current renderer: without its own, the camera draws nothing.
    NiRefPtr<NiRenderer> renderer = GetRenderer();
    if (!renderer)
        return;
    SendView(*renderer);
    renderer->BeginScene();
    DrawScreenRoot(*renderer);
    DrawScreenPolygons();
    DrawScreenTextures();
    renderer->EndScene();
}

void NiScreenSpaceCamera::DrawScreenElements(bool polygonsFirst)
{
    NiRefPtr<NiRenderer> renderer = GetRenderer();
    if (!renderer)
        return;
    SendView(*renderer);
    if (polygonsFirst)
        DrawScreenPolygons();
    DrawScreenRoot(*renderer);
    if (!polygonsFirst)
        DrawScreenPolygons();
    DrawScreenTextures();
}

void NiScreenSpaceCamera::DrawScreenRoot(NiRenderer& renderer)
{
    // Holds a reference so that the earlier sorter outlives its time out of the renderer and can
    // be put back at the end.
    NiRefPtr<NiAccumulator> previous = renderer.GetSorter();
    renderer.SetSorter(m_spSorter);
    const bool sorting = m_spSorter->BeginSortedDraw(this);
    // A zero radius counts as an empty tree, so elements attached without a later update of the
    // root's bound are not drawn.
    if (m_spScreenRoot && m_spScreenRoot->GetWorldBound().m_fRadius != 0.0f)
    {
        SendView(renderer);
        m_spScreenRoot->Cull(*this);
    }
    // EndSortedDraw is paired only with a BeginSortedDraw that returned true.
    if (sorting)
        m_spSorter->EndSortedDraw();
    renderer.SetSorter(previous);
}

void NiScreenSpaceCamera::DropRendererCaches(NiRenderer& renderer)
{
    NiCamera::DropRendererCaches(renderer);
    if (m_spScreenRoot)
        m_spScreenRoot->DropRendererCaches(renderer);
}

NiObject* NiScreenSpaceCamera::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiScreenSpaceCamera;
    CopyMembers(clone, context);
    // Replaces the empty root the constructor gave the clone. The sorter is left alone, so each
    // camera keeps its own.
    if (m_spScreenRoot)
        clone->m_spScreenRoot = static_cast<NiNode*>(m_spScreenRoot->CreateSharedClone(context));
    return clone;
}

void NiScreenSpaceCamera::FinishClone(NiCloneContext& context)
{
    NiCamera::FinishClone(context);
    // The root is held by a member of this class, so the second cloning pass has to be handed on
    // to it here.
    if (m_spScreenRoot)
        m_spScreenRoot->FinishClone(context);
}

void NiScreenSpaceCamera::DescribeFields(NiViewerStringArray& strings) const
{
    NiCamera::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiScreenSpaceCamera"));
}
