#version 120
// Written by tools/groundshaders/make_ground_nsf.py; change the template there.
// Normal-mapped ground tile under water as well: as the deep-sea tile, with s8-s10 the
// surfaces' normal maps, s11 the snow's and s12 the group's glossiness; c5 the sun's
// specular colour, c6 its direction, c7 the camera.
// A later group's pass, added onto the first: the snow surface and the colours are the first's.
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
    vec3 bump = w.r * texture2D(s8, vSurfaceUV).rgb + w.g * texture2D(s9, vSurfaceUV).rgb +
                w.b * texture2D(s10, vSurfaceUV).rgb;
    float snow = texture2D(s4, vBlendUV).a;
    vec3 colour = ground * (1.0 - snow) + first * snow * texture2D(s5, vSurfaceUV).rgb;
    bump = bump * (1.0 - snow) + snow * texture2D(s11, vSurfaceUV).rgb;
    // The ground's tangent runs along x and its binormal along y.
    vec3 n = normalize(vNormal + vec3(bump.xy * 2.0 - 1.0, 0.0));
    vec3 toSun = -normalize(psC[6].xyz + vec3(0.0, 0.0, -1e-6));
    float sunlit = Sunlit(s6);
    float lambert = max(dot(n, toSun), 0.0);
    vec3 gloss = texture2D(s12, vec2(0.5, 0.5)).rgb;
    float power = max(dot(w, gloss) * 255.0, 1.0);
    vec3 halfway = normalize(toSun + normalize(psC[7].xyz - vWorld));
    float specular = pow(max(dot(n, halfway), 0.0), power) * (1.0 - snow);
    colour = colour * (vLight.rgb + psC[8].rgb * lambert * sunlit) + psC[5].rgb * specular * sunlit;
    colour *= mix(psC[0].rgb, psC[1].rgb, vOverlay);
    if (psB[0] && vDeepSea >= 0.0)
    {
        colour += colour * texture2D(s7, vCausticsUV).rgb * (1.0 - vDeepSea);
        colour = colour * (1.0 - vDeepSea) + first * vDeepSea * psC[2].rgb;
    }
    gl_FragColor = vec4(colour * vFog + first * (1.0 - vFog) * psC[3].rgb, 1.0);
}
