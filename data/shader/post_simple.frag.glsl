#version 120
// The texture as it is: copies between targets and onto the back buffer.
varying vec2 vUV;

void main()
{
    gl_FragColor = texture2D(s0, vUV);
}
