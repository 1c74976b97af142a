#pragma once

#include "Audio/SoundData.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace ulvo::audio::test
{

// A fresh folder under the system temp dir, removed with everything in it.
class FTempDir
{
public:
    explicit FTempDir(const std::string& Name)
        : Path(std::filesystem::temp_directory_path() /
               ("ulvo-audio-" + Name + "-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~FTempDir() { std::filesystem::remove_all(Path); }
    std::string File(const std::string& Name) const { return (Path / Name).string(); }

    std::filesystem::path Path;
};

// Little-endian RIFF writer for building good and broken WAV files byte by byte.
struct FWavBytes
{
    std::vector<uint8_t> Bytes;

    void U16(uint32_t Value)
    {
        Bytes.push_back(static_cast<uint8_t>(Value));
        Bytes.push_back(static_cast<uint8_t>(Value >> 8));
    }
    void U32(uint32_t Value)
    {
        U16(Value & 0xFFFF);
        U16(Value >> 16);
    }
    void Tag(const char* Text)
    {
        for (int Index = 0; Index < 4; ++Index)
        {
            Bytes.push_back(static_cast<uint8_t>(Text[Index]));
        }
    }
    void Raw(const std::vector<uint8_t>& Data) { Bytes.insert(Bytes.end(), Data.begin(), Data.end()); }

    // A complete file: RIFF header, a fmt chunk (plain or extensible), an optional odd-sized
    // chunk that the reader must skip with its pad byte, then the data chunk.
    static FWavBytes Make(uint16_t FormatTag, int Channels, int SampleRate, int Bits,
                          const std::vector<uint8_t>& Data, bool bExtensible = false,
                          bool bOddChunkBeforeData = false)
    {
        constexpr uint16_t kExtensibleTag = 0xFFFE;
        const uint32_t FmtSize = bExtensible ? 40 : 16;
        const uint32_t OddChunkSize = bOddChunkBeforeData ? 8 + 3 + 1 : 0;
        const uint32_t BlockAlign = static_cast<uint32_t>(Channels * Bits / 8);
        FWavBytes Wav;
        Wav.Tag("RIFF");
        Wav.U32(static_cast<uint32_t>(4 + 8 + FmtSize + OddChunkSize + 8 + Data.size()));
        Wav.Tag("WAVE");
        Wav.Tag("fmt ");
        Wav.U32(FmtSize);
        Wav.U16(bExtensible ? kExtensibleTag : FormatTag);
        Wav.U16(static_cast<uint32_t>(Channels));
        Wav.U32(static_cast<uint32_t>(SampleRate));
        Wav.U32(static_cast<uint32_t>(SampleRate) * BlockAlign);
        Wav.U16(BlockAlign);
        Wav.U16(static_cast<uint32_t>(Bits));
        if (bExtensible)
        {
            Wav.U16(22);                          // extension size
            Wav.U16(static_cast<uint32_t>(Bits)); // valid bits
            Wav.U32(Channels == 1 ? 0x4 : 0x3);   // speaker mask
            Wav.U16(FormatTag);                   // sub-format GUID, tag first
            Wav.Raw({0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
        }
        if (bOddChunkBeforeData)
        {
            Wav.Tag("LIST");
            Wav.U32(3);
            Wav.Raw({'a', 'b', 'c', 0});
        }
        Wav.Tag("data");
        Wav.U32(static_cast<uint32_t>(Data.size()));
        Wav.Raw(Data);
        return Wav;
    }

    void Save(const std::string& Path) const
    {
        std::ofstream File(Path, std::ios::binary);
        File.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    }
};

// A constant tone of Seconds length, for tests that only care about timing or level.
inline std::shared_ptr<const FSoundData> MakeConstantSound(double Seconds, int SampleRate, float Value = 0.5f)
{
    auto Sound = std::make_shared<FSoundData>();
    Sound->SampleRate = SampleRate;
    Sound->Channels = 1;
    Sound->Samples.assign(static_cast<size_t>(Seconds * SampleRate + 0.5), Value);
    return Sound;
}

} // namespace ulvo::audio::test
