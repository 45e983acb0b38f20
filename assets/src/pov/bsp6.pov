// Bridge examples, sixth photograph: a steel truss arch carrying the road on
// columns across a narrow lake between wooded hills.
#version 3.7;
#include "common.inc"

CloudySky(<0.82, 0.86, 0.90>, <0.62, 0.74, 0.89>, <0.38, 0.55, 0.85>, <1.0, 1.0, 1.0>, 0.35, 88.1)
fog { fog_type 2 distance 2600 color srgb <0.80, 0.85, 0.90> fog_offset 0 fog_alt 120 }

light_source { <-2500, 3000, -1800> srgb <1.0, 0.95, 0.86> * 1.5 }
light_source { <2000, 3000, -3000> srgb <0.55, 0.65, 0.85> * 0.35 shadowless }
light_source { <0, 5000, 0> srgb <0.55, 0.65, 0.85> * 0.3 shadowless }

Water(0, <0.10, 0.22, 0.26>, 0.7, 3)

#declare Span = 160;
#declare Rise = 38;
#declare Y0 = 8;
#declare DeckY = 56;
#declare Zs = 6;
#declare T_Oxide = Steel(<0.52, 0.24, 0.16>)

union {
  TrussArch(Span, Rise, Y0, 3.5, 9, 20, -Zs, 0.55)
  TrussArch(Span, Rise, Y0, 3.5, 9, 20, Zs, 0.55)
  // columns from the upper chord to the deck, and cross frames
  #declare I = -10;
  #while (I <= 10)
    #declare X = I * Span / 20;
    #declare Top = Y0 + ArchY(X, Span, Rise) + 3.5 + 5.5 * pow(2 * X / Span, 2);
    #if (Top < DeckY - 2)
      cylinder { <X, Top, -Zs>, <X, DeckY - 1.5, -Zs>, 0.45 }
      cylinder { <X, Top, Zs>, <X, DeckY - 1.5, Zs>, 0.45 }
      cylinder { <X, DeckY - 2.2, -Zs>, <X, DeckY - 2.2, Zs>, 0.3 }
    #end
    cylinder { <X, Top, -Zs>, <X, Top, Zs>, 0.3 }
    #declare I = I + 1;
  #end
  texture { T_Oxide }
}
// deck girder and road
union {
  box { <-500, DeckY - 0.4, -7.5>, <500, DeckY, 7.5> }
  box { <-500, DeckY - 2.0, -6.6>, <500, DeckY - 0.4, -5.4> }
  box { <-500, DeckY - 2.0, 5.4>, <500, DeckY - 0.4, 6.6> }
  box { <-500, DeckY, -7.5>, <500, DeckY + 1.0, -7.4> }
  texture { T_Oxide }
}

#declare Noise = function(x, z) { f_noise3d(x, 0, z) - 0.5 }
#declare Ramp = function(v) { min(max(v, 0), 1) }
#declare FH = function(x, z) {
  -2 + 95 * pow(Ramp((abs(x - 0.08 * z) - 62) / 150), 0.8)
  + 8 * Noise(x / 40, z / 40)
  + Ramp((z - 600) / 500) * 80 * (0.5 + Noise(x / 300, z / 300))
}
#declare Ground = height_field {
  function 700, 700 { max(FH(-900 + x * 1800, -500 + (1 - y) * 2300) + 10, 0) / 250 }
  smooth
  scale <1800, 250, 2300>
  translate <-900, -10, -500>
}
#declare T_Land = Landscape(<0.48, 0.56, 0.28>, <0.26, 0.38, 0.18>, <0.58, 0.55, 0.50>, 3)
#declare T_Shore = Rock(<0.58, 0.55, 0.50>, 4)
object {
  Ground
  texture { gradient y texture_map { [0.0 T_Shore] [0.04 T_Shore] [0.08 T_Land] [1.0 T_Land] } scale 250 translate -y * 10 }
}
// springing blocks
box { <-Span / 2 - 8, -4, -10>, <-Span / 2 + 4, Y0 + 1, 10> texture { T_Concrete } }
box { <Span / 2 - 4, -4, -10>, <Span / 2 + 8, Y0 + 1, 10> texture { T_Concrete } }

Forest(Ground, -500, 500, -150, 900, 7, 10, 18, 4, 300, <0.30, 0.44, 0.20>, <0.18, 0.30, 0.18>, 0.6, 96)

camera {
  location <-40, 14, -190>
  look_at <8, 34, 0>
  angle 62
  right x * image_width / image_height
}
