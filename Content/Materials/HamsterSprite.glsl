// The hero as a flat unlit sprite from its 32-frame walk loop: Frame picks the cell, Color tints it.
#ifdef MATERIAL_INSTANCE
void MaterialInstance(inout vec4 A, inout vec4 B)
{
    A = Color;
    B = vec4(Frame, 0.0, 0.0, 0.0);
}
#endif
#ifdef MATERIAL_SURFACE
FMaterialOutput MaterialSurface(FSurface S)
{
    vec4 texel = SheetCell(S.B.x, S.UV);
    return FMaterialOutput(vec3(0.0), texel.rgb * S.A.rgb, texel.a);
}
#endif
