// The sea surface: a camera-centred grid of patches displaced by the wave sum,
// shaded as deep water under a sky (Fresnel reflection, sun and moon glint,
// fog to the horizon), with the mission's waypoint marker painted on it.
//
// Vertex input: integer cell coordinates inside a patch; per-patch instance
// data (origin x, origin z, cell size, level range; the grid lines between the
// vertices drawn and the cells that merge into one of the next level's).
// Vertices off the next level's lines slide onto the line before them as the
// distance to the level's range grows, so that at the range a patch matches
// the next, coarser level exactly and no cracks open between levels.
//
// The rasteriser is software and pays for every pixel (and runs both sides of
// every branch): the wave normal, the water body's light, the reflected sky's
// two ends, the half vectors and the fog come from the vertices (the fog is
// mixed into the body and the sky there, and dims the glints); the pixel adds
// ripples (their texture's detail level given too), Fresnel reflection and
// glint, with as few varyings as it can. The marker is compiled in only when
// shown (BM_WAYPOINT), the hulls' test only where a hull is near (BM_WATER_MASK),
// and each glint only while its light is up.
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

const std::string_view kOceanWaypointDefine = "#define BM_WAYPOINT 1\n";
const std::string_view kOceanWaterMaskDefine = "#define BM_WATER_MASK 1\n";
const std::string_view kOceanSunGlintDefine = "#define BM_SUN_GLINT 1\n";
const std::string_view kOceanMoonGlintDefine = "#define BM_MOON_GLINT 1\n";

const std::string_view kOceanVertex = R"(
layout(location = 0) in vec2 a_Cell;
layout(location = 4) in vec4 i_Patch;
layout(location = 5) in vec2 i_Morph;  // grid lines a drawn cell spans, cells merged by the morph's end
uniform vec3 _OceanLodCenter;
uniform float _OceanMorphStart;
uniform vec4 _DeepColor = vec4(0.010, 0.055, 0.085, 1.0);
uniform vec4 _ScatterColor = vec4(0.030, 0.180, 0.190, 1.0);
uniform float _RippleStrength = 1.0;
uniform float _WaveHeightScale = 4.0;
uniform sampler2D _RippleTex;
out vec3 v_World;
out vec3 v_Normal;
out vec3 v_ToEye;
out vec3 v_Body;
out vec3 v_SkyLow;
out vec3 v_SkyHigh;
out vec3 v_Half;
out vec3 v_HalfMoon;
out vec4 v_Ripple;  // uv, strength, what the fog leaves of the glints
out float v_RippleLod;
void main() {
  float cellSize = i_Patch.z;
  float range = i_Patch.w;
  vec2 grid = i_Patch.xy + a_Cell * cellSize;
  float dist = distance(vec3(grid.x, 0.0, grid.y), _OceanLodCenter);
  float morphFrom = range * _OceanMorphStart;
  float morph = clamp((dist - morphFrom) / (range - morphFrom), 0.0, 1.0);
  grid -= mod(a_Cell, i_Morph.y) * cellSize * morph;
  vec3 tx, tz;
  // The cell size the morph has reached: it grows across the outer part of
  // the level's range to the next level's, so neighbours agree at their seam.
  vec3 world = WaveSurfaceOnGrid(grid, _Time.y, cellSize * mix(i_Morph.x, i_Morph.y, morph), tx, tz);
  vec3 n = normalize(cross(tz, tx));
  vec3 toEye = _WorldSpaceCameraPos.xyz - world;
  vec3 V = normalize(toEye);
  // Passed on normalised: the pixel uses it as it comes.
  vec3 L = _SunDirection.xyz;

  // Water body: dark deep colour, with light scattered up through the crests.
  float crest = clamp(world.y / _WaveHeightScale * 0.5 + 0.5, 0.0, 1.0);
  float scatter = crest * crest * (0.4 + 0.6 * max(dot(-V, L) * 0.5 + 0.5, 0.0));
  vec3 light = _AmbientColor.rgb + _SunColor.rgb * (0.35 + 0.65 * max(dot(n, L), 0.0)) + _MoonColor.rgb;
  v_Body = (_DeepColor.rgb + _ScatterColor.rgb * scatter) * light * 1.6;
  // The lamps of a quay light the water under them, and their glitter runs
  // across the waves towards the eye.
  v_Body += (_DeepColor.rgb + _ScatterColor.rgb) * LampLight(world, n) * 2.0 + LampGlitter(world, n, V);

  // The reflected sky from its horizon to its zenith, with the sun's haze and
  // the clouds (greyed by their own light) over it.
  float overcast = _CloudParams.y * _CloudParams.z;
  vec3 cloud = (_AmbientColor.rgb * 1.2 + _SunColor.rgb * 0.5) * (1.0 - 0.4 * _CloudParams.z);
  vec3 R = reflect(-V, n);
  R.y = abs(R.y);
  vec3 haze = SkyColor(R) - mix(_SkyHorizonColor.rgb, _SkyZenithColor.rgb, sqrt(clamp(R.y, 0.0, 1.0)));
  vec4 fog = FogOf(world);
  v_Body = mix(v_Body, fog.rgb, fog.a);
  v_SkyLow = mix(mix(_SkyHorizonColor.rgb + haze, cloud, overcast * 0.55), fog.rgb, fog.a);
  v_SkyHigh = mix(mix(_SkyZenithColor.rgb + haze, cloud, overcast * 0.55), fog.rgb, fog.a);

  v_Half = normalize(L + V);
  v_HalfMoon = normalize(_MoonDirection.xyz + V);
  v_Ripple = vec4(world.xz * (1.0 / 47.0) + _Time.y * vec2(0.010, 0.016),
                  _RippleStrength * 0.45 / (1.0 + length(toEye) * 0.0008), 1.0 - fog.a);
  // The ripple texture's detail level for the footprint of a pixel here, so
  // the pixel need not work it out from its neighbours: a pixel's width at
  // this distance, stretched along the view as the eye looks across the
  // water, in texels (the texture tiles every 47 m).
  float pixelWidth = length(toEye) * 2.0 * _ScreenParams.w / _MatrixP[1][1];
  float texelsAMetre = float(textureSize(_RippleTex, 0).x) / 47.0;
  v_RippleLod = log2(max(pixelWidth * texelsAMetre / max(abs(V.y), 0.02), 1.0));
  v_World = world;
  v_Normal = n;
  v_ToEye = V;
  gl_Position = ClipFromWorld(world);
}
)";

const std::string_view kOceanFragment = R"(
in vec3 v_World;
in vec3 v_Normal;
in vec3 v_ToEye;
in vec3 v_Body;
in vec3 v_SkyLow;
in vec3 v_SkyHigh;
in vec3 v_Half;
in vec3 v_HalfMoon;
in vec4 v_Ripple;
in float v_RippleLod;
uniform sampler2D _RippleTex;
out vec4 o_Color;

#ifdef BM_WAYPOINT
uniform float _WaypointPosX;
uniform float _WaypointPosZ;
uniform float _WaypointFill = 1.0;
uniform float _WaypointAngle;
uniform float _ShowWaypoint;
uniform float _WaypointSize = 100.0;
uniform vec4 _WaypointColor = vec4(1.0, 0.80, 0.12, 1.0);
uniform sampler2D _TexWaypoint;

// The marker: "_WaypointPosX/Z" hold minus the waypoint's world x and z, so the
// offset from the waypoint is the position plus them. "_WaypointAngle" turns the
// picture like a heading (degrees, +z towards +x). The fill is a sector from the
// picture's top, clockwise seen from above, that shrinks as the fill runs down.
vec3 PaintWaypoint(vec3 color, vec3 world) {
  vec2 rel = world.xz + vec2(_WaypointPosX, _WaypointPosZ);
  float size = max(_WaypointSize, 0.01);
  float a = radians(_WaypointAngle);
  float ca = cos(a);
  float sa = sin(a);
  vec2 local = vec2(rel.x * ca - rel.y * sa, rel.x * sa + rel.y * ca);
  vec2 uv = local / size + 0.5;
  vec4 picture = texture(_TexWaypoint, uv);
  picture.a *= step(0.0, uv.x) * step(uv.x, 1.0) * step(0.0, uv.y) * step(uv.y, 1.0);
  float r = length(local) / size;
  float sector = fract(atan(local.x, local.y) / 6.2831853);
  float fill = step(sector, _WaypointFill - 0.0001) * (1.0 - smoothstep(0.37, 0.39, r)) * 0.5;
  float visible = clamp(_ShowWaypoint, 0.0, 1.0);
  vec3 tint = _WaypointColor.rgb;
  color = mix(color, tint, fill * visible);
  return mix(color, picture.rgb * tint, picture.a * _WaypointColor.a * visible);
}
#endif

void main() {
#ifdef BM_WATER_MASK
  // Inside a hull the sea stays out: the deck and bulwarks show there.
  if (InsideHull(v_World)) discard;
#endif
  // Small waves too short for the grid, from a tiling slope texture.
  vec2 slope = (textureLod(_RippleTex, v_Ripple.xy, v_RippleLod).rg * 2.0 - 1.0) * v_Ripple.z;
  // The normal is renormalised (the glints' high powers blow up anything longer
  // than one); the eye's direction turns slowly across a triangle and is not.
  vec3 n = normalize(v_Normal + vec3(-slope.x, 0.0, -slope.y));
  vec3 V = v_ToEye;
  float cosV = dot(n, V);
  // Facing away from the eye (a ripple on a grazing view): treat it as edge-on.
  float f1 = 1.0 - max(cosV, 0.0);
  float f2 = f1 * f1;
  float fresnel = 0.02 + 0.98 * f2 * f2 * f1;
  float ry = abs(2.0 * cosV * n.y - V.y);
  vec3 sky = mix(v_SkyLow, v_SkyHigh, sqrt(min(ry, 1.0)));
  vec3 color = mix(v_Body, sky, fresnel);

  // Glints (gone under an overcast, which leaves the sun disc a tenth of itself)
  // by repeated squaring: a broad sheen (about the 96th power of the
  // half-vector cosine), a tight core (its 10th power), and the moon's (256th).
  // Each is compiled in only while its light is up (BM_SUN_GLINT, BM_MOON_GLINT).
#ifdef BM_SUN_GLINT
  float h = clamp(dot(n, v_Half), 0.0, 1.0);
  float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8, h32 = h16 * h16;
  float sheen = h32 * h32 * h32;
  float s2 = sheen * sheen;
  float s8 = s2 * s2;
  s8 *= s8;
  color += _SunColor.rgb * (_SunDirection.w * _SunDirection.w * v_Ripple.w) * (s8 * s2 * 25.0 + sheen * 0.5) * fresnel * 4.0;
#endif
#ifdef BM_MOON_GLINT
  float m = clamp(dot(n, v_HalfMoon), 0.0, 1.0);
  m *= m; m *= m; m *= m; m *= m; m *= m; m *= m; m *= m; m *= m;
  color += _MoonColor.rgb * (m * 30.0 * v_Ripple.w);
#endif

#ifdef BM_WAYPOINT
  color = mix(color, PaintWaypoint(color, v_World), v_Ripple.w);  // fades into the fog with the rest
#endif
  o_Color = vec4(color, 1.0);
}
)";

}  // namespace bm::ShaderSources
