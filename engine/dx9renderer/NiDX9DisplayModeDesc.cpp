/*
 * Starts a mode with one refresh rate and picks the listed rate nearest to a request.
 */
#include "engine/dx9renderer/NiDX9DisplayModeDesc.h"

NiDX9DisplayModeDesc::NiDX9DisplayModeDesc(const D3DDISPLAYMODE& mode, std::int32_t bitsPerPixel)
    : m_uiWidth(mode.Width), m_uiHeight(mode.Height), m_eFormat(mode.Format), m_iBitsPerPixel(bitsPerPixel)
{
    m_kRefreshRates.push_back(mode.RefreshRate);
}

std::uint32_t NiDX9DisplayModeDesc::ClosestRefreshRate(std::uint32_t requested) const
{
    if (requested == 0 || m_kRefreshRates.empty())
        return 0;
    std::uint32_t best = m_kRefreshRates.front();
    std::uint32_t bestDistance = best > requested ? best - requested : requested - best;
    for (std::uint32_t rate : m_kRefreshRates)
    {
        // Subtracts the smaller from the larger, as unsigned values would wrap. With 60, 75 and 85
        // listed, a request for 80 gives 75: 85 is just as far, and only a smaller distance
        // replaces.
        const std::uint32_t distance = rate > requested ? rate - requested : requested - rate;
        if (distance < bestDistance)
        {
            best = rate;
            bestDistance = distance;
        }
    }
    return best;
}
