#version 120
// Grass into the shadow map: depth and its square where the tuft's picture shows.
varying float vDepth;
varying vec2 vUV;

void main()
{
    if (texture2D(s0, vUV).a < 0.5)
        discard;
    gl_FragColor = vec4(vDepth, vDepth * vDepth, 0.0, 1.0);
}
