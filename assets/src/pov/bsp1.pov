// Bridge examples, first photograph: a masonry railway viaduct with a row
// of round arches across a wooded valley.
#version 3.7;
#include "common.inc"

camera {
  location <-62, 22, -165>
  look_at <5, 21, 0>
  angle 62
  right x * image_width / image_height
}

CloudySky(<0.80, 0.85, 0.90>, <0.62, 0.74, 0.89>, <0.38, 0.56, 0.85>, <1.0, 1.0, 1.0>, 0.5, 7.7)
fog { fog_type 2 distance 1400 color srgb <0.78, 0.84, 0.90> fog_offset 0 fog_alt 60 }

light_source { <-2500, 3000, -2200> srgb <1.0, 0.95, 0.86> * 1.5 }
light_source { <2000, 3000, -3000> srgb <0.55, 0.65, 0.85> * 0.35 shadowless }
light_source { <0, 5000, 0> srgb <0.55, 0.65, 0.85> * 0.3 shadowless }

#declare Noise = function(x, z) { f_noise3d(x, 0, z) - 0.5 }
#declare Ramp = function(v) { min(max(v, 0), 1) }
#declare FH = function(x, z) {
  6
  + 34 * pow(Ramp((abs(x - 0.04 * z) - 40) / 120), 1.2)
  + 10 * Noise(x / 80, z / 80) + 3 * Noise(x / 20, z / 20)
  + Ramp((z - 500) / 500) * 70 * (0.6 + Noise(x / 300, z / 300))
}
#declare Ground = height_field {
  function 600, 600 { max(FH(-1000 + x * 2000, -500 + (1 - y) * 2500), 0) / 200 }
  smooth
  scale <2000, 200, 2500>
  translate <-1000, -6, -500>
}
object { Ground Landscape(<0.48, 0.58, 0.28>, <0.28, 0.40, 0.20>, <0.52, 0.50, 0.45>, 4) }
// a river on the valley floor
plane { y, 0.3 texture { pigment { srgb <0.25, 0.34, 0.36> } finish { ambient 0 diffuse 0.4 reflection 0.3 } } }

#declare T_Stone = Masonry(<0.64, 0.58, 0.50>, 0.6)
#declare T_Cap = Masonry(<0.72, 0.68, 0.62>, 0.5)
Viaduct(-145, 12, 15, 5.0, 27, 36, -6, 8, 1.2, T_Stone, T_Cap)

Forest(Ground, -300, 300, -35, 450, 6, 9, 16, 1.2, 200, <0.32, 0.46, 0.22>, <0.20, 0.32, 0.20>, 0.3, 41)
// a few trees close by frame the view
#declare S = seed(8);
#macro TreeAt(X, Z, H)
  #local P = trace(Ground, <X, 500, Z>, -y);
  Broadleaf(P - y * 0.3, H, <0.30, 0.44, 0.20>, S)
#end
TreeAt(-4, -118, 17)
TreeAt(3, -108, 14)
TreeAt(-10, -104, 12)
TreeAt(-112, -92, 15)
TreeAt(-100, -80, 11)
