#version 120
// Shadow map generation of the sky pieces: depth and its square.
varying float vDepth;

void main()
{
    gl_FragColor = vec4(vDepth, vDepth * vDepth, 0.0, 1.0);
}
