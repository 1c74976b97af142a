/*
 * Loads a WAV file from disk and turns it into interleaved float samples. LoadWav reads the whole
 * file into memory and hands the bytes to FWavParser, which finds the chunks, reads and checks the
 * format, then decodes. The order matters: decoding divides by and switches on the Format fields
 * without testing them again, so it may run only after ReadFormat has succeeded. Failures go
 * through Fail, which puts the path in front of the reason and yields the null result.
 */
#include "Audio/SoundData.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace ulvo::audio
{
namespace
{

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
// The fixed fields end with the bit depth at bytes 14 and 15, so 16 bytes cover the unconditional
// reads in ReadFormat.
constexpr size_t kFmtMinSize = 16;
// The sub-format GUID takes 16 bytes from offset 24, which ends at 40.
constexpr size_t kFmtExtensibleMinSize = 40;
constexpr size_t kExtensibleSubFormatOffset = 24;
constexpr int kMaxSampleRate = 384000;

struct FWavFormat
{
    uint16_t Tag = 0;
    int Channels = 0;
    int SampleRate = 0;
    int BitsPerSample = 0;
    int BlockAlign = 0;
};

// A view into the file's bytes that owns nothing, so it must not outlive them. Null Data means the
// chunk was not found; an empty chunk has Size 0 but a non-null pointer.
struct FByteView
{
    const uint8_t* Data = nullptr;
    size_t Size = 0;
};

// Little-endian, built byte by byte, so neither alignment nor host byte order matters: 0x44 0xAC
// gives 0xAC44, or 44100.
uint16_t ReadU16(const uint8_t* P)
{
    return static_cast<uint16_t>(P[0] | (P[1] << 8));
}

uint32_t ReadU32(const uint8_t* P)
{
    return static_cast<uint32_t>(P[0]) | (static_cast<uint32_t>(P[1]) << 8) |
           (static_cast<uint32_t>(P[2]) << 16) | (static_cast<uint32_t>(P[3]) << 24);
}

// Compares exactly four bytes, with no terminator in the file; the caller must know that four are
// readable.
bool HasTag(const uint8_t* P, const char* Tag)
{
    return std::memcmp(P, Tag, 4) == 0;
}

// Serves one file. It keeps a reference to the path, so that string must outlive the parser.
class FWavParser
{
public:
    FWavParser(const std::string& InPath, std::string* InError) : Path(InPath), OutError(InError) {}

    std::shared_ptr<const FSoundData> Parse(const std::vector<uint8_t>& Bytes)
    {
        FByteView FmtChunk;
        FByteView DataChunk;
        if (!FindChunks(Bytes, FmtChunk, DataChunk) || !ReadFormat(FmtChunk))
        {
            return nullptr;
        }
        return Decode(DataChunk);
    }

    // The nullptr_t result converts to the shared pointer, so callers can write "return
    // Fail(...)". The bool methods ignore it and return false themselves.
    std::nullptr_t Fail(const std::string& Why)
    {
        if (OutError)
        {
            *OutError = Path + ": " + Why;
        }
        return nullptr;
    }

private:
    // Walks the chunk list to its end, so unknown chunks are skipped and a repeated chunk replaces
    // the earlier one. A 5-byte chunk with its header at 12 has its body at 20 and the next header
    // at 26, after one pad byte. A missing pad byte at the very end merely ends the loop.
    bool FindChunks(const std::vector<uint8_t>& Bytes, FByteView& OutFmt, FByteView& OutData)
    {
        if (Bytes.size() < kRiffHeaderSize || !HasTag(Bytes.data(), "RIFF") ||
            !HasTag(Bytes.data() + 8, "WAVE"))
        {
            Fail("not a RIFF WAVE file");
            return false;
        }
        size_t Offset = kRiffHeaderSize;
        while (Offset + kChunkHeaderSize <= Bytes.size())
        {
            const uint8_t* Header = Bytes.data() + Offset;
            const size_t ChunkSize = ReadU32(Header + 4);
            const size_t BodyOffset = Offset + kChunkHeaderSize;
            // The loop condition guarantees BodyOffset <= Bytes.size(), so this subtraction cannot
            // wrap.
            if (ChunkSize > Bytes.size() - BodyOffset)
            {
                Fail("chunk '" + std::string(reinterpret_cast<const char*>(Header), 4) +
                     "' runs past the end");
                return false;
            }
            const FByteView Body{Bytes.data() + BodyOffset, ChunkSize};
            if (HasTag(Header, "fmt "))
            {
                OutFmt = Body;
            }
            else if (HasTag(Header, "data"))
            {
                OutData = Body;
            }
            // Chunks are padded to an even size.
            Offset = BodyOffset + ChunkSize + (ChunkSize & 1);
        }
        // Tests presence, not size: an empty 'data' chunk passes here and is refused later by
        // Decode.
        if (!OutFmt.Data)
        {
            Fail("no 'fmt ' chunk");
            return false;
        }
        if (!OutData.Data)
        {
            Fail("no 'data' chunk");
            return false;
        }
        return true;
    }

    bool ReadFormat(const FByteView& Chunk)
    {
        if (Chunk.Size < kFmtMinSize)
        {
            Fail("'fmt ' chunk too short");
            return false;
        }
        Format.Tag = ReadU16(Chunk.Data);
        Format.Channels = ReadU16(Chunk.Data + 2);
        // Capped before the cast, since a large unsigned rate could turn negative as an int.
        // 4000000000 becomes 384001, which CheckFormat still rejects.
        Format.SampleRate = static_cast<int>(std::min<uint32_t>(ReadU32(Chunk.Data + 4), kMaxSampleRate + 1));
        Format.BlockAlign = ReadU16(Chunk.Data + 12);
        Format.BitsPerSample = ReadU16(Chunk.Data + 14);
        if (Format.Tag == kFormatExtensible)
        {
            if (Chunk.Size < kFmtExtensibleMinSize)
            {
                Fail("extensible 'fmt ' chunk too short");
                return false;
            }
            // The sub-format GUID starts with the plain format tag.
            Format.Tag = ReadU16(Chunk.Data + kExtensibleSubFormatOffset);
        }
        return CheckFormat();
    }

    // Establishes what Decode relies on: a known sample encoding, one or two channels, and a block
    // size that is never zero.
    bool CheckFormat()
    {
        const bool bPcm =
            Format.Tag == kFormatPcm && (Format.BitsPerSample == 8 || Format.BitsPerSample == 16 ||
                                         Format.BitsPerSample == 24 || Format.BitsPerSample == 32);
        const bool bFloat = Format.Tag == kFormatFloat && Format.BitsPerSample == 32;
        if (!bPcm && !bFloat)
        {
            Fail("unsupported encoding (format " + std::to_string(Format.Tag) + ", " +
                 std::to_string(Format.BitsPerSample) + " bits)");
            return false;
        }
        if (Format.Channels != 1 && Format.Channels != 2)
        {
            Fail("unsupported channel count " + std::to_string(Format.Channels));
            return false;
        }
        if (Format.SampleRate <= 0 || Format.SampleRate > kMaxSampleRate)
        {
            Fail("bad sample rate");
            return false;
        }
        // 16-bit stereo needs 2 * 16 / 8 = 4 bytes. Equality means samples are packed without
        // gaps, so Decode can step through them by sample size alone.
        if (Format.BlockAlign != Format.Channels * Format.BitsPerSample / 8)
        {
            Fail("block size does not match the sample format");
            return false;
        }
        return true;
    }

    // Scales integers to the range from -1 to about 1: 16-bit -32768 gives -1 and 32767 gives
    // about 0.99997. Float samples keep their value, even beyond that range.
    float DecodeSample(const uint8_t* P) const
    {
        switch (Format.BitsPerSample)
        {
        case 8:
            return (static_cast<int>(P[0]) - 128) / 128.0f; // 8-bit WAV is unsigned
        case 16:
            return static_cast<int16_t>(ReadU16(P)) / 32768.0f;
        case 24:
        {
            // The three bytes fill the top of the int, so the shift back down copies the sign: FF
            // FF FF becomes 0xFFFFFF00, then -1.
            const int32_t Value = static_cast<int32_t>((P[0] << 8) | (P[1] << 16) | (P[2] << 24)) >> 8;
            return Value / 8388608.0f;
        }
        default:
            if (Format.Tag == kFormatFloat)
            {
                // A stray NaN would poison every voice mixed with it.
                const float Value = std::bit_cast<float>(ReadU32(P));
                return std::isfinite(Value) ? Value : 0.0f;
            }
            // The division is exact in double; narrowing to float then rounds the largest positive
            // input to 1.0.
            return static_cast<float>(static_cast<int32_t>(ReadU32(P)) / 2147483648.0);
        }
    }

    // Ten bytes of 16-bit stereo give two frames, and the last two bytes are ignored.
    std::shared_ptr<const FSoundData> Decode(const FByteView& Chunk)
    {
        // A trailing partial frame is dropped rather than rejected.
        const size_t FrameCount = Chunk.Size / static_cast<size_t>(Format.BlockAlign);
        if (FrameCount == 0)
        {
            return Fail("no audio frames");
        }
        auto Sound = std::make_shared<FSoundData>();
        Sound->SampleRate = Format.SampleRate;
        Sound->Channels = Format.Channels;
        const size_t SampleCount = FrameCount * static_cast<size_t>(Format.Channels);
        const size_t BytesPerSample = static_cast<size_t>(Format.BitsPerSample / 8);
        Sound->Samples.resize(SampleCount);
        for (size_t Index = 0; Index < SampleCount; ++Index)
        {
            // File order is already interleaved, so one running index serves both channels.
            Sound->Samples[Index] = DecodeSample(Chunk.Data + Index * BytesPerSample);
        }
        return Sound;
    }

    const std::string& Path;
    std::string* OutError;
    FWavFormat Format;
};

} // namespace

// The error_code overload keeps a failed lookup from throwing; it ends as "no such file", as does
// a directory.
std::shared_ptr<const FSoundData> LoadWav(const std::string& Path, std::string* OutError)
{
    FWavParser Parser(Path, OutError);
    std::error_code Ignored;
    if (!std::filesystem::is_regular_file(Path, Ignored))
    {
        return Parser.Fail("no such file");
    }
    std::ifstream File(Path, std::ios::binary);
    if (!File)
    {
        return Parser.Fail("cannot open file");
    }
    // Stream buffer iterators take raw bytes, whereas formatted reading would skip whitespace
    // values.
    const std::vector<uint8_t> Bytes{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
    if (File.bad())
    {
        return Parser.Fail("read error");
    }
    return Parser.Parse(Bytes);
}

} // namespace ulvo::audio
