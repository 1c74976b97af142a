#pragma once

#include "Castle/AbraxasPoints.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Math/RandomStream.h"

#include "Abraxas.generated.h"

class ACastlePawn;
class UInstancedStaticMeshComponent;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class UPointLightComponent;
class UStaticMesh;

// One glowing point of the figure: its home in the table, where it goes when the figure forms its cross,
// and the draws that make its motion its own.
struct FAbraxasParticle
{
    double HomeX = 0.0;
    double HomeY = 0.0;
    double CrossX = 0.0;
    double CrossY = 0.0;
    bool bCross = false;
    float Phase = 0.f;
    float Rate = 0.f;
    float Wobble = 0.f;
    float Size = 0.f;
    float Depth = 0.f;
    float Sway = 0.f;
    // Its instance in its class's component.
    int32 Instance = 0;
    int32 Class = 0;
};

// A spark that rises off the figure and fades over its life.
struct FAbraxasMote
{
    double X = 0.0;
    double Y = 0.0;
    float Age = 0.f;
    float Lifetime = 3.f;
    float Phase = 0.f;
};

// The floating figure: thousands of small glowing spheres in five instanced classes forming a robed shape
// that hovers behind the castle hero. Hidden until the hero carries the cross, it then gathers out of a
// wide ring over 5 s, follows with a lag, sways, breathes, bursts when the hero is hurt, calms while a
// story line shows, now and then pulls a few dozen points into a cross beside itself, and grows brighter
// and closer as the castle darkens. Its head point anchors the HUD's speech bubble. With the switch
// "AbraxasShowcase" it floats in front of the camera for two screenshots.
UCLASS()
class AAbraxas : public AActor
{
    GENERATED_BODY()

public:
    AAbraxas();

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // Fills ParticleList from the table and MoteList with fresh motes.
    void BuildParticles();
    // A new start for the mote: somewhere on the figure, its age random within its life when asked.
    void RespawnMote(FAbraxasMote& Mote, bool bRandomAge);
    static FLinearColor GetClassColor(int32 Class);

    UPROPERTY(VisibleAnywhere)
    USceneComponent* SceneRoot;
    UPROPERTY(VisibleAnywhere)
    UInstancedStaticMeshComponent* Particles;
    UPROPERTY(VisibleAnywhere)
    UInstancedStaticMeshComponent* Body;
    UPROPERTY(VisibleAnywhere)
    UPointLightComponent* Glow;

protected:
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> MID;
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> BodyMID;
    // Index = class.
    UPROPERTY()
    TArray<TObjectPtr<UInstancedStaticMeshComponent>> ClassComps;
    // Index = class; an entry is null when its instance could not be made.
    UPROPERTY()
    TArray<TObjectPtr<UMaterialInstanceDynamic>> ClassMIDs;

private:
    UPROPERTY()
    TObjectPtr<ACastlePawn> PawnRef;

public:
    static constexpr int32 MoteCount = 26;
    static constexpr int32 CrossPointCount = 44;

    // Run-time state.
    TArray<FAbraxasParticle> ParticleList;
    // Per class, one transform per instance of its component, in instance order.
    TArray<FTransform> InstanceTransforms[AbraxasLayout::ClassCount];
    bool bShowcase = false;
    int32 ShowcaseShotIndex = 0;
    float ShowcaseTime = 0.f;
    TArray<FAbraxasMote> MoteList;
    FRandomStream MoteStream = FRandomStream(4242);
    // World point above the figure's head.
    FVector SpeechPoint = FVector::ZeroVector;
    // Smoothed (x, z) of the figure's centre.
    FVector2D Anchor = FVector2D(0.0, 0.0);
    bool bAnchorInit = false;
    bool bShown = false;
    float FigureTime = 0.f;
    float Excite = 0.5f;
    // Seconds until the next cross, and how far the current one has formed.
    float MorphTimer = 18.f;
    float Morph = 0.f;

protected:
    // The figure's frame in the world: origin, right, up and depth axes, and its scale.
    struct FFrame
    {
        FVector Origin;
        FVector Right;
        FVector Up;
        FVector Back;
        float Scale;
    };

    // BeginPlay's steps.
    void MakeClassComponents(UStaticMesh* Sphere, UMaterialInterface* ParticleMaterial,
                             UMaterialInterface* BodyMaterial);
    void AddInstances();

    // The tick's steps, in order.
    // False while the hero lacks the cross: the figure is hidden.
    bool ShowWithCross(const ACastlePawn& Pawn);
    static float AssemblyOf(const ACastlePawn& Pawn);
    static float TalkOf(const ACastlePawn& Pawn);
    void FollowHero(const ACastlePawn& Pawn, float DeltaSeconds);
    void UpdateExcite(const ACastlePawn& Pawn, bool bTalking, float DeltaSeconds);
    void UpdateMorph(float DeltaSeconds);
    FFrame FrameFor(const ACastlePawn& Pawn);
    void RunShowcase(FFrame& Frame, float DeltaSeconds);
    void PlaceParticles(const FFrame& Frame, float Assembly);
    void PlaceMotes(const FFrame& Frame, float Assembly, float DeltaSeconds);
    void UploadInstances();
    void UpdateGlow(const FFrame& Frame, float Darkness);
    void TintClasses(float Darkness);

    // The size factor of a class this frame.
    float SizeFactor(int32 Class, float Phase) const;

private:
    // What each particle's motion takes from its home and phase alone, worked out with the list.
    struct FParticleTerms
    {
        // The unit vector from the centre to the home point; zero at the centre.
        double UX = 0.0;
        double UY = 0.0;
        // The phases of the sway across and up.
        float SwayPhaseX = 0.f;
        float SwayPhaseY = 0.f;
        // Where the scatter ring takes the point at full scatter.
        double ScatterX = 0.0;
        double ScatterY = 0.0;
        float Depth = 0.f;
    };
    static FParticleTerms TermsOf(const FAbraxasParticle& Particle);
    void UpdateParticleTerms();

    // In ParticleList's order.
    TArray<FParticleTerms> ParticleTerms;
};
