// Every engine class the game or a map may name: asking for each class here links its unit in and
// registers it, so look-ups by name ("DirectionalLight") find it.
#include "Blueprint/WidgetBlueprintLibrary.h"
#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/AudioComponent.h"
#include "Components/DirectionalLightComponent.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/TextRenderComponent.h"
#include "Engine/Canvas.h"
#include "Engine/DirectionalLight.h"
#include "Engine/EngineAssets.h"
#include "Engine/Font.h"
#include "Engine/GameEngine.h"
#include "Engine/PointLight.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/Texture.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMathLibrary.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Sound/SoundBase.h"

// Goes through a table of StaticClass functions and calls each in turn. RegisterLoaders calls this
// before it installs the asset loaders, and its flag limits that to one pass per process. An
// engine class that a map or a look-up must find by name needs its header included above and an
// entry in the table.
void FEngineAssets::RegisterEngineClasses()
{
    // An array of pointers to functions that take nothing and return a UClass pointer. Taking an
    // address already makes the linker pull in the unit that defines the function, even if no
    // other code refers to the class; otherwise a class from a static library could be left out of
    // the program.
    UClass* (*const Classes[])() = {
        &UActorComponent::StaticClass,
        &USceneComponent::StaticClass,
        &UPrimitiveComponent::StaticClass,
        &UMeshComponent::StaticClass,
        &UStaticMeshComponent::StaticClass,
        &UInstancedStaticMeshComponent::StaticClass,
        &ULightComponent::StaticClass,
        &ULocalLightComponent::StaticClass,
        &UPointLightComponent::StaticClass,
        &UDirectionalLightComponent::StaticClass,
        &UTextRenderComponent::StaticClass,
        &UAudioComponent::StaticClass,
        &UCameraComponent::StaticClass,
        &AActor::StaticClass,
        &APawn::StaticClass,
        &AController::StaticClass,
        &APlayerController::StaticClass,
        &APlayerCameraManager::StaticClass,
        &AHUD::StaticClass,
        &UCanvas::StaticClass,
        &UFont::StaticClass,
        &UTexture::StaticClass,
        &AGameModeBase::StaticClass,
        &APlayerStart::StaticClass,
        &AWorldSettings::StaticClass,
        &UWorld::StaticClass,
        &ALight::StaticClass,
        &APointLight::StaticClass,
        &ADirectionalLight::StaticClass,
        &ACameraActor::StaticClass,
        &AStaticMeshActor::StaticClass,
        &UStaticMesh::StaticClass,
        &UMaterialInterface::StaticClass,
        &UMaterial::StaticClass,
        &UMaterialInstanceDynamic::StaticClass,
        &USoundBase::StaticClass,
        &USoundWave::StaticClass,
        &UEngine::StaticClass,
        &UGameEngine::StaticClass,
        &UGameplayStatics::StaticClass,
        &UKismetSystemLibrary::StaticClass,
        &UKismetMathLibrary::StaticClass,
        &UWidgetBlueprintLibrary::StaticClass,
    };
    // The loop takes its length from the array, so there is no separate count to keep in step when
    // a class is added.
    for (UClass* (*StaticClassFn)() : Classes)
    {
        // The returned class is not needed here; the call is made for the registration it brings
        // about.
        StaticClassFn();
    }
}
