#version 120
// The blurred bright parts added over the scene (the pass blends one to one), scaled by the
// contrast (c0.x) and lifted by the brightness (c1.x).
varying vec2 vUV;

void main()
{
    vec3 glow = texture2D(s0, vUV).rgb;
    gl_FragColor = vec4(glow * (psC[0].x + psC[1].x), 1.0);
}
