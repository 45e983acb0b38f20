// Bridge examples, second photograph: a steel through arch over a river;
// the road deck hangs from the two arch ribs.
#version 3.7;
#include "common.inc"

CloudySky(<0.82, 0.86, 0.90>, <0.64, 0.75, 0.89>, <0.40, 0.57, 0.86>, <1.0, 1.0, 1.0>, 0.4, 19.2)
fog { fog_type 2 distance 1600 color srgb <0.80, 0.85, 0.90> fog_offset 0 fog_alt 60 }

light_source { <-2500, 3200, -1500> srgb <1.0, 0.95, 0.86> * 1.5 }
light_source { <2000, 3000, -3000> srgb <0.55, 0.65, 0.85> * 0.35 shadowless }
light_source { <0, 5000, 0> srgb <0.55, 0.65, 0.85> * 0.3 shadowless }

Water(0, <0.14, 0.24, 0.24>, 0.6, 2)

#declare Span = 110;
#declare DeckY = 9;
#declare T_Blue = Steel(<0.20, 0.42, 0.62>)
ArchBridge(Span, 26, DeckY - 4, DeckY, 7, 2.0, 1.3, 5.5, 0, T_Blue, T_ConcreteDark)
// approach deck on both banks
box { <-Span / 2 - 60, DeckY - 1.2, -6.5>, <-Span / 2, DeckY, 6.5> texture { T_ConcreteDark } }
box { <Span / 2, DeckY - 1.2, -6.5>, <Span / 2 + 60, DeckY, 6.5> texture { T_ConcreteDark } }
// abutments
box { <-Span / 2 - 8, -2, -9>, <-Span / 2 + 4, DeckY - 1.2, 9> texture { T_Concrete } }
box { <Span / 2 - 4, -2, -9>, <Span / 2 + 8, DeckY - 1.2, 9> texture { T_Concrete } }

// river banks
#declare Noise = function(x, z) { f_noise3d(x, 0, z) - 0.5 }
#declare Ramp = function(v) { min(max(v, 0), 1) }
#declare FH = function(x, z) {
  1 + 10 * pow(Ramp((abs(x + 0.03 * z) - 54) / 30), 0.7)
  + 3 * Noise(x / 40, z / 40)
  + Ramp((abs(x) - 150) / 200) * 50 * (0.7 + Noise(x / 200, z / 200))
}
#declare Ground = height_field {
  function 600, 600 { max(FH(-800 + x * 1600, -400 + (1 - y) * 1800), 0) / 120 }
  smooth
  scale <1600, 120, 1800>
  translate <-800, -3, -400>
}
// from the left bank, just above the river
#declare CamXZ = <-44, 0, -118>;
#declare CamP = CamXZ + y * 2.8;   // from a jetty at the water's edge
camera {
  location CamP
  look_at <2, 15, 0>
  angle 58
  right x * image_width / image_height
}
object { Ground Landscape(<0.48, 0.58, 0.28>, <0.28, 0.40, 0.20>, <0.55, 0.52, 0.46>, 3) }
Forest(Ground, -450, 450, -60, 700, 7, 10, 18, 3, 200, <0.32, 0.46, 0.22>, <0.20, 0.32, 0.20>, 0.25, 52)
