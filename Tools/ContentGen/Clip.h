#pragma once

#include <string>
#include <vector>

namespace ulvo::contentgen
{

// A finished piece of sound, interleaved, in the range [-1, 1].
struct FClip
{
    int SampleRate = 0;
    int Channels = 0;
    std::vector<float> Samples;
};

// Scales the clip so its loudest sample sits at PeakDb below full scale.
void NormalisePeak(FClip& Clip, double PeakDb);
// Ramps the last Seconds down to silence, so a clip never ends on a click.
void FadeTail(FClip& Clip, double Seconds);
// Writes 16-bit PCM WAV, creating the folder if needed.
bool WriteWav16(const std::string& Path, const FClip& Clip, std::string* OutError);

} // namespace ulvo::contentgen
