// Input scripts come from files a person wrote: any bytes must give a script or a one-line error.
#include "Input/InputScript.h"
#include "Input/InputState.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FInputScript Script;
    FString Error;
    if (!Script.Parse(FString(std::string(reinterpret_cast<const char*>(Data), Size)), Error))
    {
        // Refused with one line that says why.
        if (Error.IsEmpty() || Error.Contains(TEXT("\n")))
        {
            __builtin_trap();
        }
        return 0;
    }
    // Every event plays into a snapshot.
    FInputState State;
    for (const FInputScript::FEvent& Event : Script.GetEvents())
    {
        Script.Apply(Event.Frame, State);
        State.BeginFrame();
    }
    return 0;
}
