%code requires {
// Grammar of shader text files. Pure: all state lives in the parse context.
#include <cstdint>
class NSFParseContext;
}

%code {
#include "engine/shaders/NSFParseContext.h"

int nsflex(NSFSTYPE* value, NSFParseContext& ctx);
static void nsferror(NSFParseContext& ctx, const char* message) { ctx.SyntaxError(message); }
}

%define api.prefix {nsf}
%define api.pure full
%define parse.error verbose
%parse-param {NSFParseContext& ctx}
%lex-param {NSFParseContext& ctx}
%expect 0

%union {
    const char* str;
    std::int32_t i;
    float f;
    std::uint32_t u;
    bool b;
}

%token END 0 "$end"
%token <i> N_INT
%token <f> N_FLOAT
%token <u> N_HEX N_VERSION
%token <b> N_BOOL
%token <str> N_QUOTE N_STRING PATH
%token L_ACCOLADE R_ACCOLADE L_PARENTHESE R_PARENTHESE L_BRACKET R_BRACKET
%token L_ANGLEBRACKET R_ANGLEBRACKET OR ASSIGN COMMA UNDERSCORE ASTERIK FORWARDSLASH PLUS MINUS
%token NSFSHADER ARTIST HIDDEN SAVE
%token ATTRIBUTES GLOBALATTRIBUTES ATTRIB ATTRIB_BOOL ATTRIB_STRING ATTRIB_UINT ATTRIB_FLOAT
%token ATTRIB_POINT2 ATTRIB_POINT3 ATTRIB_POINT4 ATTRIB_MATRIX3 ATTRIB_TRANSFORM ATTRIB_COLOR ATTRIB_TEXTURE
%token PACKINGDEF PD_STREAM PD_FIXEDFUNCTION
%token PDP_POSITION PDP_BLENDWEIGHTS PDP_BLENDINDICES PDP_NORMAL PDP_POINTSIZE PDP_COLOR PDP_COLOR2
%token PDP_TEXCOORD0 PDP_TEXCOORD1 PDP_TEXCOORD2 PDP_TEXCOORD3 PDP_TEXCOORD4 PDP_TEXCOORD5 PDP_TEXCOORD6
%token PDP_TEXCOORD7 PDP_POSITION2 PDP_NORMAL2 PDP_TANGENT PDP_BINORMAL PDP_EXTRADATA
%token PDT_FLOAT1 PDT_FLOAT2 PDT_FLOAT3 PDT_FLOAT4 PDT_UBYTECOLOR PDT_SHORT1 PDT_SHORT2 PDT_SHORT3 PDT_SHORT4
%token PDT_UBYTE4 PDT_NORMSHORT1 PDT_NORMSHORT2 PDT_NORMSHORT3 PDT_NORMSHORT4 PDT_NORMPACKED3
%token PDT_PBYTE1 PDT_PBYTE2 PDT_PBYTE3 PDT_PBYTE4 PDT_FLOAT2H PDT_NORMUBYTE4 PDT_NORMUSHORT2
%token PDT_NORMUSHORT4 PDT_UDEC3 PDT_NORMDEC3 PDT_FLOAT16_2 PDT_FLOAT16_4
%token PDTESS_DEFAULT PDTESS_PARTIALU PDTESS_PARTIALV PDTESS_CROSSUV PDTESS_UV PDTESS_LOOKUP
%token PDTESS_LOOKUPPRESAMPLED
%token PDU_POSITION PDU_BLENDWEIGHT PDU_BLENDINDICES PDU_NORMAL PDU_PSIZE PDU_TEXCOORD PDU_TANGENT
%token PDU_BINORMAL PDU_TESSFACTOR PDU_POSITIONT PDU_COLOR PDU_FOG PDU_DEPTH PDU_SAMPLE
%token RENDERSTATES CMDEFINED CMATTRIBUTE CMCONSTANT CMGLOBAL CMOPERATOR VSCONSTANTMAP PSCONSTANTMAP
%token BONEMATRIX3 BONEMATRIX4 SKINBONEMATRIX3 SKINBONEMATRIX4 INVERSE TRANSPOSE
%token VSPROGRAM PSPROGRAM PROGRAM ENTRYPOINT SHADERTARGET SOFTWAREVP
%token REQUIREMENTS VSVERSION PSVERSION USERVERSION PLATFORM BONESPERPARTITION BINORMALTANGENTMETHOD
%token NBTMETHOD_NONE NBTMETHOD_NI NBTMETHOD_MAX NBTMETHOD_ATI
%token IMPLEMENTATION CLASSNAME PASS USERDEFINEDDATA
%token STAGE TSS_TEXTURE TSS_COLOROP TSS_COLORARG0 TSS_COLORARG1 TSS_COLORARG2 TSS_ALPHAOP TSS_ALPHAARG0
%token TSS_ALPHAARG1 TSS_ALPHAARG2 TSS_RESULTARG TSS_CONSTANT TSS_BUMPENVMAT00 TSS_BUMPENVMAT01
%token TSS_BUMPENVMAT10 TSS_BUMPENVMAT11 TSS_BUMPENVLSCALE TSS_BUMPENVLOFFSET TSS_TEXCOORDINDEX
%token TSS_TEXTURETRANSFORMFLAGS TSS_TEXTRANSMATRIX
%token TTFF_DISABLE TTFF_COUNT1 TTFF_COUNT2 TTFF_COUNT3 TTFF_COUNT4 TTFF_PROJECTED PROJECTED USEMAPINDEX
%token TTSRC_GLOBAL TTSRC_CONSTANT TT_WORLD_PARALLEL TT_WORLD_PERSPECTIVE TT_WORLD_SPHERE_MAP
%token TT_CAMERA_SPHERE_MAP TT_SPECULAR_CUBE_MAP TT_DIFFUSE_CUBE_MAP
%token TCI_PASSTHRU TCI_CAMERASPACENORMAL TCI_CAMERASPACEPOSITION TCI_CAMERASPACEREFLECT TCI_SPHEREMAP
%token TOP_DISABLE TOP_SELECTARG1 TOP_SELECTARG2 TOP_MODULATE TOP_MODULATE2X TOP_MODULATE4X TOP_ADD
%token TOP_ADDSIGNED TOP_ADDSIGNED2X TOP_SUBTRACT TOP_ADDSMOOTH TOP_BLENDDIFFUSEALPHA TOP_BLENDTEXTUREALPHA
%token TOP_BLENDFACTORALPHA TOP_BLENDTEXTUREALPHAPM TOP_BLENDCURRENTALPHA TOP_PREMODULATE
%token TOP_MODULATEALPHA_ADDCOLOR TOP_MODULATECOLOR_ADDALPHA TOP_MODULATEINVALPHA_ADDCOLOR
%token TOP_MODULATEINVCOLOR_ADDALPHA TOP_BUMPENVMAP TOP_BUMPENVMAPLUMINANCE TOP_DOTPRODUCT3
%token TOP_MULTIPLYADD TOP_LERP
%token TA_CURRENT TA_DIFFUSE TA_SELECTMASK TA_SPECULAR TA_TEMP TA_TEXTURE TA_TFACTOR TA_ALPHAREPLICATE
%token TA_COMPLEMENT
%token NTM_BASE NTM_DARK NTM_DETAIL NTM_GLOSS NTM_GLOW NTM_BUMP NTM_DECAL
%token SAMPLER TSAMP_ADDRESSU TSAMP_ADDRESSV TSAMP_ADDRESSW TSAMP_BORDERCOLOR TSAMP_MAGFILTER
%token TSAMP_MINFILTER TSAMP_MIPFILTER TSAMP_MIPMAPLODBIAS TSAMP_MAXMIPLEVEL TSAMP_MAXANISOTROPY
%token TSAMP_SRGBTEXTURE TSAMP_ELEMENTINDEX TSAMP_DMAPOFFSET TSAMP_ALPHAKILL TSAMP_COLORKEYOP
%token TSAMP_COLORSIGN TSAMP_COLORKEYCOLOR
%token TADDR_WRAP TADDR_MIRROR TADDR_CLAMP TADDR_BORDER TADDR_MIRRORONCE TADDR_CLAMPTOEDGE
%token TEXF_NONE TEXF_POINT TEXF_LINEAR TEXF_ANISOTROPIC TEXF_PYRAMIDALQUAD TEXF_GAUSSIANQUAD
%token TEXF_QUINCUNX TEXF_FLATCUBIC TEXF_GAUSSIANCUBIC DTEXF_MAX
%token TAK_DISABLE TAK_ENABLE TCKOP_DISABLE TCKOP_ALPHA TCKOP_RGBA TCKOP_KILL

%type <str> optional_description optional_multi_string optional_string optional_filename
%type <str> string_or_quote attribute_name program_file
%type <b> artist_conditional optional_save
%type <u> requirement_platform_list binormaltanget_method packing_definition_parameter
%type <u> packing_definition_type packing_definition_tesselator packing_definition_usage
%type <u> operator_type bone_keyword optional_inverse optional_transpose
%type <u> stage_texture_operation stage_texture_argument argument_base argument_modifier
%type <u> texcoord_flags texture_transform_flags transform_option address_mode filter_mode
%type <u> color_stage_entry alpha_stage_entry argument_stage_entry bump_stage_entry
%type <u> address_entry color_sampler_entry filter_entry number_sampler_entry
%type <i> float_count

%%

shader_file
    : shader
    | shader_file shader
    ;

shader
    : NSFSHADER N_STRING L_ACCOLADE { ctx.BeginShader($2); }
      optional_description { ctx.SetShaderDescription($5); }
      nsfshader_components_optional R_ACCOLADE { ctx.EndShader(); }
    ;

nsfshader_components_optional
    : %empty
    | nsfshader_component_list
    ;

nsfshader_component_list
    : nsfshader_component
    | nsfshader_component_list nsfshader_component
    ;

nsfshader_component
    : attribute_list_with_brackets
    | global_attribute_list_with_brackets
    | packing_definition_definition
    | implementation
    | userdefineddata_block
    ;

optional_description
    : %empty { $$ = ""; }
    | optional_multi_string
    ;

optional_multi_string
    : N_QUOTE
    | optional_multi_string N_QUOTE { $$ = ctx.JoinText($1, $2); }
    ;

optional_string
    : %empty { $$ = ""; }
    | N_STRING
    ;

optional_filename
    : %empty { $$ = ""; }
    | N_QUOTE
    | PATH
    ;

string_or_quote
    : N_STRING
    | N_QUOTE
    ;

attribute_name
    : L_ANGLEBRACKET N_STRING R_ANGLEBRACKET { $$ = $2; }
    ;

/* Attribute tables */

attribute_list_with_brackets
    : ATTRIBUTES L_ACCOLADE { ctx.BeginAttributeTable(false); }
      attribute_value_list R_ACCOLADE { ctx.EndAttributeTable(); }
    ;

global_attribute_list_with_brackets
    : GLOBALATTRIBUTES L_ACCOLADE { ctx.BeginAttributeTable(true); }
      attribute_value_list R_ACCOLADE { ctx.EndAttributeTable(); }
    ;

attribute_value_list
    : attribute_value
    | attribute_value_list attribute_value
    ;

attribute_value
    : attribute_bool
    | attribute_uint
    | attribute_float
    | attribute_point2
    | attribute_point3
    | attribute_point4
    | attribute_matrix3
    | attribute_transform
    | attribute_color
    | attribute_texture
    ;

artist_conditional
    : ARTIST { $$ = true; }
    | HIDDEN { $$ = false; }
    ;

attribute_bool
    : ATTRIB_BOOL N_STRING artist_conditional N_BOOL { ctx.AddBoolAttribute($2, $3, $4); }
    ;

attribute_uint
    : ATTRIB_UINT N_STRING artist_conditional N_INT range_float_optional
        { ctx.AddUintAttribute($2, $3, $4); }
    ;

attribute_float
    : ATTRIB_FLOAT N_STRING artist_conditional N_FLOAT range_float_optional
        { ctx.AddFloatAttribute($2, $3, $4); }
    ;

attribute_point2
    : ATTRIB_POINT2 N_STRING artist_conditional float_values_2 range_point2_optional
        { ctx.AddPointAttribute($2, $3, 2); }
    ;

attribute_point3
    : ATTRIB_POINT3 N_STRING artist_conditional float_values_3 range_point3_optional
        { ctx.AddPointAttribute($2, $3, 3); }
    ;

attribute_point4
    : ATTRIB_POINT4 N_STRING artist_conditional float_values_4 range_point4_optional
        { ctx.AddPointAttribute($2, $3, 4); }
    ;

attribute_matrix3
    : ATTRIB_MATRIX3 N_STRING artist_conditional float_values_9 { ctx.AddMatrixAttribute($2, $3, 9); }
    ;

attribute_transform
    : ATTRIB_TRANSFORM N_STRING artist_conditional float_values_16 { ctx.AddMatrixAttribute($2, $3, 16); }
    ;

attribute_color
    : ATTRIB_COLOR N_STRING artist_conditional float_values_color range_color_optional
        { ctx.AddColorAttribute($2, $3); }
    ;

attribute_texture
    : ATTRIB_TEXTURE N_STRING artist_conditional N_INT optional_filename
        { ctx.AddTextureAttribute($2, $3, $4, $5); }
    ;

/* Float lists: the values collect in the context, which the completed construct reads. */

float_value
    : N_FLOAT { ctx.PushFloat($1); }
    ;

float_values_1
    : float_value
    ;

float_values_2
    : float_values_1 COMMA float_value
    ;

float_values_3
    : float_values_2 COMMA float_value
    ;

float_values_4
    : float_values_3 COMMA float_value
    ;

float_values_8
    : float_values_4 COMMA float_value COMMA float_value COMMA float_value COMMA float_value
    ;

float_values_9
    : float_values_8 COMMA float_value
    ;

float_values_12
    : float_values_9 COMMA float_value COMMA float_value COMMA float_value
    ;

float_values_16
    : float_values_12 COMMA float_value COMMA float_value COMMA float_value COMMA float_value
    ;

float_values_color
    : float_values_3
    | float_values_4
    ;

float_values_list
    : float_values_16
    | float_values_12
    | float_values_9
    | float_values_8
    | float_values_4
    | float_values_3
    | float_values_2
    | float_values_1
    ;

range_float_optional
    : %empty { ctx.ClearRange(); }
    | L_BRACKET N_FLOAT N_FLOAT R_BRACKET { ctx.SetFloatRange($2, $3); }
    ;

range_point2_optional
    : %empty { ctx.ClearRange(); }
    | L_BRACKET L_PARENTHESE float_values_2 R_PARENTHESE L_PARENTHESE float_values_2 R_PARENTHESE R_BRACKET
        { ctx.TakeRange(2); }
    ;

range_point3_optional
    : %empty { ctx.ClearRange(); }
    | L_BRACKET L_PARENTHESE float_values_3 R_PARENTHESE L_PARENTHESE float_values_3 R_PARENTHESE R_BRACKET
        { ctx.TakeRange(3); }
    ;

range_point4_optional
    : %empty { ctx.ClearRange(); }
    | L_BRACKET L_PARENTHESE float_values_4 R_PARENTHESE L_PARENTHESE float_values_4 R_PARENTHESE R_BRACKET
        { ctx.TakeRange(4); }
    ;

range_color_optional
    : %empty { ctx.ClearRange(); }
    | L_BRACKET L_PARENTHESE float_values_4 R_PARENTHESE L_PARENTHESE float_values_4 R_PARENTHESE R_BRACKET
        { ctx.TakeRange(4); }
    | L_BRACKET L_PARENTHESE float_values_3 R_PARENTHESE L_PARENTHESE float_values_3 R_PARENTHESE R_BRACKET
        { ctx.TakeRange(3); }
    ;

/* Packing definitions */

packing_definition_definition
    : PACKINGDEF N_STRING L_ACCOLADE { ctx.BeginPackingDef($2); }
      packing_definition_entries R_ACCOLADE { ctx.EndPackingDef(); }
    ;

packing_definition_entries
    : packing_definition_entry
    | packing_definition_entries packing_definition_entry
    ;

packing_definition_entry
    : PD_STREAM N_INT { ctx.SetStream($2); }
    | PD_FIXEDFUNCTION N_BOOL { ctx.SetFixedFunction($2); }
    | PDP_EXTRADATA N_INT N_INT packing_definition_type
        { ctx.AddPackingEntry(static_cast<std::uint32_t>($2) | 0x80000000u, $3, $4, 0, 14, 0); }
    | PDP_EXTRADATA N_INT N_INT packing_definition_type packing_definition_tesselator
      packing_definition_usage N_INT
        { ctx.AddPackingEntry(static_cast<std::uint32_t>($2) | 0x80000000u, $3, $4, $5, $6, $7); }
    | packing_definition_parameter N_INT packing_definition_type
        { ctx.AddPackingEntry($1, $2, $3, 0, 14, 0); }
    | packing_definition_parameter N_INT packing_definition_type packing_definition_tesselator
      packing_definition_usage N_INT
        { ctx.AddPackingEntry($1, $2, $3, $4, $5, $6); }
    ;

packing_definition_parameter
    : PDP_POSITION { $$ = 0; }
    | PDP_BLENDWEIGHTS { $$ = 1; }
    | PDP_BLENDINDICES { $$ = 2; }
    | PDP_NORMAL { $$ = 3; }
    | PDP_POINTSIZE { $$ = 0; }
    | PDP_COLOR { $$ = 4; }
    | PDP_COLOR2 { $$ = 0; }
    | PDP_TEXCOORD0 { $$ = 5; }
    | PDP_TEXCOORD1 { $$ = 6; }
    | PDP_TEXCOORD2 { $$ = 7; }
    | PDP_TEXCOORD3 { $$ = 8; }
    | PDP_TEXCOORD4 { $$ = 9; }
    | PDP_TEXCOORD5 { $$ = 10; }
    | PDP_TEXCOORD6 { $$ = 11; }
    | PDP_TEXCOORD7 { $$ = 12; }
    | PDP_POSITION2 { $$ = 0; }
    | PDP_NORMAL2 { $$ = 0; }
    | PDP_TANGENT { $$ = 13; }
    | PDP_BINORMAL { $$ = 14; }
    ;

packing_definition_type
    : %empty { $$ = 0x7FFFFFFFu; }
    | PDT_FLOAT1 { $$ = 0; }
    | PDT_FLOAT2 { $$ = 1; }
    | PDT_FLOAT3 { $$ = 2; }
    | PDT_FLOAT4 { $$ = 3; }
    | PDT_UBYTECOLOR { $$ = 4; }
    | PDT_UBYTE4 { $$ = 5; }
    | PDT_SHORT1 { $$ = 6; }
    | PDT_SHORT2 { $$ = 7; }
    | PDT_SHORT3 { $$ = 8; }
    | PDT_SHORT4 { $$ = 9; }
    | PDT_NORMSHORT1 { $$ = 10; }
    | PDT_NORMSHORT2 { $$ = 11; }
    | PDT_NORMSHORT3 { $$ = 12; }
    | PDT_NORMSHORT4 { $$ = 13; }
    | PDT_NORMPACKED3 { $$ = 14; }
    | PDT_PBYTE1 { $$ = 15; }
    | PDT_PBYTE2 { $$ = 16; }
    | PDT_PBYTE3 { $$ = 17; }
    | PDT_PBYTE4 { $$ = 18; }
    | PDT_FLOAT2H { $$ = 19; }
    | PDT_NORMUBYTE4 { $$ = 20; }
    | PDT_NORMUSHORT2 { $$ = 21; }
    | PDT_NORMUSHORT4 { $$ = 22; }
    | PDT_UDEC3 { $$ = 23; }
    | PDT_NORMDEC3 { $$ = 24; }
    | PDT_FLOAT16_2 { $$ = 25; }
    | PDT_FLOAT16_4 { $$ = 26; }
    ;

packing_definition_tesselator
    : PDTESS_DEFAULT { $$ = 0; }
    | PDTESS_PARTIALU { $$ = 1; }
    | PDTESS_PARTIALV { $$ = 2; }
    | PDTESS_CROSSUV { $$ = 3; }
    | PDTESS_UV { $$ = 4; }
    | PDTESS_LOOKUP { $$ = 5; }
    | PDTESS_LOOKUPPRESAMPLED { $$ = 6; }
    ;

packing_definition_usage
    : PDU_POSITION { $$ = 0; }
    | PDU_BLENDWEIGHT { $$ = 1; }
    | PDU_BLENDINDICES { $$ = 2; }
    | PDU_NORMAL { $$ = 3; }
    | PDU_PSIZE { $$ = 4; }
    | PDU_TEXCOORD { $$ = 5; }
    | PDU_TANGENT { $$ = 6; }
    | PDU_BINORMAL { $$ = 7; }
    | PDU_TESSFACTOR { $$ = 8; }
    | PDU_POSITIONT { $$ = 9; }
    | PDU_COLOR { $$ = 10; }
    | PDU_FOG { $$ = 11; }
    | PDU_DEPTH { $$ = 12; }
    | PDU_SAMPLE { $$ = 13; }
    ;

packing_definition_declaration
    : PACKINGDEF N_STRING { ctx.UsePackingDef($2); }
    ;

/* Implementations and passes */

implementation
    : IMPLEMENTATION N_STRING L_ACCOLADE { ctx.BeginImplementation($2); }
      optional_description { ctx.SetImplementationDescription($5); }
      implementation_components_optional R_ACCOLADE { ctx.EndImplementation(); }
    ;

implementation_components_optional
    : %empty
    | implementation_component_list
    ;

implementation_component_list
    : implementation_component
    | implementation_component_list implementation_component
    ;

implementation_component
    : renderstate_list_with_brackets
    | packing_definition_declaration
    | pass
    | requirement_list_with_brackets
    | vs_constantmap_with_brackets
    | ps_constantmap_with_brackets
    | userdefined_classname
    | userdefineddata_block
    ;

userdefined_classname
    : CLASSNAME ASSIGN string_or_quote { ctx.SetClassName($3); }
    ;

pass
    : PASS optional_string L_ACCOLADE { ctx.BeginPass($2); } pass_component_list R_ACCOLADE
        { ctx.EndPass(); }
    ;

pass_component_list
    : pass_component
    | pass_component_list pass_component
    ;

pass_component
    : renderstate_list_with_brackets
    | vertexshader_program_entry
    | vs_constantmap_with_brackets
    | pixelshader_program_entry
    | ps_constantmap_with_brackets
    | stage
    | sampler
    | userdefineddata_block
    ;

/* Requirements */

requirement_list_with_brackets
    : REQUIREMENTS L_ACCOLADE { ctx.BeginRequirements(); } requirement_entry_list R_ACCOLADE
        { ctx.EndRequirements(); }
    ;

requirement_entry_list
    : requirement_entry
    | requirement_entry_list requirement_entry
    ;

requirement_entry
    : VSVERSION ASSIGN N_VERSION { ctx.SetVertexShaderVersion($3); }
    | PSVERSION ASSIGN N_VERSION { ctx.SetPixelShaderVersion($3); }
    | USERVERSION ASSIGN N_VERSION { ctx.SetUserVersion($3); }
    | PLATFORM ASSIGN requirement_platform_list { ctx.SetPlatforms($3); }
    | BONESPERPARTITION ASSIGN N_INT { ctx.SetBonesPerPartition($3); }
    | BINORMALTANGENTMETHOD ASSIGN binormaltanget_method { ctx.SetBinormalTangentMethod($3); }
    | requirement_remaining
    ;

requirement_remaining
    : N_STRING ASSIGN N_BOOL { ctx.SetRequirementFlag($1, $3); }
    ;

requirement_platform_list
    : N_STRING { $$ = ctx.PlatformFromName($1); }
    | N_STRING OR N_STRING { $$ = ctx.PlatformFromName($1) | ctx.PlatformFromName($3); }
    | N_STRING OR N_STRING OR N_STRING
        { $$ = ctx.PlatformFromName($1) | ctx.PlatformFromName($3) | ctx.PlatformFromName($5); }
    | N_STRING OR N_STRING OR N_STRING OR N_STRING
        {
            $$ = ctx.PlatformFromName($1) | ctx.PlatformFromName($3) | ctx.PlatformFromName($5)
                | ctx.PlatformFromName($7);
        }
    ;

binormaltanget_method
    : NBTMETHOD_NONE { $$ = 0; }
    | NBTMETHOD_NI { $$ = 0x1000; }
    | NBTMETHOD_MAX { $$ = 0x2000; }
    | NBTMETHOD_ATI { $$ = 0x3000; }
    ;

/* Render states */

renderstate_list_with_brackets
    : RENDERSTATES L_ACCOLADE { ctx.BeginRenderStates(); } renderstate_entry_list R_ACCOLADE
        { ctx.EndStateGroup(); }
    ;

renderstate_entry_list
    : renderstate_entry_save
    | renderstate_entry_list renderstate_entry_save
    ;

renderstate_entry_save
    : renderstate_entry optional_save { ctx.CompleteState($2); }
    ;

optional_save
    : %empty { $$ = false; }
    | SAVE { $$ = true; }
    ;

renderstate_entry
    : renderstate_attribute
    | renderstate_string
    | renderstate_bool
    | renderstate_float
    | renderstate_hex
    ;

renderstate_attribute
    : N_STRING ASSIGN attribute_name { ctx.RenderStateAttribute($1, $3); }
    ;

renderstate_string
    : N_STRING ASSIGN N_STRING { ctx.RenderStateNamedValue($1, $3); }
    ;

renderstate_bool
    : N_STRING ASSIGN N_BOOL { ctx.RenderStateValue($1, $3 ? 1u : 0u); }
    ;

renderstate_float
    : N_STRING ASSIGN N_FLOAT { ctx.RenderStateFloat($1, $3); }
    ;

renderstate_hex
    : N_STRING ASSIGN N_HEX { ctx.RenderStateValue($1, $3); }
    | N_STRING ASSIGN N_INT { ctx.RenderStateValue($1, static_cast<std::uint32_t>($3)); }
    ;

/* Constant maps */

vs_constantmap_with_brackets
    : VSCONSTANTMAP L_ACCOLADE { ctx.BeginConstantMap(false); } constantmap_entry_list R_ACCOLADE
        { ctx.EndConstantMap(); }
    ;

ps_constantmap_with_brackets
    : PSCONSTANTMAP L_ACCOLADE { ctx.BeginConstantMap(true); } constantmap_entry_list R_ACCOLADE
        { ctx.EndConstantMap(); }
    ;

constantmap_entry_list
    : constantmap_entry
    | constantmap_entry_list constantmap_entry
    ;

constantmap_entry
    : CMDEFINED bone_keyword N_INT N_INT N_INT { ctx.AddBoneEntry($2, nullptr, $3, $4, $5); }
    | CMDEFINED bone_keyword string_or_quote N_INT N_INT { ctx.AddBoneEntry($2, $3, 0, $4, $5); }
    | CMDEFINED string_or_quote N_INT N_INT { ctx.AddDefinedEntry($2, nullptr, $3, $4); }
    | CMDEFINED string_or_quote string_or_quote N_INT { ctx.AddDefinedEntry($2, $3, -1, $4); }
    | CMATTRIBUTE string_or_quote N_INT N_INT N_INT { ctx.AddAttributeEntry($2, $3, $4, $5); }
    | CMCONSTANT string_or_quote N_INT N_INT float_values_list { ctx.AddConstantEntry($2, $3, $4); }
    | CMGLOBAL string_or_quote N_INT N_INT { ctx.AddGlobalEntry($2, $3, $4); }
    | CMOPERATOR N_STRING N_INT N_INT N_STRING operator_type N_STRING optional_inverse optional_transpose
        {
            if (!ctx.AddOperatorEntry($2, $3, $4, $5, $6, $7, $8 != 0, $9 != 0) && $9 == 0)
                yyclearin;
        }
    | constantmap_platform_block
    ;

bone_keyword
    : BONEMATRIX3 { $$ = 0; }
    | BONEMATRIX4 { $$ = 1; }
    | SKINBONEMATRIX3 { $$ = 2; }
    | SKINBONEMATRIX4 { $$ = 3; }
    ;

optional_inverse
    : %empty { $$ = 0; }
    | INVERSE { $$ = 1; }
    ;

optional_transpose
    : %empty { $$ = 0; }
    | TRANSPOSE { $$ = 1; }
    ;

operator_type
    : ASTERIK { $$ = 0x10000000u; }
    | FORWARDSLASH { $$ = 0x20000000u; }
    | PLUS { $$ = 0x30000000u; }
    | MINUS { $$ = 0x40000000u; }
    ;

constantmap_platform_block
    : L_ACCOLADE { ctx.BeginConstantMapPlatformBlock(); } PLATFORM ASSIGN requirement_platform_list
      { ctx.SetPlatformMask($5); } constantmap_entry_list R_ACCOLADE { ctx.EndConstantMapPlatformBlock(); }
    ;

/* Shader programs */

program_file
    : PATH
    | N_STRING
    | N_QUOTE
    ;

vertexshader_program_entry
    : VSPROGRAM program_file { ctx.SetProgramFile(false, $2, nullptr, nullptr); }
    | VSPROGRAM program_file N_STRING { ctx.SetProgramFile(false, $2, $3, nullptr); }
    | VSPROGRAM program_file N_STRING N_STRING { ctx.SetProgramFile(false, $2, $3, $4); }
    | VSPROGRAM L_ACCOLADE { ctx.BeginProgramBlock(false); } PLATFORM ASSIGN requirement_platform_list
      { ctx.SetPlatformMask($6); } vs_program_contents R_ACCOLADE { ctx.EndProgramBlock(false); }
    ;

vs_program_contents
    : vs_program_content
    | vs_program_contents vs_program_content
    ;

vs_program_content
    : PROGRAM ASSIGN program_file { ctx.SetPlatformProgram(false, $3); }
    | ENTRYPOINT ASSIGN N_STRING { ctx.SetEntryPoint(false, $3); }
    | SHADERTARGET ASSIGN N_STRING { ctx.SetShaderTarget(false, $3); }
    | SOFTWAREVP ASSIGN N_BOOL { ctx.SetSoftwareVertexProcessing($3); }
    ;

pixelshader_program_entry
    : PSPROGRAM program_file { ctx.SetProgramFile(true, $2, nullptr, nullptr); }
    | PSPROGRAM program_file N_STRING { ctx.SetProgramFile(true, $2, $3, nullptr); }
    | PSPROGRAM program_file N_STRING N_STRING { ctx.SetProgramFile(true, $2, $3, $4); }
    | PSPROGRAM L_ACCOLADE { ctx.BeginProgramBlock(true); } PLATFORM ASSIGN requirement_platform_list
      { ctx.SetPlatformMask($6); } ps_program_contents R_ACCOLADE { ctx.EndProgramBlock(true); }
    ;

ps_program_contents
    : ps_program_content
    | ps_program_contents ps_program_content
    ;

ps_program_content
    : PROGRAM ASSIGN program_file { ctx.SetPlatformProgram(true, $3); }
    | ENTRYPOINT ASSIGN N_STRING { ctx.SetEntryPoint(true, $3); }
    | SHADERTARGET ASSIGN N_STRING { ctx.SetShaderTarget(true, $3); }
    ;

/* Texture stages and samplers */

stage
    : STAGE N_INT optional_string L_ACCOLADE { ctx.BeginStage($2, $3, false); } stage_items_optional
      R_ACCOLADE { ctx.EndStage(false); }
    ;

stage_items_optional
    : %empty
    | stage_items
    ;

stage_items
    : stage_item
    | stage_items stage_item
    ;

stage_item
    : stage_texture
    | stage_textransmatrix
    | stage_entry optional_save { ctx.CompleteStageState($2); }
    ;

stage_texture
    : TSS_TEXTURE ASSIGN NTM_BASE { ctx.SetStageMap(0x200000u); }
    | TSS_TEXTURE ASSIGN NTM_DARK { ctx.SetStageMap(0x300000u); }
    | TSS_TEXTURE ASSIGN NTM_DETAIL { ctx.SetStageMap(0x400000u); }
    | TSS_TEXTURE ASSIGN NTM_GLOSS { ctx.SetStageMap(0x500000u); }
    | TSS_TEXTURE ASSIGN NTM_GLOW { ctx.SetStageMap(0x600000u); }
    | TSS_TEXTURE ASSIGN NTM_BUMP { ctx.SetStageMap(0x700000u); }
    | TSS_TEXTURE ASSIGN NTM_DECAL N_INT { ctx.SetStageDecal($4); }
    | TSS_TEXTURE ASSIGN attribute_name { ctx.SetStageAttributeMap($3); }
    ;

stage_entry
    : color_stage_entry ASSIGN stage_texture_operation { ctx.StageState($1, $3); }
    | alpha_stage_entry ASSIGN stage_texture_operation { ctx.StageState($1, $3); }
    | argument_stage_entry ASSIGN stage_texture_argument { ctx.StageState($1, $3); }
    | TSS_CONSTANT ASSIGN N_HEX { ctx.StageState(9, $3); }
    | bump_stage_entry ASSIGN N_FLOAT { ctx.StageFloat($1, $3); }
    | bump_stage_entry ASSIGN attribute_name { ctx.StageAttribute($1, $3); }
    | TSS_TEXCOORDINDEX ASSIGN texcoord_flags N_INT
        { ctx.StageState(16, $3 | static_cast<std::uint32_t>($4)); }
    | TSS_TEXCOORDINDEX ASSIGN texcoord_flags USEMAPINDEX { ctx.SetStageUsesMapIndex(); ctx.StageState(16, $3); }
    | TSS_TEXTURETRANSFORMFLAGS ASSIGN texture_transform_flags { ctx.StageState(17, $3); }
    ;

color_stage_entry
    : TSS_COLOROP { $$ = 0; }
    ;

alpha_stage_entry
    : TSS_ALPHAOP { $$ = 4; }
    ;

argument_stage_entry
    : TSS_COLORARG0 { $$ = 1; }
    | TSS_COLORARG1 { $$ = 2; }
    | TSS_COLORARG2 { $$ = 3; }
    | TSS_ALPHAARG0 { $$ = 5; }
    | TSS_ALPHAARG1 { $$ = 6; }
    | TSS_ALPHAARG2 { $$ = 7; }
    | TSS_RESULTARG { $$ = 8; }
    ;

bump_stage_entry
    : TSS_BUMPENVMAT00 { $$ = 10; }
    | TSS_BUMPENVMAT01 { $$ = 11; }
    | TSS_BUMPENVMAT10 { $$ = 12; }
    | TSS_BUMPENVMAT11 { $$ = 13; }
    | TSS_BUMPENVLSCALE { $$ = 14; }
    | TSS_BUMPENVLOFFSET { $$ = 15; }
    ;

texcoord_flags
    : %empty { $$ = 0; }
    | TCI_PASSTHRU { $$ = 0; }
    | TCI_CAMERASPACENORMAL { $$ = 0x10000000u; }
    | TCI_CAMERASPACEPOSITION { $$ = 0x20000000u; }
    | TCI_CAMERASPACEREFLECT { $$ = 0x30000000u; }
    | TCI_SPHEREMAP { $$ = 0x40000000u; }
    ;

texture_transform_flags
    : float_count { $$ = static_cast<std::uint32_t>($1); }
    | float_count TTFF_PROJECTED { $$ = static_cast<std::uint32_t>($1) | 0x100u; }
    | TTFF_PROJECTED { $$ = 0x100u; }
    | TTFF_DISABLE { $$ = 0; }
    ;

float_count
    : TTFF_COUNT1 { $$ = 1; }
    | TTFF_COUNT2 { $$ = 2; }
    | TTFF_COUNT3 { $$ = 3; }
    | TTFF_COUNT4 { $$ = 4; }
    ;

stage_texture_operation
    : TOP_DISABLE { $$ = 0; }
    | TOP_SELECTARG1 { $$ = 1; }
    | TOP_SELECTARG2 { $$ = 2; }
    | TOP_MODULATE { $$ = 3; }
    | TOP_MODULATE2X { $$ = 4; }
    | TOP_MODULATE4X { $$ = 5; }
    | TOP_ADD { $$ = 6; }
    | TOP_ADDSIGNED { $$ = 7; }
    | TOP_ADDSIGNED2X { $$ = 8; }
    | TOP_SUBTRACT { $$ = 9; }
    | TOP_ADDSMOOTH { $$ = 10; }
    | TOP_BLENDDIFFUSEALPHA { $$ = 11; }
    | TOP_BLENDTEXTUREALPHA { $$ = 12; }
    | TOP_BLENDFACTORALPHA { $$ = 13; }
    | TOP_BLENDTEXTUREALPHAPM { $$ = 14; }
    | TOP_BLENDCURRENTALPHA { $$ = 15; }
    | TOP_PREMODULATE { $$ = 16; }
    | TOP_MODULATEALPHA_ADDCOLOR { $$ = 17; }
    | TOP_MODULATECOLOR_ADDALPHA { $$ = 18; }
    | TOP_MODULATEINVALPHA_ADDCOLOR { $$ = 19; }
    | TOP_MODULATEINVCOLOR_ADDALPHA { $$ = 20; }
    | TOP_BUMPENVMAP { $$ = 21; }
    | TOP_BUMPENVMAPLUMINANCE { $$ = 22; }
    | TOP_DOTPRODUCT3 { $$ = 23; }
    | TOP_MULTIPLYADD { $$ = 24; }
    | TOP_LERP { $$ = 25; }
    ;

stage_texture_argument
    : argument_base
    | argument_base argument_modifier { $$ = $1 | $2; }
    ;

argument_base
    : TA_CURRENT { $$ = 0; }
    | TA_DIFFUSE { $$ = 1; }
    | TA_SELECTMASK { $$ = 2; }
    | TA_SPECULAR { $$ = 3; }
    | TA_TEMP { $$ = 4; }
    | TA_TEXTURE { $$ = 5; }
    | TA_TFACTOR { $$ = 6; }
    ;

argument_modifier
    : TA_ALPHAREPLICATE { $$ = 0x40000000u; }
    | TA_COMPLEMENT { $$ = 0x80000000u; }
    | TA_ALPHAREPLICATE TA_COMPLEMENT { $$ = 0xC0000000u; }
    | TA_COMPLEMENT TA_ALPHAREPLICATE { $$ = 0xC0000000u; }
    ;

stage_textransmatrix
    : TSS_TEXTRANSMATRIX ASSIGN TTSRC_GLOBAL transform_option N_STRING { ctx.SetGlobalTransform($4, $5); }
    | TSS_TEXTRANSMATRIX ASSIGN TTSRC_CONSTANT transform_option float_values_16
        { ctx.SetConstantTransform($4); }
    ;

transform_option
    : %empty { $$ = 0; }
    | TT_WORLD_PARALLEL { $$ = 1; }
    | TT_WORLD_PERSPECTIVE { $$ = 2; }
    | TT_WORLD_SPHERE_MAP { $$ = 3; }
    | TT_CAMERA_SPHERE_MAP { $$ = 4; }
    | TT_SPECULAR_CUBE_MAP { $$ = 5; }
    | TT_DIFFUSE_CUBE_MAP { $$ = 6; }
    ;

sampler
    : SAMPLER N_INT optional_string L_ACCOLADE { ctx.BeginStage($2, $3, true); } sampler_items_optional
      R_ACCOLADE { ctx.EndStage(true); }
    ;

sampler_items_optional
    : %empty
    | sampler_items
    ;

sampler_items
    : sampler_item
    | sampler_items sampler_item
    ;

sampler_item
    : stage_texture
    | sampler_entry optional_save { ctx.CompleteSamplerState($2); }
    ;

sampler_entry
    : address_entry ASSIGN address_mode { ctx.SamplerState($1, $3); }
    | color_sampler_entry ASSIGN N_HEX { ctx.SamplerState($1, $3); }
    | color_sampler_entry ASSIGN attribute_name { ctx.SamplerAttribute($1, $3); }
    | filter_entry ASSIGN filter_mode { ctx.SamplerState($1, $3); }
    | number_sampler_entry ASSIGN N_INT { ctx.SamplerState($1, static_cast<std::uint32_t>($3)); }
    | number_sampler_entry ASSIGN attribute_name { ctx.SamplerAttribute($1, $3); }
    | TSAMP_ALPHAKILL ASSIGN TAK_DISABLE { ctx.SamplerState(13, 0); }
    | TSAMP_ALPHAKILL ASSIGN TAK_ENABLE { ctx.SamplerState(13, 1); }
    | TSAMP_ALPHAKILL ASSIGN attribute_name { ctx.SamplerAttribute(13, $3); }
    | TSAMP_COLORKEYOP ASSIGN TCKOP_DISABLE { ctx.SamplerState(14, 0); }
    | TSAMP_COLORKEYOP ASSIGN TCKOP_ALPHA { ctx.SamplerState(14, 1); }
    | TSAMP_COLORKEYOP ASSIGN TCKOP_RGBA { ctx.SamplerState(14, 2); }
    | TSAMP_COLORKEYOP ASSIGN TCKOP_KILL { ctx.SamplerState(14, 3); }
    | TSAMP_COLORSIGN ASSIGN N_STRING { ctx.SamplerColorSign($3); }
    ;

address_entry
    : TSAMP_ADDRESSU { $$ = 0; }
    | TSAMP_ADDRESSV { $$ = 1; }
    | TSAMP_ADDRESSW { $$ = 2; }
    ;

color_sampler_entry
    : TSAMP_BORDERCOLOR { $$ = 3; }
    | TSAMP_COLORKEYCOLOR { $$ = 16; }
    ;

filter_entry
    : TSAMP_MAGFILTER { $$ = 4; }
    | TSAMP_MINFILTER { $$ = 5; }
    | TSAMP_MIPFILTER { $$ = 6; }
    ;

number_sampler_entry
    : TSAMP_MIPMAPLODBIAS { $$ = 7; }
    | TSAMP_MAXMIPLEVEL { $$ = 8; }
    | TSAMP_MAXANISOTROPY { $$ = 9; }
    | TSAMP_SRGBTEXTURE { $$ = 10; }
    | TSAMP_ELEMENTINDEX { $$ = 11; }
    | TSAMP_DMAPOFFSET { $$ = 12; }
    ;

address_mode
    : TADDR_WRAP { $$ = 0; }
    | TADDR_MIRROR { $$ = 1; }
    | TADDR_CLAMP { $$ = 2; }
    | TADDR_BORDER { $$ = 3; }
    | TADDR_MIRRORONCE { $$ = 4; }
    | TADDR_CLAMPTOEDGE { $$ = 5; }
    ;

filter_mode
    : TEXF_NONE { $$ = 0; }
    | TEXF_POINT { $$ = 1; }
    | TEXF_LINEAR { $$ = 2; }
    | TEXF_ANISOTROPIC { $$ = 3; }
    | TEXF_PYRAMIDALQUAD { $$ = 4; }
    | TEXF_GAUSSIANQUAD { $$ = 5; }
    | TEXF_QUINCUNX { $$ = 6; }
    | TEXF_FLATCUBIC { $$ = 7; }
    | TEXF_GAUSSIANCUBIC { $$ = 8; }
    | DTEXF_MAX { $$ = 9; }
    ;

/* User-defined data */

userdefineddata_block
    : USERDEFINEDDATA N_STRING L_ACCOLADE { ctx.BeginUserData($2); } userdefineddata_list R_ACCOLADE
        { ctx.EndUserData(); }
    ;

userdefineddata_list
    : userdefineddata
    | userdefineddata_list userdefineddata
    ;

userdefineddata
    : string_or_quote ASSIGN N_INT { ctx.AddUserInt($1, $3); }
    | string_or_quote ASSIGN N_BOOL { ctx.AddUserBool($1, $3); }
    | string_or_quote ASSIGN float_values_list { ctx.AddUserFloats($1); }
    | string_or_quote ASSIGN string_or_quote { ctx.AddUserText($1, $3); }
    ;

%%

const char* NSFParseContext::TokenName(int token)
{
    return yytname[YYTRANSLATE(token)];
}
