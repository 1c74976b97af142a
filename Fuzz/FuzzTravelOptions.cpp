// Travel URLs and their options ("Map?Checkpoint=2?Listen"), as the game and the console pass them.
#include "Engine/MapTable.h"
#include "Kismet/GameplayStatics.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const FString URL(std::string(reinterpret_cast<const char*>(Data), Size));
    FString Map, Options;
    FMapTable::SplitURL(URL, Map, Options);
    FMapTable::ShortName(Map);
    UGameplayStatics::GetIntOption(Options, TEXT("Checkpoint"), 1);
    UGameplayStatics::HasOption(Options, TEXT("Checkpoint"));
    UGameplayStatics::ParseOption(Options, TEXT("Checkpoint"));
    FString Key, Value;
    UGameplayStatics::GetKeyValue(URL, Key, Value);
    return 0;
}
