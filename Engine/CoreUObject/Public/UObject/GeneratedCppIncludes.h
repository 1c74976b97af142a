#pragma once

// Included by every X.gen.cpp the header tool writes.

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/ReflectionBuilder.h"
#include "UObject/UnrealType.h"

#include <cstddef>
#include <type_traits>
