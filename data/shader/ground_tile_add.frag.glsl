#version 120
// Written by tools/groundshaders/make_ground_nsf.py; change the template there.
// Ground tile, one group of three surfaces: s0 the blend map, s1-s3 the surfaces, s4 the snow
// map, s5 the snow surface, s6 the shadow map. c0 and c1 the overlay tint for overlay values
// 0 and 1, c3 the fog colour, c8 the sun's diffuse colour. A later group's pass, added onto the
// first: the snow surface and the fog colour are left to the first.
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
    const float first = 0.0;
    vec3 w = texture2D(s0, vBlendUV).rgb;
    vec3 ground = w.r * texture2D(s1, vSurfaceUV).rgb + w.g * texture2D(s2, vSurfaceUV).rgb +
                  w.b * texture2D(s3, vSurfaceUV).rgb;
    float snow = texture2D(s4, vBlendUV).a;
    vec3 colour = ground * (1.0 - snow) + first * snow * texture2D(s5, vSurfaceUV).rgb;
    colour *= vLight.rgb + psC[8].rgb * vLight.a * Sunlit(s6);
    colour *= mix(psC[0].rgb, psC[1].rgb, vOverlay);
    gl_FragColor = vec4(colour * vFog + first * (1.0 - vFog) * psC[3].rgb, 1.0);
}
