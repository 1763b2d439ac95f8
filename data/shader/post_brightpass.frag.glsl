#version 120
// The bright parts of the scene: the colour scaled by the luminance (c0.x, tenths), less the
// threshold (c1.x), compressed by the offset (c2.x) so that nothing passes 1.
varying vec2 vUV;

void main()
{
    vec3 c = texture2D(s0, vUV).rgb * (psC[0].x * 0.1);
    vec3 v = max(c - vec3(psC[1].x), vec3(0.0));
    gl_FragColor = vec4(v / (vec3(psC[2].x) + v), 1.0);
}
