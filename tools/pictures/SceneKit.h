// Pieces of the illustrated backgrounds: skies, hills, trees, rooms in
// gentle perspective, furniture. Light comes from the upper left.
#pragma once

#include "DrawKit.h"

namespace scene {

// Sky from the top colour to the horizon colour over (0, 0)-(w, horizonY).
void sky(cairo_t* cr, double w, double horizonY, const TColor& top, const TColor& bottom);
void sun(cairo_t* cr, double x, double y, double r);
void cloud(cairo_t* cr, double x, double y, double s, double alpha = 0.95);
// A band of rolling hills whose crest runs about y with the given amplitude.
void hills(cairo_t* cr, double w, double h, double y, double amp, double phase,
           const TColor& top, const TColor& bottom);
void tree(cairo_t* cr, double x, double groundY, double s, const TColor& leaves);
void pine(cairo_t* cr, double x, double groundY, double s, const TColor& leaves);
void bush(cairo_t* cr, double x, double groundY, double s, const TColor& leaves);
void flowers(cairo_t* cr, TRand& rnd, double x0, double y0, double x1, double y1, int n);
void grassTufts(cairo_t* cr, TRand& rnd, double x0, double y0, double x1, double y1, int n,
                const TColor& ink);
void fence(cairo_t* cr, double x0, double x1, double groundY, double h, const TColor& paint);
void house(cairo_t* cr, double x, double groundY, double s, const TColor& walls, const TColor& roof);

// A room: back wall, two side walls and a floor, converging on (400, vy).
struct TRoom {
    double backTop = 0, backBottom = 330;  // back wall rows
    double backLeft = 110, backRight = 690;
    TColor wall, wallShade, floor, floorLine, skirting;
};
void room(cairo_t* cr, const TRoom& r);
void wallStripes(cairo_t* cr, const TRoom& r, const TColor& stripe, double pitch);
void floorPlanks(cairo_t* cr, const TRoom& r, int boards);
void floorTiles(cairo_t* cr, const TRoom& r, int cols, int rows, const TColor& alt);
void window(cairo_t* cr, double x, double y, double w, double h, const TColor& frame, bool night = false);
void sunPatch(cairo_t* cr, double x, double y, double w, double h, double skew);
void rug(cairo_t* cr, double cx, double cy, double rx, double ry, const TColor& c, const TColor& border);
void picture(cairo_t* cr, double x, double y, double w, double h, const TColor& frame, int motif);
void lamp(cairo_t* cr, double x, double floorY, double h, const TColor& shade);
void plant(cairo_t* cr, double x, double floorY, double s);
void shelf(cairo_t* cr, double x, double y, double w, const TColor& wood);
void door(cairo_t* cr, double x, double y, double w, double h, const TColor& paint);
// A soft shadow ellipse on the floor under furniture.
void floorShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.18);
// A vignette that calms the edges a little.
void vignette(cairo_t* cr, double w, double h, double alpha);
// Path of a gravel or earth path from the bottom toward the horizon.
void path(cairo_t* cr, double bottomX0, double bottomX1, double topX0, double topX1,
          double topY, double bottomY, const TColor& c);
void water(cairo_t* cr, double cx, double cy, double rx, double ry);

}  // namespace scene
