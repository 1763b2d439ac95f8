#version 120
// Water with the mirror's reflection: s0 the reflection, s1 the noise, s2 and s3 the normal
// layers. c0 colour, c1 light direction, c2 specular, c3-c5 power, gloss, alpha, c6-c7 the
// layers' mix, c8 reflection shift, c9 normal strength, c10-c11 the Fresnel terms r0 and r1.
varying vec3 vReflection;
varying vec3 vWorld;
varying vec3 vToEye;
varying vec2 vNormal0;
varying vec2 vNormal1;
varying vec2 vBump;

vec3 WaterNormal()
{
    vec3 n0 = texture2D(s2, vNormal0).xyz * 2.0 - 1.0;
    vec3 n1 = texture2D(s3, vNormal1).xyz * 2.0 - 1.0;
    vec3 n = n0 * psC[6].x + n1 * psC[7].x;
    n.xy *= psC[9].x;
    return normalize(vec3(n.xy, max(abs(n.z), 0.001)));
}

void main()
{
    vec3 normal = WaterNormal();
    vec3 toEye = normalize(vToEye);
    vec2 uv = vReflection.xy / max(vReflection.z, 0.0001) + normal.xy * psC[8].x;
    vec3 reflection = texture2D(s0, clamp(uv, 0.001, 0.999)).rgb;
    // More reflection at grazing views; at least half of it straight down.
    float facing = clamp(dot(normal, toEye), 0.0, 1.0);
    float fresnel = clamp(psC[10].x + psC[11].x * pow(1.0 - facing, 2.0), 0.5, 1.0);
    vec3 halfway = normalize(-psC[1].xyz + toEye);
    vec3 specular = psC[2].rgb * pow(clamp(dot(normal, halfway), 0.0, 1.0), max(psC[3].x, 1.0)) * psC[4].x;
    vec3 colour = mix(psC[0].rgb, reflection, fresnel) + specular;
    gl_FragColor = vec4(colour, mix(psC[5].x, 1.0, fresnel));
}
