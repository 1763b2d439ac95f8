#version 120
// Grass: the tuft's picture under the sun's ambient (c0) and diffuse (c1) light and the
// vertex colour, whose alpha is the fade.
varying vec4 vColour;
varying vec2 vUV;

void main()
{
    vec4 texel = texture2D(s0, vUV);
    vec3 light = clamp(psC[0].rgb + psC[1].rgb, 0.0, 1.0);
    gl_FragColor = vec4(texel.rgb * vColour.rgb * light, texel.a * vColour.a);
}
