// Bridge examples, third photograph: a concrete deck arch across a deep
// gorge; slender columns on the arch carry the road.
#version 3.7;
#include "common.inc"

CloudySky(<0.80, 0.85, 0.90>, <0.62, 0.74, 0.89>, <0.36, 0.54, 0.85>, <1.0, 1.0, 1.0>, 0.3, 41.0)
fog { fog_type 2 distance 2500 color srgb <0.78, 0.84, 0.90> fog_offset 0 fog_alt 150 }

light_source { <-2000, 3000, -2500> srgb <1.0, 0.95, 0.86> * 1.5 }
light_source { <2000, 3000, -3000> srgb <0.55, 0.65, 0.85> * 0.35 shadowless }
light_source { <0, 5000, 0> srgb <0.55, 0.65, 0.85> * 0.3 shadowless }

#declare Span = 150;
#declare Rise = 48;
#declare Y0 = 40;
#declare DeckY = 96;

#declare Noise = function(x, z) { f_noise3d(x, 0, z) - 0.5 }
#declare Ramp = function(v) { min(max(v, 0), 1) }
// V-shaped gorge: steep rock faces meeting the springings at y = 40
#declare FH = function(x, z) {
  -2
  + 95 * pow(Ramp((abs(x - 0.06 * z) - 45) / 80), 0.75)
  + 10 * Noise(x / 25, z / 40) + 4 * Noise(x / 7, z / 9)
  + Ramp((abs(x) - 110) / 150) * 25 * (0.5 + Noise(x / 150, z / 150))
}
#declare Ground = height_field {
  function 700, 700 { max(FH(-700 + x * 1400, -500 + (1 - y) * 1800), 0) / 200 }
  smooth
  scale <1400, 200, 1800>
  translate <-700, -5, -500>
}
#declare T_Land = Landscape(<0.48, 0.56, 0.28>, <0.26, 0.38, 0.18>, <0.62, 0.58, 0.52>, 3)
#declare T_Cliff = Rock(<0.47, 0.45, 0.42>, 4)
object {
  Ground
  texture {
    gradient y
    turbulence 0.2
    texture_map { [0.0 T_Cliff] [0.72 T_Cliff] [0.86 T_Land] [1.0 T_Land] }
    scale 110
  }
}
// the river far down
plane { y, 2 texture { pigment { srgb <0.20, 0.32, 0.30> } finish { ambient 0 diffuse 0.4 reflection 0.25 } } }

DeckArchBridge(Span, Rise, Y0, DeckY, -400, 400, 0, 3.2, 9, 12, 10, 1.2, T_Concrete, T_Concrete)
// springing blocks set into the rock
box { <-Span / 2 - 10, Y0 - 14, -8>, <-Span / 2 + 4, Y0 + 2, 8> texture { T_Concrete } }
box { <Span / 2 - 4, Y0 - 14, -8>, <Span / 2 + 10, Y0 + 2, 8> texture { T_Concrete } }

Forest(Ground, -450, 450, -120, 900, 7, 8, 15, 15, 300, <0.30, 0.44, 0.20>, <0.18, 0.30, 0.18>, 0.55, 63)

camera {
  location <-30, 60, -215>
  look_at <8, 66, 0>
  angle 60
  right x * image_width / image_height
}
