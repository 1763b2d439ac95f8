#version 120
// The panorama's texture lit by c0; its alpha cuts the skyline.
varying vec2 vUV0;

void main()
{
    vec4 texel = texture2D(s0, vUV0);
    gl_FragColor = vec4(texel.rgb * psC[0].rgb, texel.a);
}
