#!/usr/bin/env python3
"""Writes data/shader/ground.nsf: the ground tile shaders for one to ten groups of three
surfaces (plain, deep-sea and normal-mapped), the ground's pick shaders and its shadow-map
shader, all from one template; and beside it the six tile fragment programs (each variant's
first pass and its added passes) from one program template.

make_ground_nsf.py [output]      (default: data/shader/ground.nsf beside this tree)

A tile shader draws one pass per group: the first opaque, the others added onto it (their
programs leave out what is laid on once: snow, water and fog colours), so no pass samples
more than sixteen textures. Constants are set per implementation, for every pass. Shader-map slots are the ground viewer's: blend map
k in slot k (the sixth in slot 90, as slot 5 holds the shadow map), surface textures from 11,
snow map 10, snow surface 41, caustics 42, normal surface 43, snow normal 44, surface normals
from 45, glossiness from 75.
"""
import pathlib
import re
import sys

GROUPS = ['Single', 'Double', 'Tripple', 'Quad', 'Quint', 'Sext', 'Sept', 'Oct', 'Non', 'Dec']
SIXTH_BLEND_SLOT = 90

# Set once for every pass of an implementation.
TILE_CONSTANTS = """        VS_ConstantMap
        {
            CM_Defined WorldViewProjTranspose 0 0
            CM_Defined WorldTranspose 4 0
            CM_Global SUN_LIGHT_DIRECTION_WS 8 1
            CM_Global SUN_LIGHT_AMBIENT 9 1
            CM_Global SUN_LIGHT_DIFFUSE 10 1
            CM_Global matLightViewProj 11 4
            CM_Global CAUST_ITERATION_FACTOR 15 1
            CM_Global CAMERA_POS_WS 16 1
            CM_Global FOG_DENSITY 17 1
            CM_Global FOG_NEAR_DIST 18 1
            CM_Global FOG_FAR_DIST 19 1
            CM_Global FogTypeLinear 0 1
        }
        PS_ConstantMap
        {
            CM_Global GROUND_BLEND_COLOR_MIN 0 1
            CM_Global GROUND_BLEND_COLOR_MAX 1 1
            CM_Global WATERGROUND_COLOR 2 1
            CM_Global FOG_COLOR 3 1
            CM_Global SUN_LIGHT_SPECULAR 5 1
            CM_Global SUN_LIGHT_DIRECTION_WS 6 1
            CM_Global CAMERA_POS_WS 7 1
            CM_Global SUN_LIGHT_DIFFUSE 8 1
            CM_Global DEEPSEA_ENABLED 0 1
        }
"""

REQUIREMENTS = """        Requirements
        {
            VSVersion = v2.0
            PSVersion = v2.0
            UsesNiRenderState = true
        }
        PackingDef GroundTile
"""


def packing(deep_sea):
    lines = ['    PackingDef GroundTile', '    {', '        PD_Stream 0',
             '        PDP_Position 0 PDT_Float3 PDTESS_Default PDU_Position 0',
             '        PDP_Normal 3 PDT_Float3 PDTESS_Default PDU_Normal 0',
             '        PDP_Color 4 PDT_Float4 PDTESS_Default PDU_Color 0',
             '        PDP_TexCoord0 7 PDT_Float2 PDTESS_Default PDU_TexCoord 0']
    if deep_sea:
        lines.append('        PDP_TexCoord1 8 PDT_Float2 PDTESS_Default PDU_TexCoord 1')
    return '\n'.join(lines + ['    }']) + '\n'


def blend_slot(group):
    return SIXTH_BLEND_SLOT if group == 5 else group


def texture_attributes(groups, deep_sea, normal):
    """Short names: the text is read at every start."""
    slots = [('Snow', 10), ('SnowSurface', 41), ('Shadow', 5)]
    for g in range(groups):
        slots.append((f'B{g}', blend_slot(g)))
        slots += [(f'S{3 * g + i}', 11 + 3 * g + i) for i in range(3)]
        if normal:
            slots += [(f'N{3 * g + i}', 45 + 3 * g + i) for i in range(3)]
            slots.append((f'G{g}', 75 + g))
    if deep_sea:
        slots.append(('Caustics', 42))
    if normal:
        slots += [('NormalSurface', 43), ('SnowNormal', 44)]
    body = ''.join(f'        Attrib_Texture {name} Hidden {slot}\n' for name, slot in slots)
    return '    Attributes\n    {\n' + body + '    }\n'


def tile_pass(group, deep_sea, normal):
    # Shader maps bring their own address and filter modes.
    if group == 0:
        states = 'ZWriteEnable = true AlphaBlendEnable = false'
    else:
        # The later groups add their share onto the first pass's picture.
        states = 'ZWriteEnable = false ZFunc = LessEqual AlphaBlendEnable = true SrcBlend = One DestBlend = One'
    program = 'ground_tile_normal' if normal else ('ground_tile_deepsea' if deep_sea else 'ground_tile')
    program += '' if group == 0 else '_add'
    samplers = [f'B{group}'] + [f'S{3 * group + i}' for i in range(3)] + ['Snow', 'SnowSurface', 'Shadow']
    if deep_sea or normal:
        samplers.append('Caustics')
    if normal:
        samplers += [f'N{3 * group + i}' for i in range(3)] + ['SnowNormal', f'G{group}']
    text = f'        Pass Group{group}\n        {{\n            RenderStates {{ {states} }}\n'
    text += f'            VSProgram "ground_tile.vert.glsl"\n            PSProgram "{program}.frag.glsl"\n'
    text += ''.join(sampler_block(i, name) for i, name in enumerate(samplers))
    return text + '        }\n'


def sampler_block(index, name):
    """A pass's sampler. One that sets nothing but its texture samples the nearest texel of the
    full-size image, which shimmers on ground seen far off (most of all the surfaces' normal
    maps). The surface textures and their normal maps repeat many times across a tile and are
    read through their mip levels. The blend, glossiness, snow and shadow maps keep the nearest
    texel: each of their texels is one cell's value."""
    if not re.fullmatch(r'N\d+|SnowNormal', name):
        return f'            Sampler {index} {name} {{ TSS_Texture = <{name}> }}\n'
    states = ['TSS_Texture = <%s>' % name, 'TSAMP_MagFilter = TEXF_Linear', 'TSAMP_MinFilter = TEXF_Linear',
              'TSAMP_MipFilter = TEXF_Linear']
    body = ''.join(f'                {state}\n' for state in states)
    return f'            Sampler {index} {name}\n            {{\n{body}            }}\n'


def globals_block(names):
    body = ''.join(f'        {GLOBAL_ATTRIBUTES[name]}\n' for name in names)
    return '    Global_Attributes\n    {\n' + body + '    }\n'


GLOBAL_ATTRIBUTES = {
    'SUN_LIGHT_DIRECTION_WS': 'Attrib_Point3 SUN_LIGHT_DIRECTION_WS Hidden 0.0, 0.6, -0.8',
    'SUN_LIGHT_AMBIENT': 'Attrib_Point4 SUN_LIGHT_AMBIENT Hidden 0.3, 0.3, 0.3, 1.0',
    'SUN_LIGHT_DIFFUSE': 'Attrib_Point4 SUN_LIGHT_DIFFUSE Hidden 0.8, 0.8, 0.8, 1.0',
    'SUN_LIGHT_SPECULAR': 'Attrib_Point4 SUN_LIGHT_SPECULAR Hidden 0.0, 0.0, 0.0, 1.0',
    'WATERGROUND_COLOR': 'Attrib_Point4 WATERGROUND_COLOR Hidden 0.0, 0.5, 0.75, 1.0',
    'GROUND_BLEND_COLOR_MIN': 'Attrib_Point4 GROUND_BLEND_COLOR_MIN Hidden 0.0, 0.0, 0.0, 1.0',
    'GROUND_BLEND_COLOR_MAX': 'Attrib_Point4 GROUND_BLEND_COLOR_MAX Hidden 1.0, 1.0, 1.0, 1.0',
    'FOG_COLOR': 'Attrib_Point4 FOG_COLOR Hidden 0.0, 0.0, 0.0, 0.0',
    'FogTypeLinear': 'Attrib_Bool FogTypeLinear Hidden false',
    'FOG_NEAR_DIST': 'Attrib_Float FOG_NEAR_DIST Hidden 0.0',
    'FOG_FAR_DIST': 'Attrib_Float FOG_FAR_DIST Hidden 10000.0',
    'FOG_DENSITY': 'Attrib_Float FOG_DENSITY Hidden 0.0',
    'CAUST_ITERATION_FACTOR': 'Attrib_Float CAUST_ITERATION_FACTOR Hidden 4.0',
    'CAMERA_POS_WS': 'Attrib_Point3 CAMERA_POS_WS Hidden 0.0, 0.0, 0.0',
    'DEEPSEA_ENABLED': 'Attrib_Bool DEEPSEA_ENABLED Hidden false',
    'matLightViewProj': 'Attrib_Transform matLightViewProj Hidden 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, '
                        '1.0, 0.0, 0.0, 0.0, 0.0, 1.0',
    'PickColor': 'Attrib_Point4 PickColor Hidden 0.0, 0.0, 0.0, 1.0',
    # The device's own fill value (3 solid, 2 wireframe), set by the ground viewer.
    'GROUND_FILL_MODE': 'Attrib_UInt GROUND_FILL_MODE Hidden 3',
}
TILE_GLOBALS = [name for name in GLOBAL_ATTRIBUTES if name != 'PickColor']


def fixed_function(texture):
    """Devices without programs: the first surface under the device's lights, or the
    vertex colour."""
    stage = (f'            Stage 0 Surface {{ TSS_Texture = <{texture}> TSS_ColorOp = TOP_Modulate '
             'TSS_ColorArg1 = TA_Texture TSS_ColorArg2 = TA_Diffuse TSS_AlphaOp = TOP_SelectArg1 '
             'TSS_AlphaArg1 = TA_Diffuse TSS_TexCoordIndex = 0 }\n') if texture else \
        ('            Stage 0 { TSS_ColorOp = TOP_SelectArg1 TSS_ColorArg1 = TA_Diffuse '
         'TSS_AlphaOp = TOP_SelectArg1 TSS_AlphaArg1 = TA_Diffuse }\n')
    return ('    Implementation FixedFunction\n    {\n        Requirements { UsesNiRenderState = true }\n'
            '        Pass Main\n        {\n'
            '            RenderStates { Lighting = true ZEnable = ZB_TRUE ZWriteEnable = true CullMode = None }\n'
            + stage + '            Stage 1 { TSS_ColorOp = TOP_Disable TSS_AlphaOp = TOP_Disable }\n'
            '        }\n    }\n')


def tile_shader(groups, variant):
    deep_sea = variant in ('DeepSea', 'DeepSeaNormal')
    normal = variant == 'DeepSeaNormal'
    name = f'GroundTile{GROUPS[groups - 1]}Set{variant}'
    what = {'': 'lit', 'DeepSea': 'lit, tinted and lit by caustics under water',
            'DeepSeaNormal': 'normal-mapped, tinted and lit by caustics under water'}[variant]
    text = f'NSFShader {name}\n{{\n    "A ground tile of {groups} surface group(s), {what}."\n\n'
    text += globals_block(TILE_GLOBALS) + texture_attributes(groups, deep_sea or normal, normal)
    text += packing(deep_sea or normal)
    text += '    Implementation GLSL\n    {\n' + REQUIREMENTS
    text += ('        RenderStates { ZEnable = ZB_TRUE CullMode = None FillMode = <GROUND_FILL_MODE> }\n'
             + TILE_CONSTANTS)
    text += ''.join(tile_pass(g, deep_sea, normal) for g in range(groups))
    return text + '    }\n' + fixed_function('S0') + '}\n\n'


def single_pass_shader(name, what, fragment, globals_used, constants):
    text = f'NSFShader {name}\n{{\n    "{what}"\n\n'
    if globals_used:
        text += globals_block(globals_used)
    text += packing(False) + '    Implementation GLSL\n    {\n' + REQUIREMENTS
    text += ('        Pass Main\n        {\n'
             '            RenderStates { ZEnable = ZB_TRUE ZWriteEnable = true CullMode = None AlphaBlendEnable = false }\n'
             '            VS_ConstantMap { CM_Defined WorldViewProjTranspose 0 0 }\n')
    if constants:
        text += f'            PS_ConstantMap {{ {constants} }}\n'
    text += f'            VSProgram "ground_flat.vert.glsl"\n            PSProgram "{fragment}"\n        }}\n    }}\n'
    return text + fixed_function(None) + '}\n\n'


# The six tile fragment programs: plain, deep-sea and normal-mapped, each for the first group's
# pass and for the later groups' added passes. Lines marked by a variant's letter are that
# variant's only: D deep-sea and normal-mapped, N normal-mapped, P the others.
PROGRAM_HEADS = {
    'ground_tile': """// Ground tile, one group of three surfaces: s0 the blend map, s1-s3 the surfaces, s4 the snow
// map, s5 the snow surface, s6 the shadow map. c0 and c1 the overlay tint for overlay values
// 0 and 1, c3 the fog colour, c8 the sun's diffuse colour.""",
    'ground_tile_deepsea': """// Ground tile under water as well: as the plain tile, with s7 the caustics and c2 the colour
// the ground takes on with the water's depth (the deep-sea value, -1 where dry), b0 whether
// the water's effects are on (a tile may keep this program for a while after they are
// switched off).""",
    'ground_tile_normal': """// Normal-mapped ground tile under water as well: as the deep-sea tile, with s8-s10 the
// surfaces' normal maps, s11 the snow's and s12 the group's glossiness; c5 the sun's
// specular colour, c6 its direction, c7 the camera.""",
}
PASS_NOTES = {
    ('ground_tile', True): """ The first group's pass, which
// lays the snow surface and the fog colour on; the later groups' programs add their share.""",
    ('ground_tile', False): """ A later group's pass, added onto the
// first: the snow surface and the fog colour are left to the first.""",
    ('ground_tile_deepsea', True): """
// The first group's pass, which lays the snow surface, the water and the fog colours on.""",
    ('ground_tile_deepsea', False): """
// A later group's pass, added onto the first: the snow surface and the colours are the first's.""",
}
PASS_NOTES[('ground_tile_normal', True)] = PASS_NOTES[('ground_tile_deepsea', True)]
PASS_NOTES[('ground_tile_normal', False)] = PASS_NOTES[('ground_tile_deepsea', False)]

FRAGMENT_TEMPLATE = """\
varying vec2 vBlendUV;
varying vec2 vSurfaceUV;
varying vec2 vCausticsUV;
varying vec4 vShadow;
varying vec3 vWorld;
varying vec3 vNormal;
varying vec4 vLight;
varying float vOverlay;
varying float vDeepSea;
varying float vFog;

// 1 lit .. 0 in shadow, from the two-channel map's depth and squared depth. Beyond the map
// (and everywhere while no light transform is set) the ground is lit.
float Sunlit(sampler2D map)
{
    vec3 clip = vShadow.xyz / vShadow.w;
    if (abs(clip.x) > 1.0 || abs(clip.y) > 1.0 || clip.z > 1.0)
        return 1.0;
    vec2 moments = texture2D(map, vec2(0.5 * clip.x + 0.5, 0.5 - 0.5 * clip.y)).rg;
    float depth = clip.z - 0.002;
    if (depth <= moments.x)
        return 1.0;
    float variance = max(moments.y - moments.x * moments.x, 0.00002);
    float d = depth - moments.x;
    return variance / (variance + d * d);
}

void main()
{
    const float first = FIRST;
    vec3 w = texture2D(s0, vBlendUV).rgb;
    vec3 ground = w.r * texture2D(s1, vSurfaceUV).rgb + w.g * texture2D(s2, vSurfaceUV).rgb +
                  w.b * texture2D(s3, vSurfaceUV).rgb;
N    vec3 bump = w.r * texture2D(s8, vSurfaceUV).rgb + w.g * texture2D(s9, vSurfaceUV).rgb +
N                w.b * texture2D(s10, vSurfaceUV).rgb;
    float snow = texture2D(s4, vBlendUV).a;
    vec3 colour = ground * (1.0 - snow) + first * snow * texture2D(s5, vSurfaceUV).rgb;
P    colour *= vLight.rgb + psC[8].rgb * vLight.a * Sunlit(s6);
N    bump = bump * (1.0 - snow) + snow * texture2D(s11, vSurfaceUV).rgb;
N    // The ground's tangent runs along x and its binormal along y.
N    vec3 n = normalize(vNormal + vec3(bump.xy * 2.0 - 1.0, 0.0));
N    vec3 toSun = -normalize(psC[6].xyz + vec3(0.0, 0.0, -1e-6));
N    float sunlit = Sunlit(s6);
N    float lambert = max(dot(n, toSun), 0.0);
N    vec3 gloss = texture2D(s12, vec2(0.5, 0.5)).rgb;
N    float power = max(dot(w, gloss) * 255.0, 1.0);
N    vec3 halfway = normalize(toSun + normalize(psC[7].xyz - vWorld));
N    float specular = pow(max(dot(n, halfway), 0.0), power) * (1.0 - snow);
N    colour = colour * (vLight.rgb + psC[8].rgb * lambert * sunlit) + psC[5].rgb * specular * sunlit;
    colour *= mix(psC[0].rgb, psC[1].rgb, vOverlay);
D    if (psB[0] && vDeepSea >= 0.0)
D    {
D        colour += colour * texture2D(s7, vCausticsUV).rgb * (1.0 - vDeepSea);
D        colour = colour * (1.0 - vDeepSea) + first * vDeepSea * psC[2].rgb;
D    }
    gl_FragColor = vec4(colour * vFog + first * (1.0 - vFog) * psC[3].rgb, 1.0);
}
"""


def tile_program(program, first):
    """The text of one tile fragment program."""
    marks = {'ground_tile': 'P', 'ground_tile_deepsea': 'PD', 'ground_tile_normal': 'ND'}[program]
    lines = []
    for line in FRAGMENT_TEMPLATE.replace('FIRST', '1.0' if first else '0.0').splitlines():
        mark = line[0] if line[:1] in ('P', 'N', 'D') else ''
        if mark and mark not in marks:
            continue
        lines.append(line[len(mark):])
    head = ('#version 120\n// Written by tools/groundshaders/make_ground_nsf.py; change the template there.\n'
            + PROGRAM_HEADS[program] + PASS_NOTES[(program, first)] + '\n')
    return head + '\n'.join(lines) + '\n'


def write_tile_programs(folder):
    for program in PROGRAM_HEADS:
        for first in (True, False):
            name = program + ('' if first else '_add') + '.frag.glsl'
            (folder / name).write_text(tile_program(program, first))


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parents[2] / 'data' / 'shader' / 'ground.nsf'
    text = ('// The ground: tile shaders by number of three-surface groups, pick and shadow-map shaders.\n'
            '// Written by tools/groundshaders/make_ground_nsf.py; change the template there.\n'
            '// Program files are quoted: a name with two dots is no path token.\n\n')
    for variant in ('', 'DeepSea', 'DeepSeaNormal'):
        for groups in range(1, len(GROUPS) + 1):
            text += tile_shader(groups, variant)
    pick = 'CM_Global PickColor 0 1'
    text += single_pass_shader('PickGroundTile', 'The ground in the pick colour.', 'ground_pick.frag.glsl',
                               ['PickColor'], pick)
    text += single_pass_shader('PickGroundTileDeepSea', 'The ground in the pick colour, also under water.',
                               'ground_pick.frag.glsl', ['PickColor'], pick)
    text += single_pass_shader('ShadowMapGeneration_GroundTile',
                               'The ground into the shadow map: depth from the light and its square.',
                               'ground_shadowmap.frag.glsl', [], '')
    out.write_text(text.rstrip('\n') + '\n')
    write_tile_programs(out.parent)
    return 0


if __name__ == '__main__':
    sys.exit(main())
