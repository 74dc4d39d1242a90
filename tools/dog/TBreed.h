// A breed recipe: the body's proportions (silhouette first) and its coat
// (colours and markings second). All lengths are model units of a dog whose
// withers stand about 500 high; the breed's `scale` sizes it in the game.
#pragma once

#include <string>
#include <vector>

#include "tools/dog/DogMath.h"

namespace dog {

struct Rgb {
    float r = 0, g = 0, b = 0;
};
Rgb hex(unsigned rgb);
Rgb mix(const Rgb& a, const Rgb& b, float t);

enum class EarKind { Erect, Floppy, Long, Rose };
// Otter: thick at the root, tapering to a point, carried level.
enum class TailKind { Straight, Curled, Low, Stub, Plume, Otter };

struct TShape {
    float legLen = 300;     // ground to the shoulder joint
    float bodyLen = 420;    // shoulder joint to hip joint
    float chestW = 95, chestH = 120;  // half width, half depth of the chest
    float hipW = 80, hipH = 95;
    float neckLen = 150;
    float neckAngle = 55;   // degrees above horizontal
    float neckR = 60;
    float headR = 95;       // skull radius
    float dome = 1;         // the skull's height: above 1 an apple dome, below 1 a flat skull
    float muzzleLen = 110;
    float muzzleR = 42;
    EarKind ears = EarKind::Floppy;
    float earLen = 120, earW = 60;
    float earSpread = 0.3f; // how far erect ears lean out and sit apart (1: at 45 degrees)
    TailKind tail = TailKind::Straight;
    float tailLen = 260, tailR = 22;
    float legR = 30;        // upper leg radius
    float pawR = 30;
    float coat = 0;         // 0 short, 1 medium, 2 long (fringes and volume)
    float mane = 0;         // a ruff round the neck and a bib on the chest (0 none, 1 full)
    float pompoms = 0;      // a clipped coat: topknot, leg bracelets and a tail pompom
    float topknot = 0;      // a tuft of coat tied up on the crown (a clipped coat has its own)
    float drape = 0;        // a silky coat hanging from the trunk toward the ground (0 none, 1 to the paws)
    float furnish = 0;      // long facial hair: a beard under the muzzle, a moustache and a fall down the cheeks
    float wrinkles = 0;     // a flat face's folds: a roll of skin over the nose that stands the nose forward
    float eyeSize = 1;      // the eyeball's size against the skull's
    float pant = 1;         // how far the mouth hangs open at rest (0 shut)
    bool tongueOut = false; // a panting tongue lolls over the lower lip
    float shiftZ = 0;       // moves the whole dog along z (set by the generator)

    // Every length times k (the generator's size normalisation).
    TShape scaled(float k) const;
    // The game's look on top of the recipe: bigger head and paws, fuller
    // body, rounder legs.
    TShape stylised() const;
};

// A soft-edged region of colour. Positions and sizes are relative to an
// anchor on the dog, in that anchor's unit, so a recipe keeps its markings
// whatever the proportions: Body = the shoulder-height point above the middle
// of the back (unit: leg length), Skull (unit: head radius), TailTip (unit:
// tail length); Below/Above compare the height in leg lengths.
struct TMark {
    enum Kind { Blob, Below, Above } kind = Blob;
    enum Anchor { Body, Skull, TailTip } anchor = Body;
    V3 center;
    V3 radius{1, 1, 1};
    float level = 0;
    float soft = 0.1f;       // edge width, anchor units
    Rgb color;
    unsigned parts = 0;      // bit mask of body parts (1 << Part, TPiece.h); 0 = all
};

struct TCoat {
    Rgb base;
    Rgb belly;            // underside gradient
    float bellyAmount = 0.5f;
    Rgb nose = hex(0x3a2a26);
    Rgb eye = hex(0x2b1d18);
    std::vector<TMark> marks;  // painted in order over the base
    float shine = 0.25f;       // back highlight strength
    Rgb tongue = hex(0xD9707E);
    // Spots scattered over the whole skin: one in each cell of a grid of
    // this size (leg lengths) that has one, up to spotSize cells across.
    Rgb spot;
    float spotCell = 0, spotSize = 0;
    float curls = 0;           // a woolly ringlet texture, 0..1
    float strands = 0;         // a silky coat's hair lit in fine streaks, 0..1
    // Brindle: dark wavy stripes running down the flanks and legs.
    Rgb stripe;
    float stripes = 0;         // 0 none, 1 strong
};

struct TBreed {
    std::string id;       // breed id in data/rasy.dat
    std::string file;     // base file name of meshes and textures
    std::string title;    // shown in the carousel
    std::string opis;     // description
    std::string sound;    // dog sound scheme: maly, sredni, duzy
    float scale = 1;      // breed scale (in-game size)
    int traits[5][2];     // innate trait ranges
    TShape shape;
    TCoat coat;
};

const std::vector<TBreed>& breeds();

}  // namespace dog
