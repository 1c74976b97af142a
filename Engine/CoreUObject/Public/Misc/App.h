#pragma once

#include "CoreMinimal.h"

// Facts about the running application.
class FApp
{
public:
    // The project name set by the primary game module ("ulvo"); empty before it is set.
    static const TCHAR* GetProjectName();
    static bool HasProjectName();
    static void SetProjectName(const TCHAR* InProjectName);
};
