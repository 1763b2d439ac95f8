#include "base/graphics/SpriteRepository.h"

SpriteRepository* SPRITEREPOSITORY()
{
    return SpriteRepository::Instance();
}
