#version 120
// Standard: the base map times the lighting of the vertex program; the material's alpha
// carries the object's opacity. The dirt layer (sampler 1) holds what grown grime takes of
// each channel; the object colour's alpha says how far it has grown. The logo layer (sampler 2)
// holds what the logo takes of each channel where it lies, in full. Without a layer a sampler
// reads black, which takes nothing.
varying vec2 vUV;
varying vec4 vLight;
varying vec4 vMaterial;

void main()
{
    vec3 grime = vec3(1.0) - vLight.a * texture2D(s1, vUV).rgb;
    vec3 logo = vec3(1.0) - texture2D(s2, vUV).rgb;
    gl_FragColor = texture2D(s0, vUV) * vLight * vec4(grime * logo, vMaterial.a);
}
