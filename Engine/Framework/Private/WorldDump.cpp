/*
 * Turns the state of a world into JSON text and saves it. MakeJson appends to one string from top
 * to bottom: map and clocks, then actors with their properties and components, then the canvas
 * items, and last the commands, sounds and travel from the run record. The small helpers format
 * single values, while the commas and brackets are written by hand, so each list tracks whether it
 * has had an entry yet. Write is separate and takes the finished text.
 */
#include "WorldDump.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/Canvas.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Misc/FileHelper.h"
#include "Misc/JsonText.h"
#include "UObject/UnrealType.h"

#include <cmath>
#include <filesystem>

namespace
{
// Gives the text in the form AppendJsonString writes it, so names and HUD text can be joined into
// the output without further treatment.
std::string JsonString(const FString& Text)
{
    std::string Out;
    AppendJsonString(Out, Text.ToStdString());
    return Out;
}

std::string JsonNumber(double Value)
{
    // JSON has no notation for infinity or NaN, so such a value becomes null and the document can
    // still be parsed.
    if (!std::isfinite(Value))
    {
        return "null";
    }
    char Buffer[32];
    // Six significant digits: 0.1f comes out as 0.1, but 1234567 as 1.23457e+06, so large values
    // lose their last digits. The longest result is far shorter than the buffer.
    std::snprintf(Buffer, sizeof(Buffer), "%.6g", Value);
    return Buffer;
}

std::string JsonNumbers(std::initializer_list<double> Values)
{
    std::string Out = "[";
    for (double Value : Values)
    {
        // Out starts as "[", so a length above 1 means a number is already there and a comma is
        // due: 1 and 2.5 give "[1, 2.5]".
        Out += Out.size() > 1 ? ", " : "";
        Out += JsonNumber(Value);
    }
    Out += "]";
    return Out;
}

std::string JsonVector(const FVector& V)
{
    return JsonNumbers({V.X, V.Y, V.Z});
}

std::string JsonColor(const FLinearColor& C)
{
    return JsonNumbers({C.R, C.G, C.B, C.A});
}

FString ClassDisplayName(const UObject* Object)
{
    return Object->GetClass()->GetName();
}
} // namespace

// GameWorld and Canvas may be null. Without a world the map is an empty string, both times are 0,
// the dilation is 1 and the actor list is empty; without a canvas the HUD list is empty. Every key
// is still written, so readers find the same top-level layout.
std::string FWorldDump::MakeJson(const UWorld* GameWorld, int64 FrameNumber, const UCanvas* Canvas,
                                 const FRunRecord& Record)
{
    std::string Out = "{\n";
    Out += "  \"map\": " + JsonString(GameWorld ? GameWorld->LongMapName : FString()) + ",\n";
    Out += "  \"frame\": " + std::to_string(FrameNumber) + ",\n";
    Out += "  \"gameTime\": " + JsonNumber(GameWorld ? GameWorld->GetTimeSeconds() : 0.0) + ",\n";
    Out += "  \"realTime\": " + JsonNumber(GameWorld ? GameWorld->GetRealTimeSeconds() : 0.0) + ",\n";
    // This is the TimeDilation field itself, not the effective value that UWorld::Tick multiplies
    // by.
    Out += "  \"timeDilation\": " +
           JsonNumber(GameWorld && GameWorld->GetWorldSettings() ? GameWorld->GetWorldSettings()->TimeDilation
                                                                 : 1.0) +
           ",\n";
    Out += "  \"actors\": [";
    bool bFirstActor = true;
    if (GameWorld)
    {
        for (AActor* Actor : GameWorld->GetActors())
        {
            // The separator goes before each entry, not after it, so no comma is left behind the
            // last one. The nested lists below do the same with flags of their own.
            Out += bFirstActor ? "\n" : ",\n";
            bFirstActor = false;
            Out += "    { \"class\": " + JsonString(ClassDisplayName(Actor)) +
                   ", \"name\": " + JsonString(Actor->GetName()) +
                   ", \"location\": " + JsonVector(Actor->GetActorLocation()) +
                   ", \"hidden\": " + (Actor->IsHidden() ? "true" : "false") + ",\n      \"properties\": {";
            bool bFirstProperty = true;
            Actor->GetClass()->ForEachProperty(
                [&](FProperty* Property)
                {
                    Out += bFirstProperty ? " " : ", ";
                    bFirstProperty = false;
                    // ExportJson's result is inserted unquoted, so it must already be a complete
                    // JSON value.
                    Out += JsonString(Property->GetName()) + ": " + Property->ExportJson(Actor);
                },
                true);
            Out += " },\n      \"components\": [";
            bool bFirstComponent = true;
            for (UActorComponent* Component : Actor->GetOwnedComponents())
            {
                Out += bFirstComponent ? "\n" : ",\n";
                bFirstComponent = false;
                Out += "        { \"class\": " + JsonString(ClassDisplayName(Component)) +
                       ", \"name\": " + JsonString(Component->GetName());
                if (USceneComponent* Scene = Cast<USceneComponent>(Component))
                {
                    // Only scene components have a place and a visibility, so other components
                    // lack these two keys.
                    Out += std::string(", \"visible\": ") +
                           (Scene->IsEffectivelyVisible() ? "true" : "false") +
                           ", \"worldLocation\": " + JsonVector(Scene->GetComponentLocation());
                }
                if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
                {
                    // Only the material in slot 0 is looked at, and the "parameters" key appears
                    // only if it is a dynamic instance. An instance without overrides gives an
                    // empty object.
                    if (UMaterialInstanceDynamic* Instance =
                            Cast<UMaterialInstanceDynamic>(Primitive->GetMaterial(0)))
                    {
                        Out += ", \"parameters\": {";
                        bool bFirstParameter = true;
                        for (const auto& Pair : Instance->GetOverrides().Vectors)
                        {
                            Out += bFirstParameter ? " " : ", ";
                            bFirstParameter = false;
                            Out += JsonString(Pair.Key.ToString()) + ": " + JsonColor(Pair.Value);
                        }
                        // Scalars go into the same object as the vectors, so the flag carries on:
                        // the first scalar needs a comma if a vector came before it. A vector is
                        // an array of four numbers, a scalar a single number.
                        for (const auto& Pair : Instance->GetOverrides().Scalars)
                        {
                            Out += bFirstParameter ? " " : ", ";
                            bFirstParameter = false;
                            Out += JsonString(Pair.Key.ToString()) + ": " + JsonNumber(Pair.Value);
                        }
                        Out += " }";
                    }
                }
                Out += " }";
            }
            // An empty list closes on the line it was opened on, a filled one on a new line. The
            // flag is still true only if the loop added nothing.
            Out += bFirstComponent ? "] }" : "\n      ] }";
        }
    }
    Out += bFirstActor ? "],\n" : "\n  ],\n";

    Out += "  \"hud\": [";
    bool bFirstItem = true;
    // The conditional yields a temporary array, which the range-based for keeps alive until the
    // loop ends.
    for (const FCanvasDrawItem& Item : Canvas ? Canvas->GetItems() : TArray<FCanvasDrawItem>())
    {
        Out += bFirstItem ? "\n" : ",\n";
        bFirstItem = false;
        // Any kind other than text or rect is written as "triangle", but the points below are
        // added only for a real Triangle item.
        const char* Kind = Item.Kind == FCanvasDrawItem::EKind::Text   ? "text"
                           : Item.Kind == FCanvasDrawItem::EKind::Rect ? "rect"
                                                                       : "triangle";
        Out += std::string("    { \"kind\": \"") + Kind + "\"";
        if (Item.Kind == FCanvasDrawItem::EKind::Text)
        {
            Out += ", \"text\": " + JsonString(Item.Text);
        }
        if (Item.Kind == FCanvasDrawItem::EKind::Triangle)
        {
            // Three corners flattened into six numbers, x before y. Text and rects have a box
            // instead, so a reader must look at "kind" first.
            Out += ", \"points\": [" + JsonNumber(Item.Tri[0].X) + ", " + JsonNumber(Item.Tri[0].Y) + ", " +
                   JsonNumber(Item.Tri[1].X) + ", " + JsonNumber(Item.Tri[1].Y) + ", " +
                   JsonNumber(Item.Tri[2].X) + ", " + JsonNumber(Item.Tri[2].Y) + "]";
        }
        else
        {
            Out += ", \"x\": " + JsonNumber(Item.X) + ", \"y\": " + JsonNumber(Item.Y) +
                   ", \"w\": " + JsonNumber(Item.W) + ", \"h\": " + JsonNumber(Item.H);
        }
        Out += ", \"color\": " + JsonColor(Item.Color) + " }";
    }
    Out += bFirstItem ? "],\n" : "\n  ],\n";

    // Formats a list on one line: no items give "[]", and a and b give [ "a", "b" ].
    auto StringList = [](const TArray<FString>& Items)
    {
        std::string List = "[";
        for (int32 Index = 0; Index < Items.Num(); ++Index)
        {
            List += (Index ? ", " : " ") + JsonString(Items[Index]);
        }
        return List + (Items.IsEmpty() ? "]" : " ]");
    };
    Out += "  \"consoleCommands\": " + StringList(Record.ConsoleCommands) + ",\n";
    Out += "  \"sounds\": [";
    for (int32 Index = 0; Index < Record.Sounds.Num(); ++Index)
    {
        const FPlayedSound& Sound = Record.Sounds[Index];
        // The std::string in the middle makes the pluses join text; two plain literals could not
        // be added.
        Out += (Index ? ",\n    " : "\n    ") + std::string("{ \"asset\": ") + JsonString(Sound.Asset) +
               ", \"volume\": " + JsonNumber(Sound.Volume) + ", \"pitch\": " + JsonNumber(Sound.Pitch) + " }";
    }
    Out += Record.Sounds.IsEmpty() ? "],\n" : "\n  ],\n";
    Out += "  \"travel\": " + StringList(Record.Travel) + "\n}\n";
    return Out;
}

bool FWorldDump::Write(const FString& Path, const FString& SavedDir, const std::string& Json,
                       FString& OutError)
{
    std::filesystem::path File(Path.ToStdString());
    // A bare name such as "dump.json" goes into SavedDir, while "out/dump.json" or an absolute
    // path is used as given.
    if (!File.has_parent_path())
    {
        File = std::filesystem::path(SavedDir.ToStdString()) / File;
    }
    FString Reason;
    if (!FFileHelper::SaveStringToFile(Json, *FString(File.string()), &Reason))
    {
        // OutError is set only on failure; after a success it still holds whatever the caller had
        // in it.
        OutError =
            FString::Printf(TEXT("cannot write the world dump '%s': %s"), File.string().c_str(), *Reason);
        return false;
    }
    return true;
}
