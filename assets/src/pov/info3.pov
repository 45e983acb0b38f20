// About box, third photograph: a steel deck arch bridge spanning a sea
// strait between rocky shores, the open sea beyond.
#version 3.7;
#include "common.inc"

camera {
  location <-60, 20, -470>
  look_at <12, 60, 0>
  angle 50
  right x * 394 / 233
}

CloudySky(<0.80, 0.86, 0.92>, <0.60, 0.74, 0.90>, <0.30, 0.50, 0.82>, <1.0, 1.0, 1.0>, 0.35, 27.5)
fog { fog_type 2 distance 6000 color srgb <0.78, 0.85, 0.92> fog_offset 0 fog_alt 200 }

light_source { <-2500, 3500, -2000> srgb <1.0, 0.96, 0.88> * 1.45 }
light_source { <2000, 3000, -3000> srgb <0.55, 0.65, 0.85> * 0.35 shadowless }
light_source { <0, 5000, 0> srgb <0.55, 0.65, 0.85> * 0.3 shadowless }

Water(0, <0.03, 0.16, 0.28>, 0.0, 5)

#declare Span = 270;
#declare Rise = 72;
#declare Y0 = 14;
#declare DeckY = 94;
#declare T_Arch = Steel(<0.36, 0.42, 0.50>)
#declare T_DeckSteel = Steel(<0.55, 0.57, 0.60>)

DeckArchBridge(Span, Rise, Y0, DeckY, -420, 420, 8, 5.5, 3.0, 22, 18, 1.6, T_Arch, T_DeckSteel)

// rocky shores: steep cliffs at both ends of the arch, gentler higher up
#declare Noise = function(x, z) { f_noise3d(x, 0, z) - 0.5 }
#declare Ramp = function(v) { min(max(v, 0), 1) }
#declare FH = function(x, z) {
  2
  + 105 * pow(Ramp((abs(x - 0.05 * z) - 128 - 0.12 * abs(z)) / 110), 0.45)
  * (1 + 0.5 * Noise(x / 140, z / 140))
  + 5 * Noise(x / 30, z / 30)
  + 35 * Ramp((abs(x) - 500) / 400) * Noise(x / 300, z / 300)
}
#declare Shore = height_field {
  function 800, 800 { max(FH(-1200 + x * 2400, -900 + (1 - y) * 3000), 0) / 260 }
  smooth
  scale <2400, 260, 3000>
  translate <-1200, -10, -900>
}
#declare T_Land = Landscape(<0.50, 0.56, 0.30>, <0.26, 0.36, 0.18>, <0.58, 0.53, 0.46>, 4)
#declare T_Cliff = Rock(<0.56, 0.51, 0.44>, 6)
object {
  Shore
  // bare rock along the water, vegetation above
  texture {
    gradient y
    turbulence 0.15
    texture_map { [0.0 T_Cliff] [0.16 T_Cliff] [0.30 T_Land] [1.0 T_Land] }
    scale 150
  }
}
// springing blocks on the rock
box { <-Span / 2 - 12, -5, -16>, <-Span / 2 + 6, Y0 + 2, 16> texture { T_Concrete } }
box { <Span / 2 - 6, -5, -16>, <Span / 2 + 12, Y0 + 2, 16> texture { T_Concrete } }

// pines and shrubs on top of the shores
Forest(Shore, -700, 700, -600, 900, 11, 6, 11, 60, 300, <0.30, 0.40, 0.20>, <0.18, 0.28, 0.16>, 0.6, 31)

// a coaster heading out to sea
#declare T_Hull = texture { pigment { srgb <0.15, 0.18, 0.24> } finish { ambient 0 diffuse 0.7 specular 0.3 } }
#declare T_White = texture { pigment { srgb <0.95, 0.95, 0.93> } finish { ambient 0 diffuse 0.8 } }
union {
  intersection {
    sphere { 0, 1 scale <38, 7, 6.5> }
    box { <-40, -3, -7>, <40, 4, 7> }
    texture { T_Hull }
  }
  box { <-34, 4, -5>, <-20, 13, 5> texture { T_White } }
  box { <-33, 13, -4>, <-22, 15.5, 4> texture { T_White } }
  cylinder { <-27, 15.5, 0>, <-27, 20, 0>, 1.2 pigment { srgb <0.7, 0.15, 0.1> } }
  box { <-18, 4, -5>, <30, 7, 5> pigment { srgb <0.55, 0.30, 0.16> } finish { ambient 0 diffuse 0.8 } }
  rotate y * 8
  translate <-5, 0, -170>
}
