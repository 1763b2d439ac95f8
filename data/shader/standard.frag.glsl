#version 120
// Standard: the base map times the lighting of the vertex program; the material's alpha
// carries the object's opacity. The dirt layer (sampler 1) holds what grown grime takes of
// each channel; the object colour's alpha says how far it has grown. Without a layer the
// sampler reads black, which takes nothing.
varying vec2 vUV;
varying vec4 vLight;
varying vec4 vMaterial;

void main()
{
    vec3 grime = vec3(1.0) - vLight.a * texture2D(s1, vUV).rgb;
    gl_FragColor = texture2D(s0, vUV) * vLight * vec4(grime, vMaterial.a);
}
