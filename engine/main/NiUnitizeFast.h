#pragma once
// Vectors scaled to about unit length through the engine's square-root table: seven bits of
// precision and no square-root instruction, for directions drawn many times a frame (the
// side of a light ray). Kept apart from NiPoint3 so that the point stays a plain value.
class NiPoint3;

// The zero vector stays zero; a unit result may be up to 1/256 long, never short.
void NiUnitizeFast(NiPoint3& v);
