// Main picture: a flat girder bridge deck across a wooded valley, seen from
// the side. The program draws the arch, the loads and a train over it, so the
// deck's top edge must fall on picture row 230 of 340 and be exactly level.
#version 3.7;
#include "common.inc"

#declare ImgW = 389;
#declare ImgH = 340;
#declare EdgeRow = 230;      // first picture row of the deck

#declare DeckTop = 62;       // road level above the valley floor
#declare DeckZ = 150;        // front face of the deck
#declare FasciaD = 4.0;      // depth of the fascia seen from the side
#declare CamY = DeckTop - 0.4;  // just below road level: the road surface stays hidden

// Vertical field of view and the pitch that puts the deck edge on EdgeRow.
#declare VFov = 25.0;
#declare Dir = 0.5 / tand(VFov / 2);
#declare Elev = atand((DeckTop - CamY) / DeckZ);
#declare Pitch = Elev - atand((0.5 - EdgeRow / ImgH) / Dir);

camera {
  location <0, 0, 0>
  direction z * Dir
  up y
  right x * ImgW / ImgH
  rotate -Pitch * x
  translate <0, CamY, 0>
}

ClearSky(<0.58, 0.69, 0.86>, <0.55, 0.67, 0.86>, <0.47, 0.61, 0.85>)
// Haze thinning with height: the far hills fade, the sky keeps its blue.
fog { fog_type 2 distance 1150 color srgb <0.63, 0.71, 0.84> fog_offset 0 fog_alt 180 }

light_source { <-6000, 4500, -1800> srgb <1.0, 0.97, 0.90> * 1.25 }
light_source { <0, 800, -3000> srgb <0.55, 0.62, 0.75> * 0.45 shadowless }
light_source { <0, 5000, 0> srgb <0.60, 0.68, 0.80> * 0.35 shadowless }

// ---- terrain: a valley running away from the camera, hills far behind
#declare Noise = function(x, z) { f_noise3d(x, 0, z) - 0.5 }
#declare Side = function(x, z) {
  250 * (1 - exp(-pow(max(abs(x) - 90 - 0.12 * z, 0) / (260 + 0.10 * z), 2)))
}
#declare Far = function(z) { max(min((z - 2500) / 3500, 1), 0) }
#declare FH = function(x, z) {
  20
  + Side(x, z)
  + 40 * Noise(x / 320, z / 320)
  + 10 * Noise(x / 70, z / 70)
  + Far(z) * (480 + 600 * Noise(x / 1900, z / 1500) + 120 * Noise(x / 450, z / 450))
  // a wooded ridge where the valley bends, in front of the far mountains
  + 150 * exp(-pow((z - 2300) / 450, 2)) * (0.75 + 1.2 * Noise(x / 500, z / 500))
}

#declare Ground = height_field {
  function 1000, 1000 { FH(-5000 + x * 10000, 60 + (1 - y) * 13000) / 1000 }
  smooth
  scale <10000, 1000, 13000>
  translate <-5000, -20, 60>
}

// Meadows in the far valley floor, forest elsewhere.
#undef TreeDensity
#declare TreeDensity = function(x, y, z) {
  select(z - 500, 1, min(max((f_noise3d(x / 140, 7, z / 220) - 0.30) * 8 + (y - 5) / 12, 0), 1))
}
#declare T_Meadow = texture {
  pigment { granite scale 30 color_map { [0 srgb <0.52, 0.60, 0.34>] [1 srgb <0.62, 0.66, 0.40>] } }
  normal { bumps 0.2 scale 5 }
  finish { diffuse 0.8 ambient 0 }
}
object {
  Ground
  texture {
    function { TreeDensity(x, y, z) }
    texture_map {
      [0.00 T_Meadow]
      [0.35 T_Meadow]
      [0.50 ForestFloor(<0.30, 0.42, 0.22>, 6)]
      [1.00 ForestFloor(<0.30, 0.42, 0.22>, 6)]
    }
  }
}

// Trees on the slopes and the floor of the valley behind the bridge.
Forest(Ground, -120, 120, 170, 420, 7, 12, 22, -10, 400,
       <0.32, 0.46, 0.22>, <0.20, 0.32, 0.20>, 0.35, 11)
Forest(Ground, -260, 260, 420, 900, 9, 14, 24, -10, 400,
       <0.32, 0.46, 0.22>, <0.20, 0.32, 0.20>, 0.35, 12)
Forest(Ground, -520, 520, 900, 1600, 12, 16, 26, -10, 400,
       <0.32, 0.46, 0.22>, <0.20, 0.32, 0.20>, 0.35, 13)

// ---- the bridge: a long girder on slender piers
union {
  // road slab with its cornice; its front top edge is the line the train stands on
  box { <-700, DeckTop - 1.3, DeckZ>, <700, DeckTop, DeckZ + 12> }
  // drip groove under the cornice
  box { <-700, DeckTop - 1.45, DeckZ + 0.25>, <700, DeckTop - 1.3, DeckZ + 11.75> }
  // box girder set back under the cantilever
  box { <-700, DeckTop - FasciaD, DeckZ + 1.6>, <700, DeckTop - 1.0, DeckZ + 10.4> }
  texture { T_Concrete }
}

#macro Pier(X)
  union {
    // bearing head
    box { <X - 2.2, DeckTop - FasciaD - 1.2, DeckZ + 2.0>, <X + 2.2, DeckTop - FasciaD, DeckZ + 10.0> }
    // shaft, slightly tapered by two wedges
    prism {
      linear_sweep linear_spline
      DeckZ + 2.6, DeckZ + 9.4, 5,
      <X - 1.6, DeckTop - FasciaD - 1.2>, <X + 1.6, DeckTop - FasciaD - 1.2>,
      <X + 2.3, -25>, <X - 2.3, -25>, <X - 1.6, DeckTop - FasciaD - 1.2>
      rotate -90 * x
      scale <1, 1, -1>
    }
    texture { T_Concrete }
  }
#end
Pier(-27)
Pier(19)
