// The cross mesh: lit gold Color with an even glow of GlowColor x Glow and a brighter rim, so that a
// strong Glow reads as light coming out of the metal.
#ifdef MATERIAL_INSTANCE
void MaterialInstance(inout vec4 A, inout vec4 B)
{
    A = Color;
    B = vec4(GlowColor.rgb * Glow, 0.0);
}
#endif
#ifdef MATERIAL_SURFACE
FMaterialOutput MaterialSurface(FSurface S)
{
    float rim = 1.0 - S.Facing;
    return FMaterialOutput(S.A.rgb, S.B.rgb * (1.0 + 1.5 * rim * rim), 1.0);
}
#endif
