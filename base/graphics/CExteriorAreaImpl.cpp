#include "base/graphics/CExteriorAreaImpl.h"

#include "base/graphics/DrawStepTrace.h"

void CExteriorAreaImpl::Draw(NiCamera* camera, bool skyDome, bool panorama, bool clouds, bool groundPieces)
{
    if (skyDome)
        drawsteps::Note("sky dome");
    if (clouds)
        drawsteps::Note("clouds");
    const bool piecesFirst = !HasGroundPieces();
    if (groundPieces && piecesFirst)
        DrawGroundPieces(camera);
    if (panorama)
        drawsteps::Note("panorama");
    if (groundPieces && !piecesFirst)
        DrawGroundPieces(camera);
}

void CExteriorAreaImpl::DrawGroundPieces(NiCamera* /*camera*/)
{
    drawsteps::Note("ground pieces");
}

CExteriorAreaImpl* EXTERIORAREA()
{
    return CExteriorAreaImpl::Instance();
}
