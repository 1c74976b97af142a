// The glow around the hero's cross: a soft halo of Color x Intensity with a bright heart, which
// CrossAmount draws into the shape of a cross, and a ring running outward through each pulse
// (Phase 0..1; -1: none). Bright enough at the idle glow of 0.2 to 0.3 to read on the hero; the
// frame's tone curve keeps the hue of the brightest pulses and bloom spreads them.
#ifdef MATERIAL_INSTANCE
void MaterialInstance(inout vec4 A, inout vec4 B)
{
    A = vec4(Color.rgb * max(Intensity, 0.0), clamp(CrossAmount, 0.0, 1.0));
    B = vec4(Phase, 0.0, 0.0, 0.0);
}
#endif
#ifdef MATERIAL_SURFACE
FMaterialOutput MaterialSurface(FSurface S)
{
#ifdef SPRITE
    vec2 q = SpriteCoord(S);
    float r2 = dot(q, q);
    float halo = exp(-r2 * 3.5);
    // The cross's arm sits a quarter of its height above the centre; drawn as a cross, the heart moves
    // up to where the arm crosses the upright.
    vec2 h = q - vec2(0.0, 0.25 * S.A.a);
    float heart = exp(-dot(h, h) * 22.0);
    float arms = exp(-min(abs(q.x), abs(q.y - 0.25)) * 9.0) * exp(-r2 * 1.5);
    float shape = mix(halo, arms, S.A.a) + heart;
    float ring = 0.0;
    if (S.B.x >= 0.0)
    {
        float radius = 0.25 + 0.6 * S.B.x;
        ring = exp(-pow((sqrt(r2) - radius) * 12.0, 2.0)) * (1.0 - S.B.x);
    }
    float fade = 1.0 - smoothstep(0.8, 1.0, sqrt(r2));
    return FMaterialOutput(vec3(0.0), S.A.rgb * (1.6 * shape + 0.8 * ring) * fade, 1.0);
#else
    float rim = 1.0 - S.Facing;
    return FMaterialOutput(vec3(0.0), S.A.rgb * mix(0.35, 1.0, pow(rim, 1.5)), 1.0);
#endif
}
#endif
