// The floating figure's body: lit Color, with bands of GlowColor x Intensity running over it
// (shifted by Phase, a fraction of a turn) and a glowing rim.
#ifdef MATERIAL_INSTANCE
void MaterialInstance(inout vec4 A, inout vec4 B)
{
    A = Color;
    B = vec4(GlowColor.rgb * Intensity, Phase);
}
#endif
#ifdef MATERIAL_SURFACE
FMaterialOutput MaterialSurface(FSurface S)
{
    vec3 p = S.LocalPos;
    float wave = sin(p.z * 0.12 + length(p.xy) * 0.09 - S.B.w * 6.2831853 - S.Time * 1.7);
    float bands = pow(0.5 + 0.5 * wave, 6.0);
    float rim = 1.0 - S.Facing;
    return FMaterialOutput(S.A.rgb * 0.6, S.B.rgb * (0.2 + 1.6 * bands + 0.8 * rim * rim), 1.0);
}
#endif
