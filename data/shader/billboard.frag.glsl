#version 120
// A far object's picture lit by the light's colour (c0).
varying vec4 vColour;
varying vec2 vUV;

void main()
{
    vec4 texel = texture2D(s0, vUV);
    gl_FragColor = vec4(texel.rgb * vColour.rgb * psC[0].rgb, texel.a * vColour.a);
}
