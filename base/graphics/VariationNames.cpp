/*
 * The start-up call has an empty body and changes nothing.
 */
#include "base/graphics/VariationNames.h"

void InitVariationNames() {}
