/*
 * Finishes a generated clip in place and saves it as a WAV file. The level and fade steps change
 * the caller's samples directly, while saving only reads them. The whole file is built in memory,
 * header first, then sent to disk in one write. The fade counts in whole frames, so it needs at
 * least one channel.
 */
#include "Clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace ulvo::contentgen
{

void NormalisePeak(FClip& Clip, double PeakDb)
{
    float Peak = 0;
    for (float Sample : Clip.Samples)
    {
        Peak = std::max(Peak, std::abs(Sample));
    }
    // A silent or empty clip is left alone, as the gain below would divide by zero.
    if (Peak <= 0)
    {
        return;
    }
    // PeakDb is positive for a level below full scale: 6 gives a target of about 0.501, so a clip
    // peaking at 0.25 is multiplied by about 2.
    const float Gain = static_cast<float>(std::pow(10.0, -PeakDb / 20.0)) / Peak;
    for (float& Sample : Clip.Samples)
    {
        Sample *= Gain;
    }
}

void FadeTail(FClip& Clip, double Seconds)
{
    const size_t Frames = Clip.Samples.size() / static_cast<size_t>(Clip.Channels);
    const size_t FadeFrames = std::min(Frames, static_cast<size_t>(Seconds * Clip.SampleRate));
    for (size_t Index = 0; Index < FadeFrames; ++Index)
    {
        const size_t Frame = Frames - FadeFrames + Index;
        // Index + 1 makes the last frame exactly zero: with four fade frames the gains are 0.75,
        // 0.5, 0.25 and 0.
        const float Gain = 1.0f - static_cast<float>(Index + 1) / static_cast<float>(FadeFrames);
        for (int Channel = 0; Channel < Clip.Channels; ++Channel)
        {
            Clip.Samples[Frame * Clip.Channels + Channel] *= Gain;
        }
    }
}

namespace
{

void PutU16(std::vector<uint8_t>& Out, uint32_t Value)
{
    Out.push_back(static_cast<uint8_t>(Value & 0xFF));
    Out.push_back(static_cast<uint8_t>((Value >> 8) & 0xFF));
}

void PutU32(std::vector<uint8_t>& Out, uint32_t Value)
{
    PutU16(Out, Value & 0xFFFF);
    PutU16(Out, Value >> 16);
}

void PutTag(std::vector<uint8_t>& Out, const char* Tag)
{
    for (int Index = 0; Index < 4; ++Index)
    {
        Out.push_back(static_cast<uint8_t>(Tag[Index]));
    }
}

} // namespace

bool WriteWav16(const std::string& Path, const FClip& Clip, std::string* OutError)
{
    constexpr uint32_t kBytesPerSample = 2;
    constexpr uint32_t kPcm = 1;
    constexpr uint32_t kFmtSize = 16;
    const uint32_t DataSize = static_cast<uint32_t>(Clip.Samples.size()) * kBytesPerSample;
    const uint32_t BlockAlign = static_cast<uint32_t>(Clip.Channels) * kBytesPerSample;

    std::vector<uint8_t> Bytes;
    Bytes.reserve(44 + DataSize);
    PutTag(Bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44 header bytes less 8,
    // plus the data.
    PutU32(Bytes, 36 + DataSize);
    PutTag(Bytes, "WAVE");
    PutTag(Bytes, "fmt ");
    PutU32(Bytes, kFmtSize);
    PutU16(Bytes, kPcm);
    PutU16(Bytes, static_cast<uint32_t>(Clip.Channels));
    PutU32(Bytes, static_cast<uint32_t>(Clip.SampleRate));
    PutU32(Bytes, static_cast<uint32_t>(Clip.SampleRate) * BlockAlign);
    PutU16(Bytes, BlockAlign);
    PutU16(Bytes, kBytesPerSample * 8);
    PutTag(Bytes, "data");
    PutU32(Bytes, DataSize);
    for (float Sample : Clip.Samples)
    {
        // Clamping first flattens overshoots that would otherwise wrap round in 16 bits; -1
        // becomes -32767, not -32768.
        const long Value = std::lround(std::clamp(Sample, -1.0f, 1.0f) * 32767.0f);
        PutU16(Bytes, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(Value))));
    }

    std::error_code Error;
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path(), Error);
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    if (!File)
    {
        if (OutError)
        {
            *OutError = "cannot write " + Path;
        }
        return false;
    }
    return true;
}

} // namespace ulvo::contentgen
