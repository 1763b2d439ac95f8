#version 120
// Shadow map generation: depth and its square, so that filtering keeps both moments.
varying float vDepth;

void main()
{
    gl_FragColor = vec4(vDepth, vDepth * vDepth, 0.0, 1.0);
}
