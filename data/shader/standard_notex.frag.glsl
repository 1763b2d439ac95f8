#version 120
// Standard without base map: the material's colour times the lighting of the vertex program.
// Geometry without base map may lack texture coordinates: the dirt layer (sampler 1) is read
// at its centre, what grown grime takes of each channel, by how far the object colour's alpha
// says it has grown. Without a layer the sampler reads black, which takes nothing.
varying vec4 vLight;
varying vec4 vMaterial;

void main()
{
    vec3 grime = vec3(1.0) - vLight.a * texture2D(s1, vec2(0.5, 0.5)).rgb;
    gl_FragColor = vMaterial * vLight * vec4(grime, 1.0);
}
