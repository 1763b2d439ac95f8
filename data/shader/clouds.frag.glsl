#version 120
// Two cloud layers (their own scrolls) under the mask on the second coordinates; c0 the light.
varying vec2 vUV0;
varying vec2 vUV1;
varying vec2 vUV2;

void main()
{
    vec4 first = texture2D(s0, vUV0);
    vec4 second = texture2D(s1, vUV1);
    float cover = 0.5 * (first.a + second.a) * texture2D(s2, vUV2).a;
    gl_FragColor = vec4(0.5 * (first.rgb + second.rgb) * psC[0].rgb, cover);
}
