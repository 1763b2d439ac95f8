#version 120
// Water without the scrolling layers: the reflection (s0) shifted by the turning bump
// matrix over the noise (s1). c0 colour, c5 alpha, c10-c11 r0 and r1.
varying vec3 vReflection;
varying vec3 vWorld;
varying vec3 vToEye;
varying vec2 vNormal0;
varying vec2 vNormal1;
varying vec2 vBump;

void main()
{
    vec2 noise = texture2D(s1, vBump).xy * 2.0 - 1.0;
    vec2 uv = vReflection.xy / max(vReflection.z, 0.0001) + noise * 0.01;
    vec3 reflection = texture2D(s0, clamp(uv, 0.001, 0.999)).rgb;
    float weight = clamp(psC[10].x + psC[11].x * 0.5, 0.0, 1.0);
    gl_FragColor = vec4(mix(psC[0].rgb, reflection, weight), psC[5].x);
}
