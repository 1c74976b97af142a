#pragma once

#include "HeaderModel.h"

#include <string>

// Writes X.generated.h and X.gen.cpp for one parsed header.
class FCodeWriter
{
public:
    struct FSettings
    {
        std::string HeaderPath; // absolute, as the generated source includes it
        std::string ModuleName; // "ulvo" -> package "/Script/ulvo"
        std::string BaseName;   // "HamsterPawn": the unit's name
        std::string GenCppPath; // where X.gen.cpp goes (for #line directives)
    };

    FCodeWriter(const FHeaderModel& InModel, const FSettings& InSettings);

    std::string WriteGeneratedHeader() const;
    std::string WriteGeneratedSource() const;

    // "FID_ulvo_HamsterPawn_h"
    std::string GetFileId() const;

private:
    const FHeaderModel& Model;
    FSettings Settings;
};
