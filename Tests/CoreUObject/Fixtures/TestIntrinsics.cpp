/*
 * Registers the two intrinsic classes and adds Brightness by hand as an editable property.
 */
#include "TestIntrinsics.h"

#include "UObject/ReflectionBuilder.h"

IMPLEMENT_CLASS_INTRINSIC_WITH_PROPERTIES(UTestIntrinsicBase)
IMPLEMENT_CLASS_INTRINSIC(UTestIntrinsicChild)

void UTestIntrinsicBase::StaticRegisterIntrinsicProperties(FClassBuilder& Builder)
{
    ULVO_INTRINSIC_PROPERTY(Builder, Brightness, CPF_Edit);
}
