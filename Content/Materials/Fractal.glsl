// The trip: a kaleidoscopic orbit-trap fractal (the "Kali" fold z = |z| / |z|^2 - c), folded into
// mirrored sectors that turn with TripTime. CrossAmount pulls the orbit trap from rings toward
// crosses; Phase shifts it. Intensity (0..1) sets its strength: how bright it is and how much of
// the picture it dims. The colour comes from where along the orbit it was trapped, so the palette
// is evaluated once.
#ifdef MATERIAL_POST_PROCESS
const int Iterations = 11;
const float Sectors = 6.0;
// How much of the picture under it the fractal dims, at full strength.
const float Dimming = 0.7;

vec3 Palette(float t)
{
    return 0.5 + 0.5 * cos(6.2831853 * (vec3(0.0, 0.33, 0.67) + t));
}

vec2 Rotate(vec2 p, float a)
{
    float c = cos(a), s = sin(a);
    return vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}

vec4 MaterialPostProcess(vec2 UV, float Aspect)
{
    float t = TripTime * 0.25 + Phase;
    vec2 p = (UV * 2.0 - 1.0) * vec2(Aspect, 1.0);
    p = Rotate(p, t * 0.3);

    // Mirror into sectors for the kaleidoscope.
    float sector = 6.2831853 / Sectors;
    float angle = mod(atan(p.y, p.x), sector);
    angle = abs(angle - sector * 0.5);
    p = vec2(cos(angle), sin(angle)) * length(p);

    vec2 z = p * (1.1 + 0.25 * sin(t * 0.7));
    vec2 c = vec2(0.72 + 0.12 * sin(t * 0.53), 0.55 + 0.12 * cos(t * 0.41));
    float crossAmount = clamp(CrossAmount, 0.0, 1.0);
    float glow = 0.0;
    float hue = 0.0;
    for (int i = 0; i < Iterations; ++i)
    {
        z = abs(z) / dot(z, z) - c;
        float ring = abs(dot(z, z) - 0.64);
        float cross = min(abs(z.x), abs(z.y));
        float trap = mix(ring, cross, crossAmount);
        float w = 1.0 / (1.0 + trap * trap * 60.0);
        glow += w;
        hue += w * float(i);
    }
    // Filaments bright and saturated, the gaps between them deep: contrast is what reads.
    float level = glow / float(Iterations);
    float filaments = level * level * 4.0;
    vec3 colour = Palette(hue / max(glow, 1e-3) * 0.09 + t * 0.5 + length(p) * 0.2) * filaments;
    colour += Palette(t * 0.2 + length(p) * 0.3 + 0.5) * (filaments * filaments * 0.6);
    colour += Palette(t * 0.1 + 0.6) * 0.06;
    return vec4(colour * max(Intensity, 0.0), Dimming);
}
#endif
