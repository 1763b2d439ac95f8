#pragma once
// A picture that shows a sequence of frames, a fixed number of update ticks each; owners
// start and stop it through its playing and loop flags.
#include "base/gui/Picture.h"

namespace gui
{
class Animation : public Picture
{
public:
    static const int32 TYPE;

    // Parentless, for the factory.
    Animation();
    explicit Animation(Container* parent);
    ~Animation() override;

    int32 m_iFrameIndex = 0;
    int32 m_iTicksPerFrame = 4;
    int32 m_iTickCounter = 0;
    bool m_bPlaying = false;
    bool m_bLoop = true;
};
} // namespace gui
