#version 120
// The difference filter along x: offsets in c0-c3, weights in c4-c7 (four taps a register).
// Both sides of an edge count, so the sum's size is kept, not its sign: the plain blur
// along x would lose every edge whose difference is negative, the right-hand ones.
varying vec2 vUV;

vec4 Taps(vec4 offsets, vec4 weights)
{
    vec4 sum = vec4(0.0);
    sum += texture2D(s0, vUV + vec2(offsets.x, 0.0)) * weights.x;
    sum += texture2D(s0, vUV + vec2(offsets.y, 0.0)) * weights.y;
    sum += texture2D(s0, vUV + vec2(offsets.z, 0.0)) * weights.z;
    sum += texture2D(s0, vUV + vec2(offsets.w, 0.0)) * weights.w;
    return sum;
}

void main()
{
    vec4 sum = Taps(psC[0], psC[4]) + Taps(psC[1], psC[5]) + Taps(psC[2], psC[6]) + Taps(psC[3], psC[7]);
    gl_FragColor = abs(sum);
}
