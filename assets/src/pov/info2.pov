// About box, second photograph: a grey steel arch bridge across a broad
// estuary; the deck passes through the arch and runs on to the low banks.
#version 3.7;
#include "common.inc"

camera {
  location <-210, 9, -300>
  look_at <10, 30, 0>
  angle 45
  right x * 394 / 252
}

CloudySky(<0.84, 0.85, 0.86>, <0.64, 0.72, 0.84>, <0.40, 0.54, 0.80>, <0.98, 0.97, 0.95>, 0.5, 11.3)
fog { fog_type 2 distance 4200 color srgb <0.82, 0.84, 0.86> fog_offset 0 fog_alt 150 }

light_source { <-3000, 2200, 1500> srgb <1.0, 0.93, 0.82> * 1.5 }
light_source { <1000, 3000, -3000> srgb <0.55, 0.62, 0.75> * 0.45 shadowless }
light_source { <0, 5000, 0> srgb <0.60, 0.66, 0.76> * 0.3 shadowless }

Water(0, <0.10, 0.17, 0.21>, 0.45, 3)

#declare Span = 230;
#declare Rise = 62;
#declare Y0 = 3;
#declare DeckY = 24;
#declare Zs = 9;
#declare T_Grey = Steel(<0.58, 0.60, 0.63>)

// main arch: springs from the piers below the deck, deck hangs in the middle
union {
  object { ArchRib(Span, Rise, 3.2, 4.5, 2.2) translate <0, Y0, -Zs> }
  object { ArchRib(Span, Rise, 3.2, 4.5, 2.2) translate <0, Y0, Zs> }
  ArchBracing(Span, Rise, Y0, -Zs, Zs, 16, 0.62, 0.45)
  Columns(Span, Rise, Y0, DeckY - 2, 16, -Zs, 1.2, 1.6)
  Columns(Span, Rise, Y0, DeckY - 2, 16, Zs, 1.2, 1.6)
  texture { T_Grey }
}
union {
  Hangers(Span, Rise, Y0, DeckY, 8, -Zs, 0.22)
  Hangers(Span, Rise, Y0, DeckY, 8, Zs, 0.22)
  pigment { srgb <0.30, 0.31, 0.33> }
  finish { ambient 0 diffuse 0.6 specular 0.3 }
}
// continuous deck girder
union {
  box { <-700, DeckY - 0.5, -Zs + 1.2>, <700, DeckY, Zs - 1.2> }
  box { <-700, DeckY - 3.2, -Zs + 1.2>, <700, DeckY - 0.5, -Zs + 2.4> }
  box { <-700, DeckY - 3.2, Zs - 2.4>, <700, DeckY - 0.5, Zs - 1.2> }
  box { <-700, DeckY, -Zs + 1.2>, <700, DeckY + 1.1, -Zs + 1.35> }
  texture { T_Grey }
}
// piers: the two arch piers and the approach piers
#macro ApproachPier(X)
  union {
    box { <X - 1.6, -2, -Zs + 1>, <X + 1.6, DeckY - 3.2, -Zs + 4> }
    box { <X - 1.6, -2, Zs - 4>, <X + 1.6, DeckY - 3.2, Zs - 1> }
    box { <X - 1.8, DeckY - 5.5, -Zs + 0.6>, <X + 1.8, DeckY - 3.2, Zs - 0.6> }
    texture { T_Concrete }
  }
#end
box { <-Span / 2 - 8, -2, -Zs - 4>, <-Span / 2 + 6, Y0 + 1, Zs + 4> texture { T_Concrete } }
box { <Span / 2 - 6, -2, -Zs - 4>, <Span / 2 + 8, Y0 + 1, Zs + 4> texture { T_Concrete } }
#declare X = Span / 2 + 48;
#while (X < 520)
  ApproachPier(X)
  ApproachPier(-X)
  #declare X = X + 48;
#end

// low banks of salt marsh left and right, the far shore with low hills
#declare Noise = function(x, z) { f_noise3d(x, 0, z) - 0.5 }
#declare Ramp = function(v) { min(max(v, 0), 1) }
#declare FH = function(x, z) {
  3 - 1.5
  + 5.0 * Ramp((abs(x + 0.08 * z) - 330) / 140) * (1 + 0.6 * Noise(x / 60, z / 60))
  + 0.8 * Noise(x / 25, z / 25)
  + Ramp((z - 1300) / 700) * (75 + 140 * Noise(x / 700, z / 500) + 25 * Noise(x / 120, z / 120))
}
#declare Banks = height_field {
  function 700, 700 { max(FH(-1500 + x * 3000, -700 + (1 - y) * 4200), 0) / 220 }
  smooth
  scale <3000, 220, 4200>
  translate <-1500, -3, -700>
}
object { Banks Landscape(<0.52, 0.58, 0.36>, <0.30, 0.40, 0.24>, <0.60, 0.56, 0.48>, 5) }

// trees on the far shore and the banks
Forest(Banks, -1500, 1500, 1250, 1900, 14, 10, 18, 1, 300, <0.30, 0.42, 0.22>, <0.20, 0.32, 0.20>, 0.3, 21)
// a sailing boat out on the water
object { Boat(11, 3.6, <0.95, 0.95, 0.93>, 1, seed(3)) scale 1.4 rotate y * 75 translate <-30, 0, -150> }
// sail
triangle { <0, 1.5, 0>, <0, 16, 0>, <-6, 1.6, 0>
           pigment { srgb <0.96, 0.95, 0.92> } finish { ambient 0 diffuse 0.9 }
           scale 1.4 rotate y * 75 translate <-30, 0, -150> }
