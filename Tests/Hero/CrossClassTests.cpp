// What the cross and the secret marker show the engine: reflected tuning and parts in declaration order,
// the wave enum, the tick, the marker's callable Discover.
#include "CrossTestStage.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <iterator>
#include <vector>

namespace
{
// Holds the cross component and the secret marker to the reflection data, defaults and runtime
// parts they must have. Two tests read only a class and its default object, so they just need
// InitProcess; the other two build an FCrossStage and look at live objects. This helper compares a
// class's own properties, without the inherited ones, name by name. The count is checked first
// because the loop indexes Expected by the class's count; a mismatch leaves only the helper, and
// the calling test goes on.
void ExpectPropertiesInOrder(UClass* Class, const std::vector<const char*>& Expected)
{
    const TArray<FProperty*> Properties = Class->GetProperties(false);
    ASSERT_EQ(Properties.Num(), int32(Expected.size()));
    for (int32 Index = 0; Index < Properties.Num(); ++Index)
    {
        EXPECT_EQ(Properties[Index]->GetName(), FString(Expected[Index])) << "property " << Index;
    }
}

// Name must be a property of the class, since the lookup's result is used at once. A caller tests
// one flag by masking the returned set.
EPropertyFlags FlagsOf(UClass* Class, const TCHAR* Name)
{
    return Class->FindPropertyByName(FName(Name))->GetPropertyFlags();
}
} // namespace

TEST(CrossClass, ReflectsItsTuningThenItsPrivateParts)
{
    FGameTestWorld::InitProcess();
    UClass* Class = UCrossComponent::StaticClass();
    EXPECT_EQ(Class->GetSuperClass(), USceneComponent::StaticClass());
    // The 24 tuning values come first and the 7 parts after them. Adding, renaming or moving a
    // reflected property in the component needs the same change in this list.
    ExpectPropertiesInOrder(Class, {"GlowSize",
                                    "IdleColor",
                                    "IdleGlow",
                                    "CrossSpriteAmount",
                                    "CrossHeight",
                                    "CrossEmissive",
                                    "MaxGlow",
                                    "LightIntensity",
                                    "RumbleShake",
                                    "ThreatColor",
                                    "ThreatRateMin",
                                    "ThreatRateMax",
                                    "SecretColor",
                                    "SecretRateMin",
                                    "SecretRateMax",
                                    "bSparks",
                                    "SparkIdleRate",
                                    "SparkPulseRate",
                                    "SparkSize",
                                    "SparkSpeed",
                                    "SparkBrightness",
                                    "SparkSpread",
                                    "bSenseThreats",
                                    "bSenseSecrets",
                                    "SparkMesh",
                                    "SparkMID",
                                    "CrossQuad",
                                    "CrossMID",
                                    "Glow",
                                    "GlowMID",
                                    "Light"});
    // A sample that includes the first and the last tuning value: these must be editable and
    // public, while the parts below must be private and not editable.
    for (const TCHAR* Tuning : {TEXT("GlowSize"), TEXT("IdleColor"), TEXT("bSparks"), TEXT("bSenseSecrets")})
    {
        EXPECT_TRUE(FlagsOf(Class, Tuning) & CPF_Edit) << Tuning;
        EXPECT_TRUE(FlagsOf(Class, Tuning) & CPF_NativeAccessSpecifierPublic) << Tuning;
    }
    for (const TCHAR* Part : {TEXT("SparkMesh"), TEXT("GlowMID"), TEXT("Light")})
    {
        EXPECT_FALSE(FlagsOf(Class, Part) & CPF_Edit) << Part;
        EXPECT_TRUE(FlagsOf(Class, Part) & CPF_NativeAccessSpecifierPrivate) << Part;
    }

    UEnum* Wave = StaticEnum<ECrossWave>();
    ASSERT_NE(Wave, nullptr);
    const char* const Waves[] = {"Throb", "Heartbeat", "Buzz"};
    // The index doubles as the enum value, so Throb must be 0, Heartbeat 1 and Buzz 2; reordering
    // the enum fails here even with the same names.
    for (int32 Index = 0; Index < int32(std::size(Waves)); ++Index)
    {
        EXPECT_STREQ(*Wave->GetNameStringByValue(Index), Waves[Index]);
    }
}

TEST(CrossClass, TicksAfterPhysicsWithTheListedDefaults)
{
    FGameTestWorld::InitProcess();
    const UCrossComponent* Defaults = GetDefault<UCrossComponent>();
    EXPECT_TRUE(Defaults->PrimaryComponentTick.bCanEverTick);
    EXPECT_EQ(Defaults->PrimaryComponentTick.TickGroup, TG_PostPhysics);
    EXPECT_EQ(Defaults->GlowSize, 130.f);
    EXPECT_EQ(Defaults->IdleColor, FLinearColor(1.f, 0.75f, 0.3f, 1.f));
    EXPECT_EQ(Defaults->ThreatColor, FLinearColor(1.f, 0.12f, 0.05f, 1.f));
    EXPECT_EQ(Defaults->SecretColor, FLinearColor(0.55f, 0.35f, 1.f, 1.f));
    EXPECT_EQ(Defaults->LightIntensity, 2000.f);
    EXPECT_EQ(Defaults->SparkPulseRate, 140.f);
    EXPECT_TRUE(Defaults->bSparks && Defaults->bSenseThreats && Defaults->bSenseSecrets);
}

// In play the cross makes its glow, sprite, spark cloud and light; the sprite starts hidden and the
// light dark, and the spark cloud stays in world space at the origin.
TEST(CrossClass, MakesItsPartsWhenPlayBegins)
{
    FCrossStage Stage(FVector(300.0, 0.0, 200.0));
    const FCrossParts& Parts = Stage.Parts;
    ASSERT_TRUE(Parts.Glow && Parts.GlowMID && Parts.CrossQuad && Parts.CrossMID && Parts.SparkMesh &&
                Parts.SparkMID && Parts.Light);
    EXPECT_EQ(Parts.Glow->GetAttachParent(), Stage.Cross);
    EXPECT_EQ(Parts.Glow->GetMaterial(0), Parts.GlowMID);
    // A roll of -90 turns a quad lying in XY upright into the XZ plane; the tolerance absorbs
    // rounding in the quaternion.
    EXPECT_TRUE(
        Parts.Glow->GetRelativeTransform().GetRotation().Equals(FRotator(0, 0, -90).Quaternion(), 1e-9));
    EXPECT_EQ(Parts.Glow->GetRelativeLocation(), FVector(0.0, 6.0, 0.0));
    // GlowSize 130 over 100 gives 1.3, the scale with no pulse; at full level the quad is half as
    // big again, 1.95.
    EXPECT_TRUE(Parts.Glow->GetRelativeScale3D().Equals(FVector(1.3), 1e-6));
    EXPECT_EQ(Parts.Glow->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    EXPECT_FALSE(Parts.Glow->CastShadow);
    EXPECT_FALSE(Parts.CrossQuad->IsVisible());
    EXPECT_EQ(Parts.SparkMesh->GetAttachParent(), Stage.Carrier->GetRootComponent());
    // The spark mesh hangs on the carrier's root but ignores its transform in all three parts, so
    // with the mesh at the origin a position in its space is also a world position.
    EXPECT_TRUE(Parts.SparkMesh->IsUsingAbsoluteLocation() && Parts.SparkMesh->IsUsingAbsoluteRotation() &&
                Parts.SparkMesh->IsUsingAbsoluteScale());
    EXPECT_EQ(Parts.SparkMesh->GetComponentLocation(), FVector::ZeroVector);
    // The mesh stays at the origin while its sparks can be far from it, so its own distance and
    // bounds say little about what is in view: distance culling is off and the bounds are scaled
    // up 100 times.
    EXPECT_TRUE(Parts.SparkMesh->bNeverDistanceCull);
    EXPECT_EQ(Parts.SparkMesh->BoundsScale, 100.f);
    EXPECT_EQ(Parts.Light->GetAttachParent(), Stage.Cross);
    EXPECT_EQ(Parts.Light->GetComponentLocation(), FVector(300.0, 90.0, 200.0));
    EXPECT_EQ(Parts.Light->AttenuationRadius, 450.f);
    EXPECT_FALSE(Parts.Light->CastShadows);
    // Still dark because no frame has run. The first one raises it: with a glow of 0.2561, (0.2561
    // + 0.2) x 2000 is about 912.
    EXPECT_EQ(Parts.Light->Intensity, 0.f);
    for (UActorComponent* Part :
         {static_cast<UActorComponent*>(Parts.Glow), static_cast<UActorComponent*>(Parts.Light)})
    {
        EXPECT_TRUE(Part->IsRegistered());
        EXPECT_TRUE(Stage.Carrier->GetInstanceComponents().Contains(Part));
    }
}

TEST(SecretMarkerClass, IsAnIdleRootWithARadiusAndACallableDiscover)
{
    FCrossStage Stage;
    UClass* Class = ASecretMarker::StaticClass();
    ExpectPropertiesInOrder(Class, {"SenseRadius", "bDiscovered"});
    EXPECT_TRUE(FlagsOf(Class, TEXT("SenseRadius")) & CPF_Edit);
    EXPECT_TRUE(FlagsOf(Class, TEXT("bDiscovered")) & CPF_BlueprintVisible);

    ASecretMarker* Marker = Stage.AddMarker(FVector(10.0, 0.0, 20.0));
    EXPECT_EQ(Marker->SenseRadius, 700.f);
    // False here, so the true at the end shows that the call by name took effect.
    EXPECT_FALSE(Marker->bDiscovered);
    EXPECT_FALSE(Marker->PrimaryActorTick.bCanEverTick);
    ASSERT_NE(Marker->GetRootComponent(), nullptr);
    EXPECT_EQ(Marker->GetRootComponent()->GetFName(), FName(TEXT("Root")));

    const UFunction* Discover = Marker->FindFunction(FName(TEXT("Discover")));
    ASSERT_NE(Discover, nullptr);
    EXPECT_TRUE(Discover->HasAnyFunctionFlags(FUNC_BlueprintCallable));
    // Calling through the name covers the reflected function's link to its C++ body, not just its
    // flags.
    EXPECT_TRUE(Marker->CallFunctionByName(FName(TEXT("Discover"))));
    EXPECT_TRUE(Marker->bDiscovered);
}
