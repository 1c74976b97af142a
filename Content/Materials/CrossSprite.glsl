// The cross itself drawn as a soft glowing sprite: Color x Glow.
#ifdef MATERIAL_INSTANCE
void MaterialInstance(inout vec4 A, inout vec4 B)
{
    A = vec4(Color.rgb * max(Glow, 0.0), 0.0);
}
#endif
#ifdef MATERIAL_SURFACE
FMaterialOutput MaterialSurface(FSurface S)
{
#ifdef SPRITE
    vec2 q = SpriteCoord(S);
    // An upright bar with its arm a quarter of the height above the centre.
    float bar = exp(-abs(q.x) * 14.0) * (1.0 - smoothstep(0.7, 0.95, abs(q.y)));
    float arm = exp(-abs(q.y - 0.25) * 14.0) * (1.0 - smoothstep(0.4, 0.6, abs(q.x)));
    float core = exp(-dot(q, q) * 5.0);
    return FMaterialOutput(vec3(0.0), S.A.rgb * (max(bar, arm) * 0.9 + 0.3 * core), 1.0);
#else
    return FMaterialOutput(vec3(0.0), S.A.rgb * (S.Facing * S.Facing), 1.0);
#endif
}
#endif
