/*
 * Stands in for a real renderer by answering with fixed values and keeping its log in a public
 * list. A test sets the target size, runs the engine code, then reads or clears m_kCalls directly.
 * The queries answered inline here (target size, bit depth, skipped mip levels) add no line, while
 * the overrides defined in the source file record one line per call.
 */
#pragma once
// A renderer for tests: it draws nothing and records every call with its arguments, in
// order, as one text line each. Objects appear by name (scene objects) or class name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/main/NiRenderer.h"

class RecordingRenderer : public NiRenderer
{
public:
    // Written by const queries too.
    mutable std::vector<std::string> m_kCalls;
    // Returned as they stand by the target queries, so a test can change the size between frames
    // and the next query sees it.
    std::uint32_t m_uiWidth = 640;
    std::uint32_t m_uiHeight = 480;

    const char* GetDeviceDescription() override;
    std::uint32_t GetCapabilityFlags() const override;
    const NiPixelLayout* FindTextureFormat(const NiTexture::FormatPrefs& prefs) override;
    bool SetRenderTargetTexture(NiRenderedTexture* texture) override;
    bool PresentFrame() override;
    bool ClearTarget(const NiViewRect* rect, std::uint32_t flags) override;
    // Unlike GetCapabilityFlags, the three target queries leave the log alone, so the number of
    // times the engine asks for the size does not alter an expected call list.
    std::uint32_t GetTargetWidth() const override { return m_uiWidth; }
    std::uint32_t GetTargetHeight() const override { return m_uiHeight; }
    std::uint32_t GetTargetBitDepth() const override { return 32; }
    NiPixelData* CaptureFrameBufferPixels(const NiPixelRect* rect) override;
    void BlitToTarget(NiBltSource* source, const NiPixelRect* rect, std::uint32_t x,
                      std::uint32_t y) override;
    void SetClearColorA(const NiColorA& color) override;
    void SetClearColor(const NiColor& color) override;
    void GetClearColor(NiColorA& color) const override;
    bool PreloadTexture(NiTexture* texture) override;
    bool ReleaseAllTextureData(std::uint32_t unused) override;
    bool ReleaseTextureData(NiTexture* texture) override;
    bool SetSkippedMipLevels(std::uint32_t count) override;
    // Stays 0 even after SetSkippedMipLevels(2), which only logs its count.
    std::uint32_t GetSkippedMipLevels() const override { return 0; }
    void BeginScene() override;
    void EndScene() override;
    void SetViewCamera(const NiPoint3& location, const NiPoint3& direction, const NiPoint3& up,
                       const NiPoint3& right, const NiViewFrustum& frustum, const NiViewRect& viewport,
                       const NiPlaneEq* clipPlane) override;
    void DrawShape(NiTriShape* shape) override;
    void DrawStrips(NiTriStrips* strips) override;
    void DrawParticles(NiParticles* particles) override;
    void DrawLines(NiLines* lines) override;
    void DrawScreenPolygon(NiScreenPolygon* polygon) override;
    void DrawScreenTexture(NiScreenTexture* texture) override;
    void DropGeometryData(NiGeometryData* data) override;
    void DropMaterialData(NiMaterialProperty* material) override;
    void DropEffectData(NiDynamicEffect* effect) override;
    void DropScreenTextureData(NiScreenTexture* texture) override;
    void DropSkinPartitionData(NiSkinPartition* partition) override;
    void DropSkinInstanceData(NiSkinInstance* skin) override;
    void DropScreenPolygonData(NiScreenPolygon* polygon) override;
    bool PrepareSourceTexture(NiSourceTexture* texture) override;
    bool PrepareRenderedTexture(NiRenderedTexture* texture) override;
    void PreparePalette(NiPalette* palette) override;

private:
    // Const so that GetCapabilityFlags and GetClearColor can log as well; this is why m_kCalls is
    // mutable.
    void Record(const std::string& line) const;
    // The drawn shape's name, its alpha blending and the plane mask handed over.
    void RecordDraw(const char* call, const NiObject* object);
};
