#pragma once
// The systems a scene pass calls whose own drawing is still to come (sky, clouds, panorama,
// ground pieces, focus marks, indications, sprite groups, water, weather, plants) name each
// draw they are asked for here, so that tests can follow a pass's order on the recording
// device. Without a sink nothing happens.
namespace drawsteps
{
using Sink = void (*)(const char* step);
// Tests install one for the passes they follow and take it away again (null).
void SetSink(Sink sink);
void Note(const char* step);
} // namespace drawsteps
