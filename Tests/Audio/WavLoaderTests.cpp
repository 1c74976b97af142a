/*
 * Checks LoadWav from both sides: files it must decode sample for sample, and files it must refuse
 * with a message. Signal gives the expected value of every sample, Encode turns those values into
 * raw data bytes, and FWavBytes wraps them as a file saved in a temporary folder. The decoding
 * tests then compare what was loaded against Signal again, within a tolerance chosen per format.
 * The refusal tests mostly start from one good file and damage it in memory before saving it.
 */
#include "AudioTestSupport.h"

#include "Audio/SoundData.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace ulvo::audio
{
namespace
{

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr int kRate = 32000;
constexpr int kFrames = 250;

// A test signal that visits both extremes and values between.
float Signal(int Frame, int Channel)
{
    // The peak of 0.9 leaves headroom, so Encode needs no clamping: in 8 bits the values stay
    // within 13 to 243. The 1.3 radian shift makes the channels differ, so swapped channels would
    // be noticed.
    return static_cast<float>(0.9 * std::sin(0.05 * Frame + 1.3 * Channel));
}

// Returns interleaved samples without any header, low byte first. A float Tag needs Bits to be 32,
// since four bytes are copied.
std::vector<uint8_t> Encode(uint16_t Tag, int Bits, int Channels)
{
    std::vector<uint8_t> Data;
    for (int Frame = 0; Frame < kFrames; ++Frame)
    {
        for (int Channel = 0; Channel < Channels; ++Channel)
        {
            const double Value = Signal(Frame, Channel);
            uint32_t Word = 0;
            if (Tag == kFloat)
            {
                const float AsFloat = static_cast<float>(Value);
                std::memcpy(&Word, &AsFloat, 4);
            }
            else if (Bits == 8)
            {
                Word = static_cast<uint32_t>(std::lround(Value * 128.0 + 128.0)); // unsigned
            }
            else
            {
                // Full scale is 2^(Bits - 1), which is 32768 for 16 bits. A value of 1.0 would
                // round to 32768, one more than a signed 16-bit sample holds.
                const double Scale = std::ldexp(1.0, Bits - 1);
                Word = static_cast<uint32_t>(static_cast<int32_t>(std::lround(Value * Scale)));
            }
            for (int Byte = 0; Byte < Bits / 8; ++Byte)
            {
                // Shifting gives the low byte first on any host and drops the unused sign bytes.
                // In 24 bits, -0.5 is -4194304, or 0xFFC00000, and is written as 00 00 C0.
                Data.push_back(static_cast<uint8_t>(Word >> (8 * Byte)));
            }
        }
    }
    return Data;
}

struct FEncodingCase
{
    const char* Name;
    uint16_t Tag;
    int Bits;
    int Channels;
    // Largest allowed error per sample. Rounding costs at most half a step, 1/256 in 8 bits, so
    // 1/128 leaves room; floats are stored exactly and must match with 0.
    float Tolerance;
    bool bExtensible = false;
    bool bOddChunk = false;
};

// GoogleTest finds this by argument type, so it must stay in the struct's namespace; failures then
// show the name instead of raw bytes.
void PrintTo(const FEncodingCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class WavLoaderEncodings : public ::testing::TestWithParam<FEncodingCase>
{
};

TEST_P(WavLoaderEncodings, DecodesFormatLengthAndSamples)
{
    const FEncodingCase& Case = GetParam();
    test::FTempDir Dir(std::string("wav-") + Case.Name);
    const std::string Path = Dir.File("tone.wav");
    test::FWavBytes::Make(Case.Tag, Case.Channels, kRate, Case.Bits,
                          Encode(Case.Tag, Case.Bits, Case.Channels), Case.bExtensible, Case.bOddChunk)
        .Save(Path);

    std::string Error;
    const auto Sound = LoadWav(Path, &Error);
    ASSERT_TRUE(Sound) << Error;
    EXPECT_EQ(Sound->SampleRate, kRate);
    EXPECT_EQ(Sound->Channels, Case.Channels);
    // Fatal on a mismatch, because the loop below indexes Samples by this length.
    ASSERT_EQ(Sound->FrameCount(), static_cast<size_t>(kFrames));
    EXPECT_DOUBLE_EQ(Sound->Duration(), static_cast<double>(kFrames) / kRate);
    for (int Frame = 0; Frame < kFrames; ++Frame)
    {
        for (int Channel = 0; Channel < Case.Channels; ++Channel)
        {
            ASSERT_NEAR(Sound->Samples[Frame * Case.Channels + Channel], Signal(Frame, Channel),
                        Case.Tolerance)
                << "frame " << Frame << " channel " << Channel;
        }
    }
}

// The last argument makes the test names, so each Name must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Formats, WavLoaderEncodings,
                         ::testing::Values(FEncodingCase{"Pcm8Mono", kPcm, 8, 1, 1.0f / 128},
                                           FEncodingCase{"Pcm8Stereo", kPcm, 8, 2, 1.0f / 128},
                                           FEncodingCase{"Pcm16Mono", kPcm, 16, 1, 1e-4f},
                                           FEncodingCase{"Pcm16Stereo", kPcm, 16, 2, 1e-4f},
                                           FEncodingCase{"Pcm24Stereo", kPcm, 24, 2, 1e-6f},
                                           FEncodingCase{"Float32Mono", kFloat, 32, 1, 0.0f},
                                           FEncodingCase{"Float32Stereo", kFloat, 32, 2, 0.0f},
                                           FEncodingCase{"Pcm16Extensible", kPcm, 16, 2, 1e-4f, true},
                                           FEncodingCase{"Pcm16AfterOddChunk", kPcm, 16, 1, 1e-4f, false,
                                                         true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A valid 16-bit mono file, for cases that break one thing in it.
std::vector<uint8_t> GoodFile()
{
    return test::FWavBytes::Make(kPcm, 1, kRate, 16, Encode(kPcm, 16, 1)).Bytes;
}

struct FBrokenCase
{
    const char* Name;
    // Called inside the test body, so each case builds its own bytes when it runs.
    std::function<std::vector<uint8_t>()> Bytes; // empty function: no file at all
};

void PrintTo(const FBrokenCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class WavLoaderBrokenFiles : public ::testing::TestWithParam<FBrokenCase>
{
};

TEST_P(WavLoaderBrokenFiles, ReturnsNullWithAMessageNamingTheFile)
{
    const FBrokenCase& Case = GetParam();
    test::FTempDir Dir(std::string("broken-") + Case.Name);
    const std::string Path = Dir.File("broken.wav");
    // A function made from nullptr tests false, so "Missing" saves nothing, while "Empty" still
    // saves a file of zero bytes.
    if (Case.Bytes)
    {
        test::FWavBytes{Case.Bytes()}.Save(Path);
    }

    std::string Error;
    EXPECT_EQ(LoadWav(Path, &Error), nullptr);
    EXPECT_NE(Error.find(Path), std::string::npos) << Error;
    // The message must exceed the path by at least three characters, so the path with a bare ": "
    // is not enough.
    EXPECT_GT(Error.size(), Path.size() + 2) << "says what is wrong: " << Error;
    EXPECT_EQ(LoadWav(Path, nullptr), nullptr) << "the message is optional";
}

// Offsets into the plain 44-byte header.
constexpr size_t kChannelsOffset = 22;
// These offsets fit GoodFile because it asks Make for neither the extensible format nor the odd
// chunk.
constexpr size_t kRateOffset = 24;
constexpr size_t kBlockAlignOffset = 32;

INSTANTIATE_TEST_SUITE_P(
    Cases, WavLoaderBrokenFiles,
    ::testing::Values(
        FBrokenCase{"Missing", nullptr}, FBrokenCase{"Empty", [] { return std::vector<uint8_t>{}; }},
        FBrokenCase{"NotRiff",
                    []
                    {
                        auto Bytes = GoodFile();
                        std::memcpy(Bytes.data(), "RIFX", 4);
                        return Bytes;
                    }},
        FBrokenCase{"CutInsideFmt",
                    []
                    {
                        auto Bytes = GoodFile();
                        // The format fields span bytes 20 to 35, so ten of their sixteen bytes
                        // remain.
                        Bytes.resize(30);
                        return Bytes;
                    }},
        FBrokenCase{"CutInsideData",
                    []
                    {
                        auto Bytes = GoodFile();
                        // Leaves 490 of 500 data bytes, still whole samples, so only the declared
                        // size shows the cut.
                        Bytes.resize(Bytes.size() - 10);
                        return Bytes;
                    }},
        FBrokenCase{"NoDataChunk",
                    []
                    {
                        auto Bytes = GoodFile();
                        // Ends right after the format fields, before the data chunk's header.
                        Bytes.resize(36);
                        return Bytes;
                    }},
        FBrokenCase{"NoFrames", [] { return test::FWavBytes::Make(kPcm, 1, kRate, 16, {}).Bytes; }},
        FBrokenCase{"Adpcm",
                    [] { return test::FWavBytes::Make(2, 1, kRate, 4, std::vector<uint8_t>(64)).Bytes; }},
        FBrokenCase{"Float64", []
                    { return test::FWavBytes::Make(kFloat, 1, kRate, 64, std::vector<uint8_t>(64)).Bytes; }},
        FBrokenCase{"ThreeChannels",
                    []
                    {
                        auto Bytes = GoodFile();
                        Bytes[kChannelsOffset] = 3;
                        return Bytes;
                    }},
        FBrokenCase{"ZeroRate",
                    []
                    {
                        auto Bytes = GoodFile();
                        std::memset(&Bytes[kRateOffset], 0, 4);
                        return Bytes;
                    }},
        FBrokenCase{"BlockAlignMismatch",
                    []
                    {
                        auto Bytes = GoodFile();
                        // One 16-bit channel takes 2 bytes per frame. The 500 data bytes also
                        // divide by 4, so the length alone would not reveal the mismatch.
                        Bytes[kBlockAlignOffset] = 4;
                        return Bytes;
                    }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Some platforms let a folder be opened like a file and fail only on reading, so this path gets
// its own test.
TEST(WavLoader, DirectoryIsNotASound)
{
    test::FTempDir Dir("directory");
    std::string Error;
    EXPECT_EQ(LoadWav(Dir.Path.string(), &Error), nullptr);
    EXPECT_FALSE(Error.empty());
}

} // namespace
} // namespace ulvo::audio
