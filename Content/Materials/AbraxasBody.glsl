// The floating figure's body: each point a faint glow in the hue of Color (its strength saturating as
// the particles' does, from a much darker colour), shimmering slowly, each point at its own phase.
#ifdef MATERIAL_INSTANCE
void MaterialInstance(inout vec4 A, inout vec4 B)
{
    vec3 c = max(Color.rgb * CustomData, vec3(0.0));
    float peak = max(max(c.r, c.g), c.b);
    A = vec4(peak > 0.0 ? c / peak : vec3(0.0), 1.0 - exp(-peak * 60.0));
    B = vec4(InstanceSeed * 6.2831853, 0.0, 0.0, 0.0);
}
#endif
#ifdef MATERIAL_SURFACE
FMaterialOutput MaterialSurface(FSurface S)
{
    float shimmer = 0.7 + 0.3 * sin(S.Time * 1.7 + S.B.x);
    float shape = 0.35 + 0.65 * S.Facing;
    return FMaterialOutput(vec3(0.0), S.A.rgb * (S.A.a * shape * shimmer), 1.0);
}
#endif
