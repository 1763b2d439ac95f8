#version 120
// The sky colour (c0) times the dome's texture.
varying vec2 vUV0;

void main()
{
    gl_FragColor = vec4(psC[0].rgb * texture2D(s0, vUV0).rgb, 1.0);
}
