#version 120
// The 13-tap Gaussian along x: offsets (texture units) in c0-c3 and weights in c4-c7, four
// taps a register; the three slots past the kernel weigh 0.
varying vec2 vUV;

vec4 Taps(vec4 offsets, vec4 weights)
{
    vec4 sum = vec4(0.0);
    float o = offsets.x;
    sum += texture2D(s0, vUV + vec2(o, 0.0)) * weights.x;
    o = offsets.y;
    sum += texture2D(s0, vUV + vec2(o, 0.0)) * weights.y;
    o = offsets.z;
    sum += texture2D(s0, vUV + vec2(o, 0.0)) * weights.z;
    o = offsets.w;
    sum += texture2D(s0, vUV + vec2(o, 0.0)) * weights.w;
    return sum;
}

void main()
{
    gl_FragColor = Taps(psC[0], psC[4]) + Taps(psC[1], psC[5]) + Taps(psC[2], psC[6]) + Taps(psC[3], psC[7]);
}
