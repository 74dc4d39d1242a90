// The collision unit: plain records and functions for swept-sphere tests,
// shared by collisions, picking and the mesh collider tree. Coordinates are
// the engine's interface coordinates (left-handed, z forward).
#pragma once

struct ColTree;

struct ColVector {
    float x = 0, y = 0, z = 0;
};

inline ColVector ColVectorSet(float x, float y, float z) { return {x, y, z}; }
inline ColVector operator+(ColVector a, ColVector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline ColVector operator-(ColVector a, ColVector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline ColVector operator*(ColVector a, float f) { return {a.x * f, a.y * f, a.z * f}; }
inline float Dot(ColVector a, ColVector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline ColVector Cross(ColVector a, ColVector b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(ColVector v);
ColVector Normalise(ColVector v);

// Points origin + direction * t, t from 0 to 1.
struct ColLine {
    ColVector origin, direction;
};
inline ColLine ColLineSet(ColVector origin, ColVector direction) { return {origin, direction}; }

// Three row vectors: p maps to p.x * row[0] + p.y * row[1] + p.z * row[2].
struct ColMatrix {
    ColVector row[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};
inline ColMatrix ColMatrixSet(ColVector i, ColVector j, ColVector k) { return {{i, j, k}}; }

struct ColTransform {
    ColMatrix matrix;
    ColVector translation;
};
inline ColTransform ColTransformSet(const ColMatrix& m, ColVector t) { return {m, t}; }
ColVector Apply(const ColTransform& tf, ColVector p);
ColVector ApplyLinear(const ColMatrix& m, ColVector p);
// General inverse (cofactors over the determinant); false when singular.
bool Invert(const ColTransform& tf, ColTransform& out);

// The nearest contact offered so far.
struct ColResult {
    float time = 1;
    ColVector normal;
    int surface = 0;   // from 1; 0 when not on a triangle
    int triangle = 0;  // within its surface, from 0
};

// Takes the contact when it is not later than the best so far, the line
// moves against the normal and the contact is at most 0.001 behind the start.
bool ColResultAccept(ColResult& result, const ColLine& line, float t, ColVector normal);

bool SweepSphereSphere(ColResult& result, const ColLine& line, float radius, ColVector centre,
                       float targetRadius);
bool SweepSphereTriangle(ColResult& result, const ColLine& line, float radius, ColVector a,
                         ColVector b, ColVector c);
bool SweepSphereEdge(ColResult& result, const ColLine& line, float radius, ColVector edgeNormal,
                     ColVector p, ColVector q, ColVector faceNormal);
struct ColBox {
    ColVector min, max;
};
bool SweepSphereBox(ColResult& result, const ColLine& line, float radius, const ColBox& box);

// One moving ellipsoid, turned into a sphere of its x radius by scaling y.
struct ColPlane {
    ColVector n;
    float d = 0;
};
struct ColSweep {
    ColVector destination;  // y scaled
    ColVector current;      // y scaled
    ColVector radii;
    ColVector start;  // unscaled
    float sphereRadius = 1;
    float yScale = 1, invYScale = 1;
    int planeCount = 0;
    ColPlane planes[2];
    ColLine line;
    ColVector initialDirection;
    float remaining = 0, remainingHorizontal = 0;
    int passes = 0;
    float targetRadius = 1;
    ColBox targetBox{{1, 1, 1}, {1, 1, 1}};
};

// Last results of the unit, read back by the Col* readers.
struct ColLastResults {
    ColVector final, impact, normal;
    float time = 0;
    int surface = 0, triangle = 0;
};
ColLastResults& ColLast();
inline float ColFinalX() { return ColLast().final.x; }
inline float ColFinalY() { return ColLast().final.y; }
inline float ColFinalZ() { return ColLast().final.z; }
inline float ColImpactX() { return ColLast().impact.x; }
inline float ColImpactY() { return ColLast().impact.y; }
inline float ColImpactZ() { return ColLast().impact.z; }
inline float ColNormalX() { return ColLast().normal.x; }
inline float ColNormalY() { return ColLast().normal.y; }
inline float ColNormalZ() { return ColLast().normal.z; }
inline float ColTime() { return ColLast().time; }
inline int ColSurface() { return ColLast().surface; }
inline int ColTriangle() { return ColLast().triangle; }

ColSweep ColSweepCreate(ColVector destination, ColVector start, ColVector radii);
void ColSweepSetTarget(ColSweep& sweep, float radius, ColBox box);
// method: 1 sphere, 2 polygons of `tree`, 3 box.
bool ColSweepTest(const ColLine& line, float radius, const ColTransform& transform,
                  const ColTree* tree, int method, ColResult& result, const ColSweep& sweep);
bool ColSweepDetect(ColSweep& sweep, ColResult& result, const ColTransform& transform,
                    const ColTree* tree, int method);
// Answers true while another pass is needed. response: 1 stop, 2 slide,
// 3 slide without sliding down.
bool ColSweepRespond(ColSweep& sweep, ColResult& result, int response);
// The impact point of `result` on the current pass, unscaled.
ColVector ColSweepImpactPoint(const ColSweep& sweep, const ColResult& result);
// False when no pass was done; otherwise ColLast().final holds where the
// entity ends.
bool ColSweepFinish(ColSweep& sweep);
