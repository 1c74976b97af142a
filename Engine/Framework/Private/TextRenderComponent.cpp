/*
 * Holds only the IMPLEMENT_CLASS_INTRINSIC line for UTextRenderComponent, with no methods.
 */
#include "Components/TextRenderComponent.h"

IMPLEMENT_CLASS_INTRINSIC(UTextRenderComponent)
