#pragma once
// An animation controller of one component, owned by it and stepped once per GUI update.
// Only the part the component tree needs is here; the controller classes build on it.
namespace gui
{
class Controller
{
public:
    Controller() = default;
    virtual ~Controller() = default;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // One step; the base does nothing.
    virtual void Update() {}
};
} // namespace gui
