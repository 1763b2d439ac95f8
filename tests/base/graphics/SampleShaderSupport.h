#pragma once
// The sample shaders of the picture tests, set up as the start-up does and taken down so
// that later tests in the process find the catalogue released.

namespace scenetest
{
// Copies data/shader into the working folder and sets the shader system up on it; without
// the "Shadow" shader when asked.
void StartSampleShaders(bool withShadow = true);
// The process-wide catalogue released and unstamped, its folders forgotten.
void StopSampleShaders();
} // namespace scenetest
