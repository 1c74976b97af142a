/*
 * Pairs an actor with one camera component, which outside code can fetch but only subclasses can
 * repoint.
 */
#pragma once

#include "GameFramework/Actor.h"

class UCameraComponent;

class ACameraActor : public AActor
{
    DECLARE_CLASS_INTRINSIC(ACameraActor, AActor, CLASS_None, "/Script/Engine")

public:
    ACameraActor();
    UCameraComponent* GetCameraComponent() const { return CameraComponent; }

protected:
    UCameraComponent* CameraComponent = nullptr;
};
