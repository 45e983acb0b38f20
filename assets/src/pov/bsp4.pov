// Bridge examples, fourth photograph: a railway bowstring (tied arch) with
// crossing hangers over a river in flat country; a train is crossing.
#version 3.7;
#include "common.inc"

CloudySky(<0.84, 0.87, 0.90>, <0.66, 0.76, 0.89>, <0.42, 0.58, 0.86>, <1.0, 1.0, 1.0>, 0.5, 55.5)
fog { fog_type 2 distance 1800 color srgb <0.82, 0.86, 0.90> fog_offset 0 fog_alt 50 }

light_source { <-2500, 2600, -2200> srgb <1.0, 0.95, 0.86> * 1.5 }
light_source { <2000, 3000, -3000> srgb <0.55, 0.65, 0.85> * 0.35 shadowless }
light_source { <0, 5000, 0> srgb <0.55, 0.65, 0.85> * 0.3 shadowless }

Water(0, <0.16, 0.24, 0.22>, 0.65, 2)

#declare Span = 100;
#declare Rise = 17;
#declare DeckY = 7;
#declare Zs = 5;
#declare T_Green = Steel(<0.36, 0.50, 0.40>)

union {
  object { ArchRib(Span, Rise, 1.4, 1.6, 0.9) translate <0, DeckY, -Zs> }
  object { ArchRib(Span, Rise, 1.4, 1.6, 0.9) translate <0, DeckY, Zs> }
  ArchBracing(Span, Rise, DeckY, -Zs, Zs, 8, 0.55, 0.2)
  // ties along the deck edges
  box { <-Span / 2 - 1.5, DeckY - 1.7, -Zs - 0.5>, <Span / 2 + 1.5, DeckY + 0.5, -Zs + 0.5> }
  box { <-Span / 2 - 1.5, DeckY - 1.7, Zs - 0.5>, <Span / 2 + 1.5, DeckY + 0.5, Zs + 0.5> }
  texture { T_Green }
}
union {
  NetworkHangers(Span, Rise, DeckY, DeckY + 0.3, 4, 9, -Zs, 0.06)
  NetworkHangers(Span, Rise, DeckY, DeckY + 0.3, 4, 9, Zs, 0.06)
  pigment { srgb <0.25, 0.28, 0.26> }
  finish { ambient 0 diffuse 0.6 }
}
box { <-Span / 2 - 1.5, DeckY - 1.2, -Zs>, <Span / 2 + 1.5, DeckY - 0.2, Zs> texture { T_ConcreteDark } }
// embankments and piers at both ends
#declare T_Emb = texture { pigment { srgb <0.42, 0.52, 0.26> } normal { bumps 0.3 scale 0.5 } finish { ambient 0 diffuse 0.8 } }
box { <-Span / 2 - 6, -2, -6>, <-Span / 2 + 2, DeckY - 1.2, 6> texture { T_Concrete } }
box { <Span / 2 - 2, -2, -6>, <Span / 2 + 6, DeckY - 1.2, 6> texture { T_Concrete } }
#macro Embankment(X0, X1)
  // trapezoid profile across the track (z, y), running along x
  prism { linear_sweep linear_spline X0, X1, 5, <-4, DeckY - 0.5>, <4, DeckY - 0.5>, <20, -1>, <-20, -1>, <-4, DeckY - 0.5>
          matrix <0, 0, 1,  1, 0, 0,  0, 1, 0,  0, 0, 0> texture { T_Emb } }
#end
Embankment(-400, -Span / 2 - 6)
Embankment(Span / 2 + 6, 400)
// track ballast
box { <-400, DeckY - 0.2, -2.2>, <400, DeckY + 0.2, 2.2> pigment { srgb <0.45, 0.42, 0.38> } finish { ambient 0 diffuse 0.8 } }

// a regional train crossing
object { Train(-70, DeckY + 0.2, 4, <0.78, 0.10, 0.10>, <0.92, 0.92, 0.90>) }

// flat meadows with trees along the banks
#declare Noise = function(x, z) { f_noise3d(x, 0, z) - 0.5 }
#declare Ramp = function(v) { min(max(v, 0), 1) }
#declare FH = function(x, z) {
  -0.5 + 4.5 * Ramp((abs(x - 0.1 * z) - 48) / 10) + 1.2 * Noise(x / 50, z / 50)
  + Ramp((z - 700) / 600) * 40 * (0.5 + Noise(x / 250, z / 250))
}
#declare Ground = height_field {
  function 600, 600 { max(FH(-1000 + x * 2000, -400 + (1 - y) * 2400), 0) / 60 }
  smooth
  scale <2000, 60, 2400>
  translate <-1000, -1, -400>
}
object { Ground Landscape(<0.50, 0.60, 0.30>, <0.30, 0.42, 0.20>, <0.55, 0.52, 0.46>, 3) }
#undef TreeDensity
#declare TreeDensity = function(x, y, z) { select(abs(abs(x - 0.1 * z) - 62) - 10, 0.9, 0.04) }
Forest(Ground, -600, 600, 20, 900, 8, 9, 16, 1.5, 60, <0.32, 0.46, 0.22>, <0.20, 0.32, 0.20>, 0.15, 74)

// from the top of the dike on the left bank
#declare CamP = trace(Ground, <-57, 500, -92>, -y) + y * 3.5;
camera {
  location CamP
  look_at <0, 11, 0>
  angle 62
  right x * image_width / image_height
}
