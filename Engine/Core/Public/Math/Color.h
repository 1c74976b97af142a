/*
 * Provides two colour representations and the routes between them: FLinearColor holds floats for
 * arithmetic, and FColor holds four bytes for compact storage. An FColor converts implicitly to
 * FLinearColor with sRGB decoding, while ReinterpretAsLinear only rescales the bytes, so the
 * choice of route changes the resulting values. Going back is explicit, through ToFColor, where
 * the caller says whether to encode. Arithmetic on FLinearColor works on each channel, alpha
 * included, and does not clamp, so results may leave 0 to 1 until GetClamped is called.
 */
#pragma once

#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"
#include "Templates/TypeHash.h"

struct FColor;

// A linear-space colour with float components; components above 1 are allowed (glow). Scaling by a number
// scales alpha too, as the engine's operators do.
struct FLinearColor
{
    float R = 0.f;
    float G = 0.f;
    float B = 0.f;
    // Alpha starts at 0, so a default colour equals Transparent, not Black.
    float A = 0.f;

    // The constants are only declared here, since the type is still incomplete inside its own
    // body; their values follow the class.
    static const FLinearColor White;
    static const FLinearColor Gray;
    static const FLinearColor Black;
    static const FLinearColor Transparent;
    static const FLinearColor Red;
    static const FLinearColor Green;
    static const FLinearColor Blue;
    static const FLinearColor Yellow;

    constexpr FLinearColor() = default;
    constexpr explicit FLinearColor(EForceInit) {}
    constexpr explicit FLinearColor(ENoInit) {}
    // Leaving out InA gives an opaque colour, unlike the default constructor.
    constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.f) : R(InR), G(InG), B(InB), A(InA)
    {
    }
    // Decodes 8-bit sRGB to linear (alpha is linear already).
    FLinearColor(const FColor& Color);
    explicit FLinearColor(const FVector& Vector);
    explicit FLinearColor(const FVector4& Vector);

    constexpr FLinearColor operator+(const FLinearColor& C) const
    {
        // Alpha is summed as well: adding two opaque colours gives an alpha of 2.
        return {R + C.R, G + C.G, B + C.B, A + C.A};
    }
    constexpr FLinearColor operator-(const FLinearColor& C) const
    {
        // Subtracting one opaque colour from another leaves an alpha of 0, so restore it with
        // CopyWithNewOpacity if the result is to be shown.
        return {R - C.R, G - C.G, B - C.B, A - C.A};
    }
    constexpr FLinearColor operator*(const FLinearColor& C) const
    {
        return {R * C.R, G * C.G, B * C.B, A * C.A};
    }
    constexpr FLinearColor operator/(const FLinearColor& C) const
    {
        // There is no guard against a zero channel in C; float division then gives infinity or
        // NaN. Alpha is divided too, so dividing by Transparent affects all four channels.
        return {R / C.R, G / C.G, B / C.B, A / C.A};
    }
    constexpr FLinearColor operator*(float S) const { return {R * S, G * S, B * S, A * S}; }
    constexpr FLinearColor operator/(float S) const { return {R / S, G / S, B / S, A / S}; }
    FLinearColor& operator+=(const FLinearColor& C) { return *this = *this + C; }
    FLinearColor& operator-=(const FLinearColor& C) { return *this = *this - C; }
    FLinearColor& operator*=(const FLinearColor& C) { return *this = *this * C; }
    FLinearColor& operator/=(const FLinearColor& C) { return *this = *this / C; }
    FLinearColor& operator*=(float S) { return *this = *this * S; }
    FLinearColor& operator/=(float S) { return *this = *this / S; }
    constexpr bool operator==(const FLinearColor& C) const
    {
        return R == C.R && G == C.G && B == C.B && A == C.A;
    }
    constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }

    // An index other than 0, 1 or 2 selects alpha, so an out-of-range index is not caught.
    float& Component(int32 Index) { return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A)); }
    float Component(int32 Index) const { return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A)); }

    bool Equals(const FLinearColor& C, float Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        // The comparison is strict, so a Tolerance of 0 makes even identical colours unequal; use
        // operator== for an exact match.
        return std::abs(R - C.R) < Tolerance && std::abs(G - C.G) < Tolerance &&
               std::abs(B - C.B) < Tolerance && std::abs(A - C.A) < Tolerance;
    }
    FLinearColor GetClamped(float InMin = 0.f, float InMax = 1.f) const
    {
        return {FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax),
                FMath::Clamp(A, InMin, InMax)};
    }
    constexpr FLinearColor CopyWithNewOpacity(float NewOpacity) const { return {R, G, B, NewOpacity}; }
    // The weights add up to 1, so white gives 1 and a grey gives its own level. Alpha plays no
    // part.
    float GetLuminance() const { return R * 0.3f + G * 0.59f + B * 0.11f; }
    // Alpha takes part, so opaque black returns 1. To normalise a glow colour by its brightest
    // channel, compare R, G and B separately.
    float GetMax() const { return FMath::Max(FMath::Max(FMath::Max(R, G), B), A); }
    float GetMin() const { return FMath::Min(FMath::Min(FMath::Min(R, G), B), A); }
    FLinearColor Desaturate(float Desaturation) const;

    // Quantises to 8 bits, sRGB-encoding the colour channels when bSRGB (alpha stays linear).
    FColor ToFColor(bool bSRGB) const;
    FColor ToFColorSRGB() const;
    FColor QuantizeRound() const;
    static FLinearColor FromSRGBColor(const FColor& Color);
    static FLinearColor FromPow22Color(const FColor& Color);

    // R holds hue in degrees [0, 360), G saturation, B value.
    FLinearColor LinearRGBToHSV() const;
    FLinearColor HSVToLinearRGB() const;
    static FLinearColor MakeFromHSV8(uint8 H, uint8 S, uint8 V);
    static FLinearColor MakeFromColorTemperature(float Temp);
    static FLinearColor LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Progress);
    static float Dist(const FLinearColor& V1, const FLinearColor& V2);

    FString ToString() const { return FString::Printf("(R=%f,G=%f,B=%f,A=%f)", R, G, B, A); }
};

// Allows the number to stand on the left, as in 2 * Color. Scale is narrowed to float before it is
// applied, and alpha is scaled with the rest.
template <UE::Math::Private::Arithmetic T>
constexpr FLinearColor operator*(T Scale, const FLinearColor& C)
{
    return C * float(Scale);
}

// Being inline, these definitions can sit in a header included by many source files and still name
// one object; being constexpr, they are ready before any static initialiser runs.
inline constexpr FLinearColor FLinearColor::White{1.f, 1.f, 1.f, 1.f};
inline constexpr FLinearColor FLinearColor::Gray{0.5f, 0.5f, 0.5f, 1.f};
inline constexpr FLinearColor FLinearColor::Black{0.f, 0.f, 0.f, 1.f};
inline constexpr FLinearColor FLinearColor::Transparent{0.f, 0.f, 0.f, 0.f};
inline constexpr FLinearColor FLinearColor::Red{1.f, 0.f, 0.f, 1.f};
inline constexpr FLinearColor FLinearColor::Green{0.f, 1.f, 0.f, 1.f};
inline constexpr FLinearColor FLinearColor::Blue{0.f, 0.f, 1.f, 1.f};
inline constexpr FLinearColor FLinearColor::Yellow{1.f, 1.f, 0.f, 1.f};

// An 8-bit colour, sRGB-encoded by convention (light colours are stored this way).
struct FColor
{
    // The channels are stored as B, G, R, A, although the constructor takes R, G, B, A. On a
    // little-endian machine these four bytes read as one uint32 give 0xAARRGGBB. Code that copies
    // raw pixels depends on this order, so do not rearrange the fields.
    uint8 B = 0;
    uint8 G = 0;
    uint8 R = 0;
    uint8 A = 0;

    static const FColor White;
    static const FColor Black;
    static const FColor Transparent;
    static const FColor Red;
    static const FColor Green;
    static const FColor Blue;
    static const FColor Yellow;
    static const FColor Cyan;
    static const FColor Magenta;
    static const FColor Orange;
    static const FColor Purple;
    static const FColor Turquoise;
    static const FColor Silver;
    static const FColor Emerald;

    constexpr FColor() = default;
    constexpr explicit FColor(EForceInit) {}
    constexpr explicit FColor(ENoInit) {}
    // The initialisers follow the field order, not the parameter order.
    constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
    // From 0xAARRGGBB.
    constexpr explicit FColor(uint32 InColor)
        : B(uint8(InColor & 0xff)), G(uint8((InColor >> 8) & 0xff)), R(uint8((InColor >> 16) & 0xff)),
          A(uint8((InColor >> 24) & 0xff))
    {
    }

    constexpr bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
    constexpr bool operator!=(const FColor& C) const { return !(*this == C); }

    // Each channel divided by 255, with no sRGB decoding.
    FLinearColor ReinterpretAsLinear() const { return {R / 255.f, G / 255.f, B / 255.f, A / 255.f}; }
    // Inverse of the uint32 constructor. Orange (243, 156, 18, alpha 255) packs to 0xFFF39C12.
    // Each channel is widened before its shift so that the top byte fits in unsigned arithmetic.
    constexpr uint32 ToPackedARGB() const
    {
        return (uint32(A) << 24) | (uint32(R) << 16) | (uint32(G) << 8) | B;
    }
    // Orange gives 0xF39C12FF here. The uint32 constructor does not read this layout.
    constexpr uint32 ToPackedRGBA() const
    {
        return (uint32(R) << 24) | (uint32(G) << 16) | (uint32(B) << 8) | A;
    }
    constexpr uint32 ToPackedABGR() const
    {
        return (uint32(A) << 24) | (uint32(B) << 16) | (uint32(G) << 8) | R;
    }
    constexpr FColor WithAlpha(uint8 Alpha) const { return {R, G, B, Alpha}; }
    // Writes alpha even when it is 255, so Orange becomes "F39C12FF", in the eight-digit order
    // that FromHex accepts.
    FString ToHex() const { return FString::Printf("%02X%02X%02X%02X", R, G, B, A); }
    FString ToString() const { return FString::Printf("(R=%i,G=%i,B=%i,A=%i)", R, G, B, A); }
    // Parses "RRGGBB" or "RRGGBBAA", with or without a leading '#'.
    static FColor FromHex(const FString& HexString);
};

inline constexpr FColor FColor::White{255, 255, 255};
inline constexpr FColor FColor::Black{0, 0, 0};
inline constexpr FColor FColor::Transparent{0, 0, 0, 0};
inline constexpr FColor FColor::Red{255, 0, 0};
inline constexpr FColor FColor::Green{0, 255, 0};
inline constexpr FColor FColor::Blue{0, 0, 255};
inline constexpr FColor FColor::Yellow{255, 255, 0};
inline constexpr FColor FColor::Cyan{0, 255, 255};
inline constexpr FColor FColor::Magenta{255, 0, 255};
inline constexpr FColor FColor::Orange{243, 156, 18};
inline constexpr FColor FColor::Purple{169, 7, 228};
inline constexpr FColor FColor::Turquoise{26, 188, 156};
inline constexpr FColor FColor::Silver{189, 195, 199};
inline constexpr FColor FColor::Emerald{46, 204, 113};

inline uint32 GetTypeHash(const FColor& Color)
{
    // The packed value holds all 32 bits of the colour, so different colours never share a hash.
    return Color.ToPackedARGB();
}

inline uint32 GetTypeHash(const FLinearColor& Color)
{
    return HashCombine(HashCombine(GetTypeHash(Color.R), GetTypeHash(Color.G)),
                       HashCombine(GetTypeHash(Color.B), GetTypeHash(Color.A)));
}
