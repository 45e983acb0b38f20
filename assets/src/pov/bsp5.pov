// Bridge examples, fifth photograph: an old stone bridge of segmental arches
// across a river in front of a small town.
#version 3.7;
#include "common.inc"

CloudySky(<0.86, 0.86, 0.86>, <0.66, 0.75, 0.88>, <0.42, 0.58, 0.86>, <1.0, 0.99, 0.97>, 0.5, 71.3)
fog { fog_type 2 distance 1500 color srgb <0.84, 0.85, 0.88> fog_offset 0 fog_alt 60 }

light_source { <-2000, 1600, -2400> srgb <1.0, 0.92, 0.80> * 1.55 }
light_source { <2000, 3000, -3000> srgb <0.55, 0.65, 0.85> * 0.35 shadowless }
light_source { <0, 5000, 0> srgb <0.55, 0.65, 0.85> * 0.3 shadowless }

Water(0, <0.16, 0.22, 0.20>, 0.75, 2)

#declare Xs = array[5] { -44, -22, 0, 22, 44 }
#declare T_Old = Masonry(<0.66, 0.60, 0.52>, 0.45)
StoneBridge(Xs, 17, 6.5, 1.8, 10, 9, -70, 70, T_Old)

// river banks with quay walls and a row of houses on the far side
#declare T_Wall = Masonry(<0.58, 0.55, 0.50>, 0.6)
box { <-500, -3, 60>, <500, 6, 400> texture { T_Wall } }
box { <-500, -3, -400>, <-60, 10, 400> texture { T_Wall } }
box { <60, -3, -400>, <500, 10, 400> texture { T_Wall } }
#declare S = seed(17);
#declare X = -220;
#while (X < 220)
  #declare W = 6 + 4 * rand(S);
  #declare Hh = 9 + 8 * rand(S);
  #declare Wall = <0.85 + 0.12 * rand(S), 0.78 + 0.14 * rand(S), 0.62 + 0.2 * rand(S)>;
  #if (rand(S) < 0.2) #declare Wall = <0.95, 0.94, 0.90>; #end
  object { House(W, 11, Hh, Wall, <0.52, 0.22, 0.14>) translate <X, 6, 64 + 3 * rand(S)> }
  #declare X = X + W + 0.15;
#end
// a church tower behind the houses
union {
  box { <-8, 6, 84>, <0, 38, 92> texture { WindowWall(<0.86, 0.82, 0.72>, 8) finish { ambient 0 diffuse 0.8 } } }
  cone { <-4, 38, 88>, 5.6, <-4, 55, 88>, 0 pigment { srgb <0.30, 0.40, 0.36> } finish { ambient 0 diffuse 0.8 } }
}
// wooded hills far behind
#declare Hills = height_field {
  function 400, 400 { min(1 - y, 0.25) * 4 * (0.45 + 0.8 * (f_noise3d(x * 6, 2, (1 - y) * 4) - 0.5)) }
  smooth
  scale <2400, 140, 1200>
  translate <-1200, 0, 180>
}
object { Hills texture { ForestFloor(<0.26, 0.38, 0.20>, 5) } }

camera {
  location <-52, 3.0, -95>
  look_at <4, 8, 0>
  angle 58
  right x * image_width / image_height
}
