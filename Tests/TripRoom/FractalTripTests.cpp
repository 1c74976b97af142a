// The trip's envelope, its two events and its material on the camera, on small carriers of the trip.
#include "CaseNames.h"
#include "TripTestStage.h"

#include <cmath>
#include <vector>

namespace
{
// A trip on an actor with a camera of its own, which the trip finds by itself.
class ACameraCarrier : public AActor
{
    DECLARE_CLASS_INTRINSIC(ACameraCarrier, AActor, CLASS_None, "/Script/TripRoomTests")

public:
    ACameraCarrier()
    {
        RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
        Camera = CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
        Camera->SetupAttachment(RootComponent);
        Trip = CreateDefaultSubobject<UFractalTripComponent>(TEXT("Trip"));
    }

    UCameraComponent* Camera = nullptr;
    UFractalTripComponent* Trip = nullptr;
};

// A trip with no camera anywhere: nothing to show it with.
class ABareCarrier : public AActor
{
    DECLARE_CLASS_INTRINSIC(ABareCarrier, AActor, CLASS_None, "/Script/TripRoomTests")

public:
    ABareCarrier()
    {
        RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
        Trip = CreateDefaultSubobject<UFractalTripComponent>(TEXT("Trip"));
    }

    UFractalTripComponent* Trip = nullptr;
};

IMPLEMENT_CLASS_INTRINSIC(ACameraCarrier)
IMPLEMENT_CLASS_INTRINSIC(ABareCarrier)

// Frames of an eighth of a second: exact sums, and every phase of the defaults ends on a frame of its own.
constexpr float Eighth = 0.125f;
const FVector Destination(-1000, 0, 45);

// Which frame (from 1) each event came in, and with what.
struct FTripEvents
{
    explicit FTripEvents(UFractalTripComponent* Trip) : Trip(Trip)
    {
        Trip->OnTripPeak.AddLambda(
            [this](uint8 Kind, const FVector& Location)
            {
                PeakFrames.push_back(Frame);
                PeakKind = Kind;
                PeakLocation = Location;
                PeakIntensity = this->Trip->Intensity;
            });
        Trip->OnTripEnded.AddLambda([this] { EndFrames.push_back(Frame); });
    }

    UFractalTripComponent* Trip;
    int32 Frame = 0;
    std::vector<int32> PeakFrames;
    std::vector<int32> EndFrames;
    uint8 PeakKind = 0;
    FVector PeakLocation = FVector::ZeroVector;
    float PeakIntensity = 0.f;
};

float Scalar(const UMaterialInstanceDynamic* MID, const TCHAR* Name)
{
    return MID->K2_GetScalarParameterValue(FName(Name));
}

struct FEnvelopeCase
{
    const char* Name;
    float RampUpTime;
    float HoldTime;
    float RampDownTime;
    // The envelope after the first frame; the frames of the peak and of the end.
    float FirstIntensity;
    int32 PeakFrame;
    int32 EndFrame;
};

void PrintTo(const FEnvelopeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// S(0.125 / 0.9) = a^2 (3 - 2a) with a = 0.1388889: the first eighth of the default ramp up.
constexpr float FirstEighthOfRampUp = 0.05251200f;

class TripEnvelope : public ::testing::TestWithParam<FEnvelopeCase>
{
};
} // namespace

// A phase ends on the first frame its time reaches its length, and the next starts from 0 there: with the
// defaults the peak comes in frame 8 (1.0 >= 0.9), the ramp down starts in frame 15 (0.875 >= 0.8) and the
// trip ends in frame 23 (1.0 >= 1.0). A phase of no length ends on its first frame, its ramp already at
// its end value: each event still comes exactly once, and nothing divides by zero.
TEST_P(TripEnvelope, RunsItsPhasesAndFiresEachEventOnceOnTime)
{
    const FEnvelopeCase& Case = GetParam();
    FGameTestWorld Game;
    ACameraCarrier* Carrier = Game.Spawn<ACameraCarrier>();
    UFractalTripComponent* Trip = Carrier->Trip;
    Trip->RampUpTime = Case.RampUpTime;
    Trip->HoldTime = Case.HoldTime;
    Trip->RampDownTime = Case.RampDownTime;
    FTripEvents Events(Trip);
    ASSERT_TRUE(Trip->StartTrip(1, Destination));
    UMaterialInstanceDynamic* MID = Trip->GetMaterialInstance();
    ASSERT_NE(MID, nullptr);

    for (Events.Frame = 1; Events.Frame <= Case.EndFrame + 2; ++Events.Frame)
    {
        Game.Tick(1, Eighth);
        SCOPED_TRACE(Events.Frame);
        EXPECT_FALSE(std::isnan(Trip->Intensity));
        EXPECT_FALSE(std::isnan(Scalar(MID, TEXT("Intensity"))));
        EXPECT_FALSE(std::isnan(Scalar(MID, TEXT("TripTime"))));
        if (Events.Frame == 1)
        {
            EXPECT_NEAR(Trip->Intensity, Case.FirstIntensity, 1e-6f);
        }
        if (Events.Frame > Case.PeakFrame && Events.Frame < Case.EndFrame && Trip->Phase == Trip->Hold)
        {
            EXPECT_EQ(Trip->Intensity, 1.f);
        }
        EXPECT_EQ(Trip->IsTripping(), Events.Frame < Case.EndFrame);
    }
    EXPECT_EQ(Events.PeakFrames, std::vector<int32>{Case.PeakFrame});
    EXPECT_EQ(Events.EndFrames, std::vector<int32>{Case.EndFrame});
    EXPECT_EQ(Events.PeakKind, 1);
    EXPECT_EQ(Events.PeakLocation, Destination);
    EXPECT_EQ(Events.PeakIntensity, 1.f) << "the listener runs with the screen fully covered";
    EXPECT_EQ(Trip->Intensity, 0.f);
    EXPECT_EQ(Scalar(MID, TEXT("Intensity")), 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    Trip, TripEnvelope,
    ::testing::Values(FEnvelopeCase{"the defaults", 0.9f, 0.8f, 1.f, FirstEighthOfRampUp, 8, 23},
                      FEnvelopeCase{"no ramp up", 0.f, 0.8f, 1.f, 1.f, 1, 16},
                      FEnvelopeCase{"no hold", 0.9f, 0.f, 1.f, FirstEighthOfRampUp, 8, 17},
                      FEnvelopeCase{"no ramp down", 0.9f, 0.8f, 0.f, FirstEighthOfRampUp, 8, 16},
                      FEnvelopeCase{"no time at all", 0.f, 0.f, 0.f, 1.f, 1, 3},
                      FEnvelopeCase{"negative times", -1.f, -1.f, -1.f, 1.f, 1, 3}),
    FCaseName());

// The material's clock runs at 0.4 a second with the effect off and 2.9 at full strength, and carries on
// from one trip to the next; between trips it stands still.
TEST(FractalTrip, ItsClockRunsWithTheStrengthAndIsNeverReset)
{
    FGameTestWorld Game;
    ACameraCarrier* Carrier = Game.Spawn<ACameraCarrier>();
    UFractalTripComponent* Trip = Carrier->Trip;
    ASSERT_TRUE(Trip->StartTrip(0, FVector::ZeroVector));
    Game.Tick(1, Eighth);
    EXPECT_NEAR(Trip->TripTime, (2.5f * FirstEighthOfRampUp + 0.4f) * Eighth, 1e-6f);
    Game.Tick(8, Eighth); // into the hold
    ASSERT_EQ(Trip->Phase, Trip->Hold);
    float Before = Trip->TripTime;
    Game.Tick(1, Eighth);
    EXPECT_NEAR(Trip->TripTime - Before, 2.9f * Eighth, 1e-5f);
    Game.Tick(20, Eighth); // the end, and idle frames after it
    ASSERT_FALSE(Trip->IsTripping());
    const float Left = Trip->TripTime;
    EXPECT_EQ(Scalar(Trip->GetMaterialInstance(), TEXT("TripTime")), Left);

    ASSERT_TRUE(Trip->StartTrip(0, FVector::ZeroVector));
    Before = Trip->TripTime;
    EXPECT_EQ(Before, Left);
    Game.Tick(1, Eighth);
    EXPECT_GT(Trip->TripTime, Left);
}

// The material goes on the camera once, at full weight, and comes off at the end; a later trip puts the
// same instance back. A start while a trip runs is refused and changes nothing, and no start ever leaves a
// second entry of the material on the camera.
TEST(FractalTrip, PutsOneEntryOfItsMaterialOnTheCameraForTheTripOnly)
{
    FGameTestWorld Game;
    ACameraCarrier* Carrier = Game.Spawn<ACameraCarrier>();
    UFractalTripComponent* Trip = Carrier->Trip;
    const TArray<FWeightedBlendable>& Blendables =
        Carrier->Camera->PostProcessSettings.WeightedBlendables.Array;
    // What the end's listeners find on the camera: the material already gone.
    std::vector<int32> EntriesAtEnd;
    Trip->OnTripEnded.AddLambda([&] { EntriesAtEnd.push_back(Blendables.Num()); });
    ASSERT_TRUE(Trip->StartTrip(1, Destination));
    EXPECT_EQ(Trip->GetCamera(), Carrier->Camera) << "found on the owner";
    UMaterialInstanceDynamic* MID = Trip->GetMaterialInstance();
    ASSERT_NE(MID, nullptr);
    EXPECT_EQ(MID->GetOuter(), Trip);
    EXPECT_EQ(MID->Parent,
              LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/Trip/M_PP_Fractal.M_PP_Fractal")));
    ASSERT_EQ(Blendables.Num(), 1);
    EXPECT_EQ(Blendables[0].Object, MID);
    EXPECT_EQ(Blendables[0].Weight, 1.f);

    Game.Tick(3, Eighth);
    const float PhaseTime = Trip->PhaseTime;
    EXPECT_FALSE(Trip->StartTrip(0, FVector(5, 5, 5)));
    EXPECT_EQ(Trip->TripKind, 1);
    EXPECT_EQ(Trip->TripLocation, Destination);
    EXPECT_EQ(Trip->PhaseTime, PhaseTime);
    EXPECT_EQ(Trip->Phase, Trip->RampUp);
    EXPECT_EQ(Blendables.Num(), 1);

    Game.Tick(20, Eighth);
    ASSERT_FALSE(Trip->IsTripping());
    EXPECT_EQ(Blendables.Num(), 0);
    EXPECT_EQ(EntriesAtEnd, std::vector<int32>{0});

    // An entry left at another weight takes the full weight again, and stays the only one.
    Carrier->Camera->AddOrUpdateBlendable(MID, 0.3f);
    ASSERT_TRUE(Trip->StartTrip(0, FVector::ZeroVector));
    EXPECT_EQ(Trip->GetMaterialInstance(), MID);
    ASSERT_EQ(Blendables.Num(), 1);
    EXPECT_EQ(Blendables[0].Weight, 1.f);
    Game.Tick(23, Eighth);
    EXPECT_EQ(Blendables.Num(), 0) << "every entry of the material leaves with the trip";
}

// Without a camera, or with no material to make, nothing shows, but the trip keeps its time: the peak's
// listener still moves the hero on time.
TEST(FractalTrip, RunsOnTimeWithNothingToShowItWith)
{
    FGameTestWorld Game;
    ABareCarrier* Bare = Game.Spawn<ABareCarrier>();
    ACameraCarrier* NoMaterial = Game.Spawn<ACameraCarrier>();
    NoMaterial->Trip->TripMaterial = FSoftObjectPath(TEXT("/Game/Trip/M_NoSuchTrip.M_NoSuchTrip"));
    for (UFractalTripComponent* Trip : {Bare->Trip, NoMaterial->Trip})
    {
        FTripEvents Events(Trip);
        ASSERT_TRUE(Trip->StartTrip(1, Destination));
        for (Events.Frame = 1; Events.Frame <= 24; ++Events.Frame)
        {
            Game.Tick(1, Eighth);
        }
        EXPECT_EQ(Trip->GetMaterialInstance(), nullptr);
        EXPECT_EQ(Events.PeakFrames, std::vector<int32>{8});
        EXPECT_EQ(Events.EndFrames, std::vector<int32>{23});
    }
    EXPECT_EQ(NoMaterial->Camera->PostProcessSettings.WeightedBlendables.Array.Num(), 0);
}
