/*
 * Grades, tone maps and encodes one linear colour on the CPU, changing the caller's array in
 * place. Exposure comes first, then saturation about the luminance, then the shoulder, then the
 * sRGB curve.
 */
#include "FinishedColour.h"

#include <algorithm>
#include <cmath>

namespace ulvo::render
{
namespace
{

// As ColourFunctions' Tonemap: linear up to the knee, then a shoulder on the brightest channel.
void Tonemap(float (&C)[3])
{
    constexpr float Knee = 0.8f, Room = 1 - Knee;
    const float Peak = std::max({C[0], C[1], C[2]});
    const float Over = std::max(Peak - Knee, 0.0f);
    // A peak of 1.8 lies 1.0 over the knee, so it maps to 0.8 + 0.2 * 1.0 / 1.2, about 0.967. One
    // scale for all three channels keeps their ratios.
    const float Scale = (std::min(Peak, Knee) + Room * Over / (Over + Room)) / std::max(Peak, 1e-4f);
    for (float& Channel : C)
    {
        Channel *= Scale;
    }
}

float EncodeSRGB(float Linear)
{
    Linear = std::clamp(Linear, 0.0f, 1.0f);
    return Linear <= 0.0031308f ? Linear * 12.92f : 1.055f * std::pow(Linear, 1 / 2.4f) - 0.055f;
}

} // namespace

void FinishColour(float (&Colour)[3], float Exposure, const float* Saturation)
{
    for (float& Channel : Colour)
    {
        Channel *= Exposure;
    }
    const float Luminance = 0.2126f * Colour[0] + 0.7152f * Colour[1] + 0.0722f * Colour[2];
    for (int I = 0; I < 3; ++I)
    {
        // Saturation above 1 can push a channel below zero, hence the floor.
        Colour[I] = std::max(Luminance + (Colour[I] - Luminance) * Saturation[I] * Saturation[3], 0.0f);
    }
    Tonemap(Colour);
    for (float& Channel : Colour)
    {
        Channel = EncodeSRGB(Channel);
    }
}

} // namespace ulvo::render
