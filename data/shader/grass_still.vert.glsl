#version 120
// Blended grass, swayed on the processor: c0-c3 world-view-projection (transposed, as rows),
// c4 the sun's ambient and c5 its diffuse colour. The vertex colour's alpha is the fade.
attribute vec4 aPOSITION0;
attribute vec4 aCOLOR0;
attribute vec2 aTEXCOORD0;
varying vec4 vColour;
varying vec2 vUV;

void main()
{
    vec4 p = vec4(aPOSITION0.xyz, 1.0);
    gl_Position = d3dClip(vec4(dot(vsC[0], p), dot(vsC[1], p), dot(vsC[2], p), dot(vsC[3], p)));
    vColour = vec4(clamp(vsC[4].rgb + vsC[5].rgb, 0.0, 1.0), 1.0) * aCOLOR0;
    vUV = aTEXCOORD0;
}
