#version 120
// The ground ring: c0 the light, c1.x the blend towards ice; the vertex alpha fades the rim.
varying vec4 vColour;
varying vec2 vUV0;

void main()
{
    vec3 ground = mix(texture2D(s0, vUV0).rgb, texture2D(s1, vUV0).rgb, psC[1].x);
    gl_FragColor = vec4(ground * psC[0].rgb, vColour.a);
}
