// One glowing particle of the floating figure or the watching eyes: the hue of Color x the per-instance
// custom data at a strength that grows with the colour's and saturates smoothly, so that the figure's
// faint colours still glow and the eyes' bright red stays red instead of bleaching. Brightest face-on.
#ifdef MATERIAL_INSTANCE
void MaterialInstance(inout vec4 A, inout vec4 B)
{
    vec3 c = max(Color.rgb * CustomData, vec3(0.0));
    float peak = max(max(c.r, c.g), c.b);
    A = vec4(peak > 0.0 ? c / peak : vec3(0.0), 1.0 - exp(-peak * 15.0));
}
#endif
#ifdef MATERIAL_SURFACE
FMaterialOutput MaterialSurface(FSurface S)
{
#ifdef SPRITE
    vec2 q = SpriteCoord(S);
    float shape = exp(-dot(q, q) * 3.0) * (1.0 - smoothstep(0.8, 1.0, length(q)));
#else
    float shape = 0.35 + 0.65 * S.Facing;
#endif
    return FMaterialOutput(vec3(0.0), S.A.rgb * (S.A.a * shape), 1.0);
}
#endif
