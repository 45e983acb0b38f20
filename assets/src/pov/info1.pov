// About box, first photograph: a red steel tied-arch bridge across a small
// harbour, boats at the quays, a row of houses behind.
#version 3.7;
#include "common.inc"

camera {
  location <-22, 3.6, -92>
  look_at <4, 11.5, 0>
  angle 60
  right x * 394 / 262
}

CloudySky(<0.78, 0.84, 0.90>, <0.62, 0.74, 0.89>, <0.36, 0.54, 0.84>, <1.0, 1.0, 1.0>, 0.45, 3.1)
fog { fog_type 2 distance 900 color srgb <0.78, 0.84, 0.90> fog_offset 0 fog_alt 80 }

light_source { <-3000, 4200, -2600> srgb <1.0, 0.96, 0.88> * 1.5 }
light_source { <2000, 3000, -3000> srgb <0.55, 0.65, 0.85> * 0.35 shadowless }
light_source { <0, 5000, 0> srgb <0.55, 0.65, 0.85> * 0.3 shadowless }

#declare Quay = 3.2;       // quay height above the water
#declare DeckY = 7.5;
#declare Span = 84;

Water(0, <0.10, 0.20, 0.24>, 0.55, 1.5)

// quay walls and the land around the basin
#declare T_QuayWall = Masonry(<0.62, 0.58, 0.52>, 0.7)
#declare T_Paving = texture {
  pigment { granite scale 3 color_map { [0 srgb <0.52, 0.50, 0.47>] [1 srgb <0.62, 0.60, 0.56>] } }
  finish { ambient 0 diffuse 0.8 }
}
union {
  box { <-400, -3, -400>, <-Span / 2 - 2, Quay, 400> }
  box { <Span / 2 + 2, -3, -400>, <400, Quay, 400> }
  box { <-400, -3, 46>, <400, Quay, 400> }
  texture { T_Paving }
}
// masonry faces towards the water
box { <-Span / 2 - 2.3, -3, -400>, <-Span / 2 - 2, Quay, 46> texture { T_QuayWall } }
box { <Span / 2 + 2, -3, -400>, <Span / 2 + 2.3, Quay, 46> texture { T_QuayWall } }
box { <-Span / 2 - 2, -3, 45.7>, <Span / 2 + 2, Quay, 46> texture { T_QuayWall } }
// bollards along the quay edges
#declare I = -110;
#while (I < 40)
  cylinder { <-Span / 2 - 3, Quay, I>, <-Span / 2 - 3, Quay + 0.7, I>, 0.25 pigment { srgb 0.12 } }
  cylinder { <Span / 2 + 3, Quay, I>, <Span / 2 + 3, Quay + 0.7, I>, 0.25 pigment { srgb 0.12 } }
  #declare I = I + 14;
#end

// abutments carry the road up to the bridge
#declare T_Abut = Masonry(<0.66, 0.62, 0.56>, 0.6)
box { <-Span / 2 - 14, Quay - 0.1, -7>, <-Span / 2 + 1, DeckY - 1.2, 7> texture { T_Abut } }
box { <Span / 2 - 1, Quay - 0.1, -7>, <Span / 2 + 14, DeckY - 1.2, 7> texture { T_Abut } }
box { <-Span / 2 - 60, Quay, -6.5>, <-Span / 2 - 14, DeckY - 1.2, 6.5> texture { T_Abut } }
box { <Span / 2 + 14, Quay, -6.5>, <Span / 2 + 60, DeckY - 1.2, 6.5> texture { T_Abut } }

// the bridge
#declare T_Red = Steel(<0.72, 0.10, 0.07>)
ArchBridge(Span, 17, DeckY - 0.8, DeckY, 6.5, 1.6, 1.1, 4.2, 1, T_Red, T_ConcreteDark)

// boats at the quays
#declare S = seed(5);
#declare Zb = -104;
#while (Zb < -14)
  #declare Len = 6 + 5 * rand(S);
  #declare Col = <0.85 + 0.1 * rand(S), 0.85, 0.82>;
  #if (rand(S) < 0.35) #declare Col = <0.12, 0.22, 0.45>; #end
  #if (rand(S) < 0.2) #declare Col = <0.75, 0.55, 0.20>; #end
  object { Boat(Len, Len * 0.36, Col, (rand(S) < 0.5 ? 1 : 0), S)
           rotate y * (90 + 8 * (rand(S) - 0.5)) translate <-Span / 2 + 2.5 + Len * 0.2, 0, Zb> }
  #declare Zb = Zb + Len * 0.45 + 2.5 + 3 * rand(S);
#end
#declare Zb = -100;
#while (Zb < -20)
  #declare Len = 7 + 5 * rand(S);
  #declare Col = <0.90, 0.90, 0.88>;
  #if (rand(S) < 0.4) #declare Col = <0.55, 0.08, 0.08>; #end
  object { Boat(Len, Len * 0.36, Col, (rand(S) < 0.6 ? 1 : 0), S)
           rotate y * (-90 + 8 * (rand(S) - 0.5)) translate <Span / 2 - 2.5 - Len * 0.2, 0, Zb> }
  #declare Zb = Zb + Len * 0.5 + 3 + 5 * rand(S);
#end
// floating pontoons with boats on both sides
#macro Pontoon(X0, X1, Z, Side)
  box { <min(X0, X1), 0, Z - 1.2>, <max(X0, X1), 0.5, Z + 1.2>
        pigment { srgb <0.55, 0.50, 0.44> } finish { ambient 0 diffuse 0.8 } }
  #local Xb = X0 + Side * 3;
  #while ((Xb - X1) * Side < -2)
    #local Len = 6 + 4 * rand(S);
    #local Col = <0.93, 0.93, 0.90>;
    #if (rand(S) < 0.3) #local Col = <0.10, 0.20, 0.42>; #end
    #if (rand(S) < 0.2) #local Col = <0.62, 0.10, 0.08>; #end
    // moored alongside, on the near side of the pontoon
    object { Boat(Len, Len * 0.36, Col, (rand(S) < 0.6 ? 1 : 0), S)
             rotate y * ((rand(S) < 0.5 ? 0 : 180) + 3 * (rand(S) - 0.5))
             translate <Xb + Side * Len / 2, 0, Z - 1.5 - Len * 0.18> }
    #local Xb = Xb + Side * (Len + 1.0 + 1.5 * rand(S));
  #end
#end
Pontoon(-Span / 2 - 2, -8, -52, 1)
Pontoon(Span / 2 + 2, 12, -30, -1)
// one boat under way in the basin
object { Boat(9, 3.2, <0.92, 0.92, 0.9>, 0, S) rotate y * 160 translate <8, 0, -66> }

// houses along the far quay
#declare X = -150;
#while (X < 150)
  #declare W = 7 + 4 * rand(S);
  #declare Hh = 8 + 7 * rand(S);
  #declare Wall = <0.80 + 0.15 * rand(S), 0.72 + 0.15 * rand(S), 0.55 + 0.2 * rand(S)>;
  #if (rand(S) < 0.25) #declare Wall = <0.95, 0.94, 0.90>; #end
  #if (rand(S) < 0.15) #declare Wall = <0.62, 0.72, 0.78>; #end
  object { House(W, 10, Hh, Wall, <0.55, 0.24, 0.16>) translate <X, Quay, 56 + 6 * rand(S)> }
  #declare X = X + W + 0.2;
#end

// wooded hills behind the town
// (in a function height field y runs against z, hence 1 - y)
#declare Hills = height_field {
  function 500, 500 {
    min(1 - y, 0.25) * 4 * (0.45 + 0.8 * (f_noise3d(x * 7, 0, (1 - y) * 4) - 0.5)
                             + 0.25 * (f_noise3d(x * 30, 1, (1 - y) * 20) - 0.5))
  }
  smooth
  scale <2400, 190, 1400>
  translate <-1200, 0, 140>
}
object { Hills texture { ForestFloor(<0.26, 0.38, 0.20>, 5) } }
