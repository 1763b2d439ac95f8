/*
 * Moves and tints the container by its own state. AddSlideControllers puts it at the away position
 * and attaches four controllers, two for place and two for colour, each driven by state queries on
 * the container itself. When a move finishes, its callback calls OnOpened or OnClosed, so the end
 * of the slide reports the opening or closing as done.
 */
#include "game/hud/GuiShopOpen.h"

#include "base/gui/ControllerSetColor.h"
#include "base/gui/ControllerSetUVPosSize.h"
#include "base/utils/Callback.h"

namespace
{
constexpr int32 kShopOpenSlideTicks = 5;
constexpr float kShopOpenAwayX = 0.5f;
} // namespace

GuiShopOpen* GUISHOPOPEN()
{
    return GuiShopOpen::Instance();
}

GuiShopOpen::GuiShopOpen() : gui::Container(nullptr, gui::Container::TYPE)
{
    // The singleton registry deletes it, not the manager it shows under.
    m_bOwnedByParent = false;
}

void GuiShopOpen::AddSlideControllers()
{
    using gui::Condition;
    const gui::Container* self = this;
    // Starts where a finished close leaves it, so that the first opening has a way to slide.
    SetRelPos(kShopOpenAwayX, 0.0f, true);
    struct Slide
    {
        bool (gui::Container::*state)() const;
        float x;
        void (gui::Container::*finish)();
    };
    const Slide slides[] = {{&gui::Container::IsOpening, 0.0f, &gui::Container::OnOpened},
                            {&gui::Container::IsClosing, kShopOpenAwayX, &gui::Container::OnClosed}};
    for (const Slide& slide : slides)
    {
        auto* move = new gui::ControllerSetUVPosSize(this);
        move->m_iDuration = kShopOpenSlideTicks;
        move->AddQuery(Condition::AllTrue, self, slide.state);
        const float end[4] = {slide.x, 0.0f, 1.0f, 1.0f};
        for (int i = 0; i < 4; ++i)
            move->m_fEnd[i] = end[i];
        move->SetEndModesAbsolute();
        move->AddFinishCallback(NewCallback<MethodCallback<gui::Container>>(this, slide.finish));
    }
    struct Light
    {
        bool (gui::Container::*first)() const;
        bool (gui::Container::*second)() const;
        float grey;
    };
    // Opening and open share full brightness, closed and closing half. AnyTrue lets either state
    // of a pair suffice, where AllTrue would need both at once.
    const Light lights[] = {{&gui::Container::IsOpening, &gui::Container::IsOpen, 1.0f},
                            {&gui::Container::IsClosed, &gui::Container::IsClosing, 0.5f}};
    for (const Light& light : lights)
    {
        auto* colour = new gui::ControllerSetColor(this);
        colour->m_iDuration = kShopOpenSlideTicks;
        colour->AddQuery(Condition::AnyTrue, self, light.first);
        colour->AddQuery(Condition::AnyTrue, self, light.second);
        colour->m_kEnd[0] = {light.grey, light.grey, light.grey, 1.0f};
    }
}
