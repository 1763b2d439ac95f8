#version 120
// Highlight: the selection colour over the whole object.
varying vec4 vColor;

void main()
{
    gl_FragColor = vColor;
}
