// A pale, shimmering, see-through hamster from the sheet: Frame picks the cell, Opacity fades it.
#ifdef MATERIAL_INSTANCE
void MaterialInstance(inout vec4 A, inout vec4 B)
{
    A = Color;
    B = vec4(Frame, clamp(Opacity, 0.0, 1.0), 0.0, 0.0);
}
#endif
#ifdef MATERIAL_SURFACE
FMaterialOutput MaterialSurface(FSurface S)
{
    vec4 texel = SheetCell(S.B.x, S.UV);
    vec3 ghost = mix(texel.rgb, vec3(0.75, 0.9, 1.0), 0.65) * S.A.rgb * 1.4;
    float shimmer = 0.85 + 0.15 * sin(S.Time * 5.0 + S.UV.y * 18.0);
    return FMaterialOutput(vec3(0.0), ghost, texel.a * S.B.y * 0.75 * shimmer);
}
#endif
