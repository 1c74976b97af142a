// A twinkling four-point spark: Color x Intensity x the per-instance custom data.
#ifdef MATERIAL_INSTANCE
void MaterialInstance(inout vec4 A, inout vec4 B)
{
    A = vec4(Color.rgb * CustomData * Intensity, InstanceSeed);
}
#endif
#ifdef MATERIAL_SURFACE
FMaterialOutput MaterialSurface(FSurface S)
{
    float twinkle = 0.75 + 0.25 * sin(S.Time * 9.0 + S.A.a * 40.0);
#ifdef SPRITE
    vec2 q = SpriteCoord(S);
    float star = 1.0 / (1.0 + 90.0 * abs(q.x * q.y)) * (1.0 - smoothstep(0.3, 1.0, length(q)));
    return FMaterialOutput(vec3(0.0), S.A.rgb * (star + exp(-dot(q, q) * 12.0)) * twinkle * 1.5, 1.0);
#else
    return FMaterialOutput(vec3(0.0), S.A.rgb * (S.Facing * S.Facing * S.Facing) * twinkle * 1.5, 1.0);
#endif
}
#endif
