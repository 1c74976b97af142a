// Tick order, tick groups with prerequisites, and the world's clocks.
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "GameTestWorld.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

namespace
{
// Actors and components write to this one list, so their order relative to each other can be read
// from it. It is static and outlives each test's world, which is why tests reset it just before
// the tick they check.
TArray<FString>& TickLog()
{
    static TArray<FString> Log;
    return Log;
}

class ATickingActor : public AActor
{
    DECLARE_CLASS_INTRINSIC(ATickingActor, AActor, CLASS_None, "/Script/EngineTests")

public:
    ATickingActor()
    {
        PrimaryActorTick.bCanEverTick = true;
        RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
    }
    void Tick(float DeltaSeconds) override
    {
        Super::Tick(DeltaSeconds);
        TickLog().Add(Label);
        LastDelta = DeltaSeconds;
    }
    FString Label;
    // The time step as the actor received it, after any time dilation.
    float LastDelta = 0.f;
};

class UTickingComponent : public USceneComponent
{
    DECLARE_CLASS_INTRINSIC(UTickingComponent, USceneComponent, CLASS_None, "/Script/EngineTests")

public:
    UTickingComponent()
    {
        PrimaryComponentTick.bCanEverTick = true;
        // The same group as the actor labelled "late", so the test also fixes an order inside that
        // group: the component, registered last, runs last.
        PrimaryComponentTick.TickGroup = TG_PostPhysics;
    }
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override
    {
        TickLog().Add(TEXT("component"));
    }
};

IMPLEMENT_CLASS_INTRINSIC(ATickingActor)
IMPLEMENT_CLASS_INTRINSIC(UTickingComponent)

ATickingActor* SpawnLabelled(FGameTestWorld& Game, const TCHAR* Label, ETickingGroup Group)
{
    // Spawning is deferred so that the label and the tick group are set before FinishSpawning
    // completes the actor.
    ATickingActor* Actor =
        Game.World()->SpawnActorDeferred<ATickingActor>(ATickingActor::StaticClass(), FTransform::Identity);
    Actor->Label = Label;
    Actor->PrimaryActorTick.TickGroup = Group;
    Actor->FinishSpawning(FTransform::Identity);
    return Actor;
}
} // namespace

TEST(Ticking, GroupsRunInOrderAndPrerequisitesRunFirstWithinAGroup)
{
    FGameTestWorld Game;
    ATickingActor* Hero = SpawnLabelled(Game, TEXT("hero"), TG_PrePhysics);
    ATickingActor* Late = SpawnLabelled(Game, TEXT("late"), TG_PostPhysics);
    ATickingActor* Wheel = SpawnLabelled(Game, TEXT("wheel"), TG_PrePhysics);
    ATickingActor* During = SpawnLabelled(Game, TEXT("during"), TG_DuringPhysics);
    // The hero was spawned before the wheel, so finding the wheel first in the log shows the
    // prerequisite at work and not the order of spawning.
    Hero->AddTickPrerequisiteActor(Wheel);
    UTickingComponent* Component = NewObject<UTickingComponent>(During);
    Component->RegisterComponent();
    (void)Late;

    TickLog().Reset();
    Game.Tick();
    // The wheel and the hero share the first group, "during" has the second to itself, and "late"
    // and the component share the last.
    const TArray<FString> Expected = {TEXT("wheel"), TEXT("hero"), TEXT("during"), TEXT("late"),
                                      TEXT("component")};
    // Must stop the test on a mismatch, because the loop below indexes the log by the expected
    // length.
    ASSERT_EQ(TickLog().Num(), Expected.Num());
    for (int32 Index = 0; Index < Expected.Num(); ++Index)
    {
        EXPECT_EQ(TickLog()[Index], Expected[Index]) << "position " << Index;
    }
}

TEST(Ticking, DisabledTicksAndDestroyedActorsDoNotRun)
{
    FGameTestWorld Game;
    ATickingActor* Quiet = SpawnLabelled(Game, TEXT("quiet"), TG_PrePhysics);
    ATickingActor* Gone = SpawnLabelled(Game, TEXT("gone"), TG_PrePhysics);
    // Left ticking as a control: its single entry shows that the world did tick, so the absence of
    // the other two means something.
    SpawnLabelled(Game, TEXT("kept"), TG_PrePhysics);
    Quiet->SetActorTickEnabled(false);
    Gone->Destroy();
    TickLog().Reset();
    Game.Tick();
    ASSERT_EQ(TickLog().Num(), 1);
    EXPECT_EQ(TickLog()[0], TEXT("kept"));
}

TEST(Ticking, TimeDilationSlowsTheWorldButNotRealTime)
{
    FGameTestWorld Game;
    ATickingActor* Actor = SpawnLabelled(Game, TEXT("a"), TG_PrePhysics);
    UGameplayStatics::SetGlobalTimeDilation(Game.World(), 0.05f);
    // Both clocks are compared as differences, so time already on them does not count.
    const double GameBefore = Game.World()->GetTimeSeconds();
    const double RealBefore = Game.World()->GetRealTimeSeconds();
    // Ten steps of 0.1 s at dilation 0.05: the actor sees 0.1 * 0.05 = 0.005 s a tick and game
    // time gains 10 * 0.005 = 0.05 s, while real time gains the full 10 * 0.1 = 1 s.
    Game.Tick(10, 0.1f);
    EXPECT_NEAR(Actor->LastDelta, 0.005f, 1e-6);
    EXPECT_NEAR(Game.World()->GetTimeSeconds() - GameBefore, 0.05, 1e-6);
    EXPECT_NEAR(Game.World()->GetRealTimeSeconds() - RealBefore, 1.0, 1e-6);
    EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Game.World()), 0.05f);
}

TEST(Ticking, TimeDilationStartsAtOneOnEveryMap)
{
    FGameTestWorld Game;
    UGameplayStatics::SetGlobalTimeDilation(Game.World(), 0.25f);
    UGameplayStatics::OpenLevel(Game.World(), FName(TEXT("TestMap")));
    Game.Tick();
    // The world is asked for again after the tick, not kept from before, so the value read belongs
    // to the map now in play; the 0.25 set earlier must not carry over.
    EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Game.World()), 1.f);
}
