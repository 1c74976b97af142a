/*
 * Converts colours between 8-bit FColor and float FLinearColor, and between RGB and HSV, with
 * builders from colour temperature and hex text. Decoding an FColor goes through a lookup table,
 * while encoding clamps, optionally applies the sRGB curve, then quantizes. Alpha is never gamma
 * encoded. HSV values travel in an ordinary FLinearColor, with hue in degrees in R, saturation in
 * G and value in B, so callers must track which meaning a colour has.
 */
#include "Math/Color.h"

#include "Math/Vector.h"
#include "Math/Vector4.h"

#include <array>

namespace
{
// 8-bit sRGB to linear, built once.
const std::array<float, 256>& SRGBToLinearTable()
{
    static const std::array<float, 256> Table = []
    {
        std::array<float, 256> Values{};
        for (int32 Index = 0; Index < 256; ++Index)
        {
            const double C = Index / 255.0;
            // The sRGB curve is a straight line near black and a power above it. Bytes 0 to 10
            // take the line, since 10 / 255 is about 0.039.
            Values[Index] = static_cast<float>(C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4));
        }
        return Values;
    }();
    return Table;
}

float LinearToSRGB(float Linear)
{
    // Inverse of the curve in the table. The threshold is the linear value of the table's own
    // cut-off: 0.0031308 * 12.92 is about 0.04045.
    return Linear <= 0.0031308f ? Linear * 12.92f : std::pow(Linear, 1.0f / 2.4f) * 1.055f - 0.055f;
}

uint8 QuantizeFloor(float Unit)
{
    // The input must already lie in 0 to 1. A factor just under 256 gives each byte an almost
    // equal share of the range while 1.0 still lands on 255; with 256 it would reach 256, which
    // does not fit the byte.
    return static_cast<uint8>(FMath::FloorToInt(Unit * 255.999f));
}
} // namespace

FLinearColor::FLinearColor(const FColor& Color)
    : R(SRGBToLinearTable()[Color.R]), G(SRGBToLinearTable()[Color.G]), B(SRGBToLinearTable()[Color.B]),
      A(Color.A / 255.f)
{
}

FLinearColor::FLinearColor(const FVector& Vector)
    : R(static_cast<float>(Vector.X)), G(static_cast<float>(Vector.Y)), B(static_cast<float>(Vector.Z)),
      A(1.f)
{
}

FLinearColor::FLinearColor(const FVector4& Vector)
    : R(static_cast<float>(Vector.X)), G(static_cast<float>(Vector.Y)), B(static_cast<float>(Vector.Z)),
      A(static_cast<float>(Vector.W))
{
}

FVector4::FVector4(const FLinearColor& Color) : X(Color.R), Y(Color.G), Z(Color.B), W(Color.A) {}

FLinearColor FLinearColor::Desaturate(float Desaturation) const
{
    const float Lum = GetLuminance();
    // The grey end has zero alpha, so alpha fades with the colour: A = 1 at Desaturation 0.25
    // becomes 0.75.
    return FMath::Lerp(*this, FLinearColor(Lum, Lum, Lum, 0.f), Desaturation);
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
    // Clamping comes first because both the curve and QuantizeFloor expect 0 to 1.
    float FloatR = FMath::Clamp(R, 0.f, 1.f);
    float FloatG = FMath::Clamp(G, 0.f, 1.f);
    float FloatB = FMath::Clamp(B, 0.f, 1.f);
    const float FloatA = FMath::Clamp(A, 0.f, 1.f);
    if (bSRGB)
    {
        FloatR = LinearToSRGB(FloatR);
        FloatG = LinearToSRGB(FloatG);
        FloatB = LinearToSRGB(FloatB);
    }
    return FColor(QuantizeFloor(FloatR), QuantizeFloor(FloatG), QuantizeFloor(FloatB), QuantizeFloor(FloatA));
}

FColor FLinearColor::ToFColorSRGB() const
{
    return ToFColor(true);
}

FColor FLinearColor::QuantizeRound() const
{
    // Nearest byte, with no sRGB encoding. This differs from ToFColor's floor: 0.003 becomes 1
    // here (0.765 rounded) but 0 there.
    auto Round = [](float Value)
    { return static_cast<uint8>(FMath::RoundToInt(FMath::Clamp(Value, 0.f, 1.f) * 255.f)); };
    return FColor(Round(R), Round(G), Round(B), Round(A));
}

FLinearColor FLinearColor::FromSRGBColor(const FColor& Color)
{
    return FLinearColor(Color);
}

FLinearColor FLinearColor::FromPow22Color(const FColor& Color)
{
    // A plain 2.2 power, close to the sRGB table but not equal to it, so the two decoders are not
    // interchangeable.
    auto Decode = [](uint8 Channel) { return std::pow(Channel / 255.f, 2.2f); };
    return {Decode(Color.R), Decode(Color.G), Decode(Color.B), Color.A / 255.f};
}

FLinearColor FLinearColor::LinearRGBToHSV() const
{
    const float RGBMin = FMath::Min3(R, G, B);
    const float RGBMax = FMath::Max3(R, G, B);
    const float RGBRange = RGBMax - RGBMin;
    float Hue = 0.f;
    // Greys have no hue; they keep 0, which also avoids dividing by a zero range.
    if (RGBMax != RGBMin)
    {
        // When blue exceeds green the red sector goes negative, so a full turn is added before the
        // fmod: (1, 0, 0.5) gives -30, then 330.
        if (RGBMax == R)
            Hue = std::fmod(((G - B) / RGBRange) * 60.f + 360.f, 360.f);
        else if (RGBMax == G)
            Hue = ((B - R) / RGBRange) * 60.f + 120.f;
        else
            Hue = ((R - G) / RGBRange) * 60.f + 240.f;
    }
    const float Saturation = RGBMax == 0.f ? 0.f : RGBRange / RGBMax;
    return {Hue, Saturation, RGBMax, A};
}

FLinearColor FLinearColor::HSVToLinearRGB() const
{
    const float Hue = FMath::Wrap(R, 0.f, 360.f);
    const float Saturation = G;
    const float Value = B;
    const float HDiv60 = Hue / 60.f;
    const float HDiv60Floor = std::floor(HDiv60);
    const float HDiv60Fraction = HDiv60 - HDiv60Floor;
    // The largest channel, the smallest, then the falling and rising ramps within the sector. Hue
    // 90 at full saturation and value gives fraction 0.5 and {1, 0, 0.5, 0.5}; sector 1 picks
    // (0.5, 1, 0).
    const float RGBValues[4] = {Value, Value * (1.f - Saturation),
                                Value * (1.f - HDiv60Fraction * Saturation),
                                Value * (1.f - (1.f - HDiv60Fraction) * Saturation)};
    // Which of the four values lands in R, G and B for each 60-degree sector.
    static constexpr uint32 Swizzle[6][3] = {{0, 3, 1}, {2, 0, 1}, {1, 0, 3},
                                             {1, 2, 0}, {3, 1, 0}, {0, 1, 2}};
    // A hue of exactly 360 would index sector 6, past the table; the modulo brings it back to
    // sector 0.
    const uint32 Sector = static_cast<uint32>(HDiv60Floor) % 6;
    return {RGBValues[Swizzle[Sector][0]], RGBValues[Swizzle[Sector][1]], RGBValues[Swizzle[Sector][2]], A};
}

FLinearColor FLinearColor::MakeFromHSV8(uint8 H, uint8 S, uint8 V)
{
    // Hue byte 255 maps to 360 degrees, the same red as byte 0.
    return FLinearColor(H * 360.f / 255.f, S / 255.f, V / 255.f).HSVToLinearRGB();
}

FLinearColor FLinearColor::MakeFromColorTemperature(float Temp)
{
    Temp = FMath::Clamp(Temp, 1000.f, 15000.f);
    // Approximate Planckian locus in CIE 1960 UCS (Krystek).
    const float U = (0.860117757f + 1.54118254e-4f * Temp + 1.28641212e-7f * Temp * Temp) /
                    (1.f + 8.42420235e-4f * Temp + 7.08145163e-7f * Temp * Temp);
    const float V = (0.317398726f + 4.22806245e-5f * Temp + 4.20481691e-8f * Temp * Temp) /
                    (1.f - 2.89741816e-5f * Temp + 1.61456053e-7f * Temp * Temp);
    // From CIE 1960 (u, v) to CIE 1931 (x, y) chromaticity.
    const float x = 3.f * U / (2.f * U - 8.f * V + 4.f);
    const float y = 2.f * V / (2.f * U - 8.f * V + 4.f);
    const float z = 1.f - x - y;
    // Luminance is fixed at 1 and the channels are not clamped: 1000 K gives red near 4.6 and blue
    // slightly below 0.
    const float CieY = 1.f;
    const float CieX = CieY / y * x;
    const float CieZ = CieY / y * z;
    // XYZ to linear RGB with BT.709 primaries.
    return {3.2404542f * CieX - 1.5371385f * CieY - 0.4985314f * CieZ,
            -0.9692660f * CieX + 1.8760108f * CieY + 0.0415560f * CieZ,
            0.0556434f * CieX - 0.2040259f * CieY + 1.0572252f * CieZ};
}

FLinearColor FLinearColor::LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Progress)
{
    const FLinearColor FromHSV = From.LinearRGBToHSV();
    const FLinearColor ToHSV = To.LinearRGBToHSV();
    float FromHue = FromHSV.R;
    float ToHue = ToHSV.R;
    // The shorter way round the hue circle.
    if (std::abs(FromHue - ToHue) > 180.f)
    {
        // Moves the smaller hue up one turn. From 350 to 10, the target becomes 370; at Progress
        // 0.75 the blend is 365, which wraps to 5.
        if (ToHue > FromHue)
            FromHue += 360.f;
        else
            ToHue += 360.f;
    }
    const float NewHue = FMath::Wrap(FMath::Lerp(FromHue, ToHue, Progress), 0.f, 360.f);
    FLinearColor Result = FLinearColor(NewHue, FMath::Lerp(FromHSV.G, ToHSV.G, Progress),
                                       FMath::Lerp(FromHSV.B, ToHSV.B, Progress))
                              .HSVToLinearRGB();
    // The HSV blend above carries only three channels, so alpha is interpolated on its own.
    Result.A = FMath::Lerp(From.A, To.A, Progress);
    return Result;
}

float FLinearColor::Dist(const FLinearColor& V1, const FLinearColor& V2)
{
    return std::sqrt(FMath::Square(V2.R - V1.R) + FMath::Square(V2.G - V1.G) + FMath::Square(V2.B - V1.B) +
                     FMath::Square(V2.A - V1.A));
}

FColor FColor::FromHex(const FString& HexString)
{
    FString Hex = HexString;
    Hex.RemoveFromStart("#");
    // A pair that does not start with a hex digit reads as 0 rather than reporting an error.
    auto Byte = [&Hex](int32 Offset) -> uint8
    { return static_cast<uint8>(std::strtoul(*Hex.Mid(Offset, 2), nullptr, 16)); };
    // Six digits are RRGGBB and opaque, so 1A2B3C gives (26, 43, 60, 255); eight add alpha last.
    // Any other length falls through to the default colour.
    if (Hex.Len() == 6)
        return FColor(Byte(0), Byte(2), Byte(4), 255);
    if (Hex.Len() == 8)
        return FColor(Byte(0), Byte(2), Byte(4), Byte(6));
    return FColor();
}
