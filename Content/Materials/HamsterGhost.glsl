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
    // Pale blue-white, keeping the painting's light and dark so the eyes and outline still read.
    float light = dot(texel.rgb, vec3(0.3, 0.59, 0.11));
    vec3 ghost = vec3(0.72, 0.86, 1.0) * (0.35 + 0.9 * light) * S.A.rgb * 1.4;
    float shimmer = 0.85 + 0.15 * sin(S.Time * 5.0 + S.UV.y * 18.0);
    return FMaterialOutput(vec3(0.0), ghost, texel.a * S.B.y * 0.75 * shimmer);
}
#endif
