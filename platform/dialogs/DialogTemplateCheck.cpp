// The rules a dialog template meets before the layer keeps it: controls inside the dialog,
// ids used once, no two controls on each other (group boxes frame others).
#include <string>

#include "platform/dialogs/Dialogs.h"

namespace dialogs
{
namespace
{
bool Overlap(const ControlTemplate& a, const ControlTemplate& b)
{
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}
} // namespace

bool CheckTemplate(const DialogTemplate& dialogTemplate, std::string* why)
{
    auto refuse = [&](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    const auto& controls = dialogTemplate.controls;
    for (std::size_t a = 0; a < controls.size(); ++a)
    {
        const ControlTemplate& control = controls[a];
        if (control.x < 0 || control.y < 0 || control.cx <= 0 || control.cy <= 0 ||
            control.x + control.cx > dialogTemplate.cx || control.y + control.cy > dialogTemplate.cy)
            return refuse("control " + std::to_string(control.id) + " lies outside the dialog");
        for (std::size_t b = 0; b < a; ++b)
        {
            const ControlTemplate& other = controls[b];
            if (control.id != kNoId && control.id == other.id)
                return refuse("control id " + std::to_string(control.id) + " is used twice");
            const bool frame = control.kind == ControlKind::GroupBox || other.kind == ControlKind::GroupBox;
            if (!frame && Overlap(control, other))
                return refuse("controls " + std::to_string(other.id) + " and " + std::to_string(control.id) +
                              " overlap");
        }
    }
    return true;
}
} // namespace dialogs
