#pragma once
// The table of texture and morph variation names.

// Sets the table up; once, at start-up.
void InitVariationNames();
