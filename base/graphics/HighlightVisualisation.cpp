#include "base/graphics/HighlightVisualisation.h"

HighlightVisualisation* HIGHLIGHTVISUALISATION()
{
    return HighlightVisualisation::Instance();
}
