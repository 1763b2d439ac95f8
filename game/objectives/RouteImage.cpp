#include "game/objectives/RouteImage.h"

#include "base/QuestSystem/QuestCodes.h"

namespace
{
// What a route not (yet) rented shows as its image.
constexpr float kUnrentedImagePercent = 50.0f;

float RouteImageOf(const RouteManager::Route_t& route, const String& /*start*/, const String& /*target*/)
{
    return route.image;
}
} // namespace

RouteImage::RouteImage()
    : RouteObjective(
          {kObjRouteImage, "RouteImage::OnUpdateEvent", u"RouteImage", &RouteImageOf, kUnrentedImagePercent})
{
}
