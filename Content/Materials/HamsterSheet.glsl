// The hero as a lit sprite from the hamster sheet: Frame picks the cell, Color tints it.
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
    // Sprites never go fully dark: half the light is the sheet's own.
    vec3 albedo = texel.rgb * S.A.rgb;
    return FMaterialOutput(albedo * 0.5, albedo * 0.5, texel.a);
}
#endif
