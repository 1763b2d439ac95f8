#version 120
// Grass: the tuft's picture under the sun's light and the vertex fade.
varying vec4 vColour;
varying vec2 vUV;

void main()
{
    vec4 texel = texture2D(s0, vUV);
    gl_FragColor = vec4(texel.rgb * vColour.rgb, texel.a * vColour.a);
}
