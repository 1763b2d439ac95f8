#version 120
// A sprite in the pick colour (c0) where its picture is not transparent.
varying vec4 vColour;
varying vec2 vUV;

void main()
{
    if (texture2D(s0, vUV).a <= 0.0)
        discard;
    gl_FragColor = psC[0];
}
