#include "ulvo.h"

#include "Modules/ModuleManager.h"

// Sets the project name, then registers this module as the primary game module.
IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, ulvo, "ulvo");

const FName NAME_Secret(TEXT("Secret"));
const FName NAME_Threat(TEXT("Threat"));
