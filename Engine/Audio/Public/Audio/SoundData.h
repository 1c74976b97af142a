#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ulvo::audio
{

// Decoded sound, kept as float so the mixer never converts on the audio thread.
struct FSoundData
{
    int SampleRate = 0;
    int Channels = 0;
    std::vector<float> Samples; // interleaved, one value per channel per frame

    size_t FrameCount() const { return Channels > 0 ? Samples.size() / static_cast<size_t>(Channels) : 0; }
    // Length in seconds at normal pitch.
    double Duration() const;
};

// Reads an uncompressed RIFF WAVE file: 8/16/24/32-bit PCM or 32-bit float, mono or stereo.
// Returns null and fills OutError (when given) if the file is missing, malformed or unsupported.
std::shared_ptr<const FSoundData> LoadWav(const std::string& Path, std::string* OutError);

} // namespace ulvo::audio
