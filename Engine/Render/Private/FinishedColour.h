#pragma once

namespace ulvo::render
{

// What the shaders do to a linear colour to finish the picture (grade by Exposure and
// Saturation[4], tone map, encode as sRGB), for colours handed to GL directly, such as the clear
// colour of a scene the surface shaders finish.
void FinishColour(float (&Colour)[3], float Exposure, const float* Saturation);

} // namespace ulvo::render
