#version 120
// The ground in the pick colour (c0).
varying vec4 vClip;

void main()
{
    gl_FragColor = psC[0];
}
