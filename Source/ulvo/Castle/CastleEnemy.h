#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "CastleEnemy.generated.h"

class ACastlePawn;
class UMaterialInterface;
class USceneComponent;
class UStaticMesh;
class UStaticMeshComponent;

// What a castle enemy does and looks like.
UENUM()
enum class ECastleEnemyType : uint8
{
    // Loops in the air about its home and hurts on contact.
    Bat,
    // Stands still and hurts on contact.
    Armor,
    // Sits on its perch and spits at the hero.
    Gargoyle
};

// One of a gargoyle's spits: a green ball flying straight, without gravity, until it hits or expires.
struct FCastleEnemySpit
{
    double X = 0.0;
    double Z = 0.0;
    double VX = 0.0;
    double VZ = 0.0;
    // Seconds left.
    float Life = 3.f;
    UStaticMeshComponent* Shape = nullptr;
};

// The castle's enemy, built from basic shapes when the builder calls InitEnemy. Touching a bat or an
// armour hurts the hero, unless it comes riding the wheel fast enough: then the enemy is smashed and gone
// for the rest of the level. A gargoyle cannot be smashed; it spits at a hero in range, aiming a little
// ahead of it.
UCLASS()
class ACastleEnemy : public AActor
{
    GENERATED_BODY()

public:
    ACastleEnemy();

    void Tick(float DeltaSeconds) override;

    // Called once by the builder right after spawning the enemy at (InHome.x, 0, InHome.z); the enemy
    // does nothing before.
    void InitEnemy(ECastleEnemyType InType, const FVector2D& InHome);
    // Destroys the spits and the enemy with all its shapes.
    void Smash();
    // The castle hero, found once among the world's actors and then kept; null while there is none.
    ACastlePawn* GetPawn();

    // A rider faster than this smashes a bat.
    UPROPERTY(EditAnywhere)
    float BatSmashSpeed;
    // A rider faster than this smashes an armour.
    UPROPERTY(EditAnywhere)
    float ArmorSmashSpeed;
    // Seconds between a gargoyle's spits.
    UPROPERTY(EditAnywhere)
    float SpitInterval;
    // A gargoyle spits only at a hero nearer than this.
    UPROPERTY(EditAnywhere)
    float SpitRange;
    UPROPERTY(EditAnywhere)
    float SpitSpeed;

protected:
    UPROPERTY(VisibleAnywhere)
    USceneComponent* SceneRoot;

    UPROPERTY()
    TObjectPtr<UStaticMesh> CubeMesh;
    UPROPERTY()
    TObjectPtr<UStaticMesh> SphereMesh;
    UPROPERTY()
    TObjectPtr<UStaticMesh> ConeMesh;
    UPROPERTY()
    TObjectPtr<UMaterialInterface> ShapeMat;

    // A bat's wings.
    UPROPERTY()
    UStaticMeshComponent* WingL;
    UPROPERTY()
    UStaticMeshComponent* WingR;

private:
    UPROPERTY()
    TObjectPtr<ACastlePawn> PawnRef;

public:
    ECastleEnemyType Type = ECastleEnemyType::Bat;
    // Home point (x, z).
    FVector2D Home = FVector2D(0.0, 0.0);
    // Seconds of ticking since InitEnemy.
    float Time = 0.f;
    // A bat's offset on its loop, so that bats at different x loop out of step.
    float Phase = 0.f;
    // Seconds until a gargoyle may spit.
    float SpitTimer = 1.f;
    bool bInitialized = false;
    TArray<FCastleEnemySpit> Spits;

private:
    void LoadShapeAssets();
    void BuildBody();
    UStaticMeshComponent* AddBodyShape(UStaticMesh* Mesh, const FVector& Location, const FVector& Scale,
                                       const FLinearColor& Color);

    // The three behaviours, given the hero's position and radius.
    void TickBat(ACastlePawn& Pawn, float Radius);
    void TickArmor(ACastlePawn& Pawn, float Radius);
    void TickGargoyle(float DeltaSeconds, ACastlePawn& Pawn, float Radius);
    void BeatWings();
    // Whether the hero rides the wheel faster than Speed.
    static bool RidesFasterThan(const ACastlePawn& Pawn, float Speed);
    void Spit(const ACastlePawn& Pawn);
    void FlySpits(float DeltaSeconds, ACastlePawn& Pawn, float Radius);
    void RemoveSpit(int32 Index);
};
