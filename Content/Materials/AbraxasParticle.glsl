// One glowing particle of the floating figure: Color x the per-instance custom data, a little
// brighter at the rim.
#ifdef MATERIAL_INSTANCE
void MaterialInstance(inout vec4 A, inout vec4 B)
{
    A = vec4(Color.rgb * CustomData, 0.0);
}
#endif
#ifdef MATERIAL_SURFACE
FMaterialOutput MaterialSurface(FSurface S)
{
#ifdef SPRITE
    vec2 q = SpriteCoord(S);
    float shape = exp(-dot(q, q) * 3.0) * (1.0 - smoothstep(0.8, 1.0, length(q)));
#else
    float shape = mix(0.35, 1.0, pow(1.0 - S.Facing, 1.5) * 0.6);
#endif
    return FMaterialOutput(vec3(0.0), S.A.rgb * shape * 1.3, 1.0);
}
#endif
