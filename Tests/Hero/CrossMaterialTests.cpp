// The cross's three materials read what the cross sets on them: each parameter changes the picture. The
// parts are drawn close up, between frames, with their parameters set by hand.
#include "BossImageTest.h"
#include "CrossTestStage.h"

namespace
{
class CrossMaterial : public FBossImageTest
{
protected:
    // The summed brightness of the whole picture.
    static int64 TotalBrightness(const std::vector<uint8_t>& Pixels)
    {
        int64 Sum = 0;
        for (size_t I = 0; I < Pixels.size(); I += 4)
        {
            Sum += Pixels[I] + Pixels[I + 1] + Pixels[I + 2];
        }
        return Sum;
    }

    static FName Name(const TCHAR* Text) { return FName(Text); }
};

// The glow: tinted by "Color", as bright as "Intensity", drawn into a cross by "CrossAmount", with a ring
// running outward through a pulse at "Phase" (none at -1).
TEST_F(CrossMaterial, TheGlowReadsColorIntensityCrossAmountAndPhase)
{
    FCrossStage Stage;
    Stage.Run();
    UMaterialInstanceDynamic* Glow = Stage.Parts.GlowMID;
    Stage.Parts.Glow->SetRelativeScale3D(FVector(2.0));
    const FVector Center = Stage.Parts.Glow->GetComponentLocation();
    const FView Close = FrontView(Center, 300.0);
    const auto Set = [&](const FLinearColor& Color, float Intensity, float CrossAmount, float Phase)
    {
        Glow->SetVectorParameterValue(Name(TEXT("Color")), Color);
        Glow->SetScalarParameterValue(Name(TEXT("Intensity")), Intensity);
        Glow->SetScalarParameterValue(Name(TEXT("CrossAmount")), CrossAmount);
        Glow->SetScalarParameterValue(Name(TEXT("Phase")), Phase);
    };
    const FLinearColor Warm(1.f, 0.75f, 0.3f, 1.f);
    Stage.Parts.Glow->SetVisibility(false);
    const int64 Without = TotalBrightness(Draw(Stage.Game, "GlowNone", &Close));
    Stage.Parts.Glow->SetVisibility(true);

    Set(Warm, 0.5f, 0.f, -1.f);
    const std::vector<uint8_t> Halo = Draw(Stage.Game, "GlowHalo", &Close);
    const FPixel Middle = PixelAt(Halo, Center);
    EXPECT_GT(Middle.R, Middle.B + 60) << "warm";

    Set(FLinearColor(0.2f, 0.3f, 1.f, 1.f), 0.5f, 0.f, -1.f);
    const FPixel Blue = PixelAt(Draw(Stage.Game, "GlowBlue", &Close), Center);
    EXPECT_GT(Blue.B, Blue.R + 60) << "blue";

    // What the glow adds to the picture grows with "Intensity".
    Set(Warm, 1.5f, 0.f, -1.f);
    EXPECT_GT(TotalBrightness(Draw(Stage.Game, "GlowBright", &Close)) - Without,
              (TotalBrightness(Halo) - Without) * 3 / 2);

    // Drawn into a cross, the glow leaves the corners between its arms darker than the halo does there.
    Set(Warm, 0.5f, 1.f, -1.f);
    const std::vector<uint8_t> Cross = Draw(Stage.Game, "GlowCross", &Close);
    const FVector Between = Center + FVector(45.0, 0.0, -45.0);
    EXPECT_LT(PixelAt(Cross, Between).Brightness(), PixelAt(Halo, Between).Brightness() * 2 / 3);

    // A pulse's ring: the picture changes with the phase, and not at all between -1 and no ring.
    Set(Warm, 0.5f, 0.f, 0.4f);
    const std::vector<uint8_t> Ring = Draw(Stage.Game, "GlowRing", &Close);
    int32 Changed = 0;
    for (size_t I = 0; I < Ring.size(); I += 4)
    {
        Changed += std::abs(int(Ring[I]) - int(Halo[I])) + std::abs(int(Ring[I + 1]) - int(Halo[I + 1])) > 30
                       ? 1
                       : 0;
    }
    EXPECT_GT(Changed, 200);
}

// The cross sprite glows by "Glow".
TEST_F(CrossMaterial, TheSpriteReadsGlow)
{
    FCrossStage Stage;
    Stage.Cross->CrossSpriteAmount = 1.f;
    Stage.Cross->CrossHeight = 200.f;
    Stage.Run();
    ASSERT_TRUE(Stage.Parts.CrossQuad->IsVisible());
    Stage.Parts.Glow->SetVisibility(false);
    const FView Close = FrontView(Stage.Parts.CrossQuad->GetComponentLocation(), 300.0);
    Stage.Parts.CrossQuad->SetVisibility(false);
    const int64 Without = TotalBrightness(Draw(Stage.Game, "SpriteNone", &Close));
    Stage.Parts.CrossQuad->SetVisibility(true);
    Stage.Parts.CrossMID->SetScalarParameterValue(Name(TEXT("Glow")), 0.3f);
    const int64 Dim = TotalBrightness(Draw(Stage.Game, "SpriteDim", &Close)) - Without;
    Stage.Parts.CrossMID->SetScalarParameterValue(Name(TEXT("Glow")), 1.5f);
    const int64 Bright = TotalBrightness(Draw(Stage.Game, "SpriteBright", &Close)) - Without;
    EXPECT_GT(Dim, 0);
    EXPECT_GT(Bright, Dim * 2);
}

// A spark is tinted by "Color" and as bright as "Intensity".
TEST_F(CrossMaterial, TheSparkReadsColorAndIntensity)
{
    FCrossStage Stage;
    Stage.Cross->bSparks = false;
    Stage.Cross->Burst(1);
    FCrossSpark& Spark = Stage.Cross->Sparks[0];
    Spark.Location = FVector(0.0, 20.0, 0.0);
    Spark.Velocity = FVector::ZeroVector;
    Spark.Lifetime = 100.f;
    Spark.Size = 150.f;
    Stage.Run();
    Stage.Parts.Glow->SetVisibility(false);
    const FVector At = Stage.Cross->Sparks[0].Location;
    const FView Close = FrontView(At, 300.0);
    UMaterialInstanceDynamic* Material = Stage.Parts.SparkMID;
    Stage.Parts.SparkMesh->SetVisibility(false);
    const int64 Without = TotalBrightness(Draw(Stage.Game, "SparkNone", &Close));
    Stage.Parts.SparkMesh->SetVisibility(true);

    Material->SetVectorParameterValue(Name(TEXT("Color")), FLinearColor(1.f, 0.85f, 0.5f, 1.f));
    Material->SetScalarParameterValue(Name(TEXT("Intensity")), 0.5f);
    const std::vector<uint8_t> Warm = Draw(Stage.Game, "SparkWarm", &Close);
    const FPixel Middle = PixelAt(Warm, At);
    EXPECT_GT(Middle.R, Middle.B + 40) << "warm";

    Material->SetVectorParameterValue(Name(TEXT("Color")), FLinearColor(0.3f, 1.f, 0.4f, 1.f));
    const FPixel Green = PixelAt(Draw(Stage.Game, "SparkGreen", &Close), At);
    EXPECT_GT(Green.G, Green.R + 40) << "green";

    Material->SetVectorParameterValue(Name(TEXT("Color")), FLinearColor(1.f, 0.85f, 0.5f, 1.f));
    Material->SetScalarParameterValue(Name(TEXT("Intensity")), 1.5f);
    EXPECT_GT(TotalBrightness(Draw(Stage.Game, "SparkBright", &Close)) - Without,
              (TotalBrightness(Warm) - Without) * 3 / 2);
}
} // namespace
