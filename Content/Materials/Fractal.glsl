// The trip: a kaleidoscopic orbit-trap fractal (the "Kali" fold z = |z| / |z|^2 - c), folded into
// mirrored sectors that turn with TripTime, which also drifts its fold and zoom. CrossAmount pulls the
// orbit trap from rings toward crosses; Phase shifts it. The colour comes from where along the orbit
// it was trapped, so the palette is evaluated once.
//
// Intensity (0..1) is the trip's strength. Weak, it creeps in from the edges of the picture and leaves
// a clear hole in the middle; the hole closes as it grows, the sectors twist harder and the colours
// deepen, and from 0.85 on it covers everything, so that at full strength nothing of the picture under
// it shows (the trip moves the hero unseen then). The layer is blended by Intensity as well.
#ifdef MATERIAL_POST_PROCESS
const int Iterations = 11;
const float Sectors = 6.0;
// The clear hole in the middle: its radius (in picture heights from the centre) with the trip off,
// and the width of its soft rim.
const float HoleRadius = 1.9;
const float HoleRim = 0.45;
// From here on the trip covers the whole picture.
const float FullCover = 0.85;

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
    float strength = clamp(Intensity, 0.0, 1.0);
    vec2 p = (UV * 2.0 - 1.0) * vec2(Aspect, 1.0);
    float radius = length(p);

    // How much of the picture it covers here: nothing inside the hole, everything at full strength.
    float hole = HoleRadius * pow(1.0 - strength, 1.5);
    float cover = max(smoothstep(hole - HoleRim, hole + HoleRim, radius), smoothstep(FullCover - 0.1, FullCover, strength));
    if (cover <= 0.001)
    {
        return vec4(0.0);
    }

    float t = TripTime * 0.25 + Phase;
    // The stronger the trip, the harder the middle twists.
    p = Rotate(p, t * 0.3 + strength * 2.2 / (1.0 + 2.0 * radius));

    // Mirror into sectors for the kaleidoscope.
    float sector = 6.2831853 / Sectors;
    float angle = mod(atan(p.y, p.x), sector);
    angle = abs(angle - sector * 0.5);
    p = vec2(cos(angle), sin(angle)) * radius;

    vec2 z = p * (1.1 + 0.25 * sin(t * 0.7) - 0.2 * strength);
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
    vec3 colour = Palette(hue / max(glow, 1e-3) * 0.09 + t * 0.5 + radius * 0.2) * filaments;
    colour += Palette(t * 0.2 + radius * 0.3 + 0.5) * (filaments * filaments * 0.6);
    // The gaps take a dark tint of their own, deeper as the trip grows.
    colour += Palette(t * 0.1 + 0.6) * mix(0.12, 0.05, strength);
    colour *= 0.7 + 0.5 * strength;
    return vec4(colour * cover, cover);
}
#endif
