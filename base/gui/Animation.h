#pragma once
// A picture that shows numbered frame files one after the other, a fixed number of update
// ticks each. The texture manager owns the frames; owners start and stop the animation
// through its playing and loop flags.
#include "base/gui/Picture.h"

namespace gui
{
class Animation : public Picture
{
public:
    static const int32 TYPE;
    // Frame numbers run from 1 to this.
    static constexpr int32 kMaxFrames = 9999;

    // Parentless, for the factory.
    Animation();
    explicit Animation(Container* parent);
    ~Animation() override;

    Component* Find(const WString& name, int32 typeId, bool create, bool report) override;
    void Update() override;
    void Draw() override;

    // The manager's texture of that file, loaded when not yet there; nothing without one.
    void AddFrame(const WString& path);
    // Frames baseName_0001, _0002, ... (".png", else ".tga") until the first gap.
    void LoadFrames(const WString& baseName, const WString& folder);
    static bool FramesExist(const WString& folder, const WString& baseName);
    // "<baseName>_<number padded to four digits>" with the file's extension, "" for neither.
    static WString FrameFileName(const WString& folder, const WString& baseName, int32 number);

    int32 GetFrameCount() const { return m_iFrameCount; }
    int32 GetFrameIndex() const { return m_iFrameIndex; }
    IGuiTexture* GetFrame(int32 index) const { return m_frames[static_cast<size_t>(index)]; }

    int32 m_iFrameIndex = 0;
    int32 m_iTicksPerFrame = 4;
    int32 m_iTickCounter = 0;
    bool m_bPlaying = false;
    bool m_bLoop = true;

private:
    STDvector<IGuiTexture*> m_frames;
    int32 m_iFrameCount = 0;
};
} // namespace gui
