#version 120
// Written by tools/groundshaders/make_ground_nsf.py; change the template there.
// Ground tile under water as well: as the plain tile, with s7 the caustics and c2 the colour
// the ground takes on with the water's depth (the deep-sea value, -1 where dry), b0 whether
// the water's effects are on (a tile may keep this program for a while after they are
// switched off).
// The first group's pass, which lays the snow surface, the water and the fog colours on.
varying vec2 vBlendUV;
varying vec2 vSurfaceUV;
varying vec2 vCausticsUV;
varying vec4 vShadow;
varying vec3 vWorld;
varying vec3 vNormal;
varying vec4 vLight;
varying float vOverlay;
varying float vDeepSea;
varying float vFog;

// 1 lit .. 0 in shadow, from the two-channel map's depth and squared depth. Beyond the map
// (and everywhere while no light transform is set) the ground is lit.
float Sunlit(sampler2D map)
{
    vec3 clip = vShadow.xyz / vShadow.w;
    if (abs(clip.x) > 1.0 || abs(clip.y) > 1.0 || clip.z > 1.0)
        return 1.0;
    vec2 moments = texture2D(map, vec2(0.5 * clip.x + 0.5, 0.5 - 0.5 * clip.y)).rg;
    float depth = clip.z - 0.002;
    if (depth <= moments.x)
        return 1.0;
    float variance = max(moments.y - moments.x * moments.x, 0.00002);
    float d = depth - moments.x;
    return variance / (variance + d * d);
}

void main()
{
    const float first = 1.0;
    vec3 w = texture2D(s0, vBlendUV).rgb;
    vec3 ground = w.r * texture2D(s1, vSurfaceUV).rgb + w.g * texture2D(s2, vSurfaceUV).rgb +
                  w.b * texture2D(s3, vSurfaceUV).rgb;
    float snow = texture2D(s4, vBlendUV).a;
    vec3 colour = ground * (1.0 - snow) + first * snow * texture2D(s5, vSurfaceUV).rgb;
    colour *= vLight.rgb + psC[8].rgb * vLight.a * Sunlit(s6);
    colour *= mix(psC[0].rgb, psC[1].rgb, vOverlay);
    if (psB[0] && vDeepSea >= 0.0)
    {
        colour += colour * texture2D(s7, vCausticsUV).rgb * (1.0 - vDeepSea);
        colour = colour * (1.0 - vDeepSea) + first * vDeepSea * psC[2].rgb;
    }
    gl_FragColor = vec4(colour * vFog + first * (1.0 - vFog) * psC[3].rgb, 1.0);
}
