/*
 * Builds the table of dog breeds, each a set of body proportions plus coat colours and markings,
 * and hands out one shared read-only list. A recipe starts from the default shape and coat,
 * overrides what sets the breed apart, appends its marks and is copied into the list. Small
 * builders turn a colour number, an anchor or height and a body-part mask into a mark. Marks are
 * painted in list order, so a later one covers an earlier one where they overlap. The two shape
 * methods return changed copies and leave the stored recipe alone.
 */
#include "tools/dog/TBreed.h"

namespace dog {

// Takes red from bits 16-23, green from 8-15 and blue from 0-7, and maps 0..255 to 0..1: 0xDDAA60
// gives 221, 170, 96, or about 0.87, 0.67, 0.38. Bits above the 24th are masked off. The default
// colours in TCoat are made with it too.
Rgb hex(unsigned v) { return {float((v >> 16) & 255) / 255.f, float((v >> 8) & 255) / 255.f, float(v & 255) / 255.f}; }

// Blends channel by channel from a (t = 0) to b (t = 1). t is passed on as it comes, so the caller
// keeps it in range.
Rgb mix(const Rgb& a, const Rgb& b, float t) {
    return {lerpf(a.r, b.r, t), lerpf(a.g, b.g, t), lerpf(a.b, b.b, t)};
}

// Multiplies the lengths alone. Angles, ratios and strengths such as neckAngle, dome, earSpread or
// coat stay put, so the dog changes size but not build: at k = 0.5 a legLen of 300 becomes 150
// while a neckAngle of 55 stays 55.
TShape TShape::scaled(float k) const {
    TShape s = *this;
    // The pointers aim into the copy s, not into this. A new length in TShape has to be listed
    // here too, or it keeps its old size while the rest of the dog is scaled. shiftZ belongs in
    // the list because it is a distance in the same units.
    for (float* f : {&s.legLen, &s.bodyLen, &s.chestW, &s.chestH, &s.hipW, &s.hipH, &s.neckLen, &s.neckR,
                     &s.headR, &s.muzzleLen, &s.muzzleR, &s.earLen, &s.earW, &s.tailLen, &s.tailR, &s.legR,
                     &s.pawR, &s.shiftZ})
        *f *= k;
    return s;
}

TShape TShape::stylised() const {
    TShape s = *this;
    s.headR *= 1.22f;
    s.muzzleR *= 1.15f;
    s.muzzleLen *= 0.9f;
    s.chestW *= 1.18f;
    s.chestH *= 1.08f;
    s.hipW *= 1.18f;
    s.hipH *= 1.05f;
    s.bodyLen *= 0.9f;
    s.neckR *= 1.15f;
    s.legR *= 1.45f;
    s.pawR *= 1.3f;
    s.earW *= 1.4f;
    s.earLen *= 1.25f;
    s.tailR *= 1.2f;
    return s;
}

namespace {

// Part bits (see TPiece.h): torso 0, neck 1, head 2, muzzle 3, jaw 4, eyes 6-7,
// ears 8-9, tail 10, legs 11-14, paws 15-18.
constexpr unsigned bit(int p) { return 1u << p; }
// Masks are joined with | to aim a mark at several parts. kHead is the skull's bit alone: a mark
// meant to run on over the muzzle, jaw or ears has to name those as well.
constexpr unsigned kHead = bit(2), kMuzzle = bit(3), kJaw = bit(4), kEars = bit(8) | bit(9),
                   kTail = bit(10), kTorso = bit(0), kNeck = bit(1),
                   kLegs = bit(11) | bit(12) | bit(13) | bit(14), kPaws = bit(15) | bit(16) | bit(17) | bit(18);

// A soft-edged ellipsoid. c and r are in the anchor's unit (leg length, head radius or tail
// length), not model units, so the same numbers fit a dog of other proportions. Leaving parts at 0
// lets the mark reach the whole body.
TMark blob(TMark::Anchor a, V3 c, V3 r, unsigned color, float soft, unsigned parts = 0) {
    TMark m;
    m.kind = TMark::Blob;
    m.anchor = a;
    m.center = c;
    m.radius = r;
    m.color = hex(color);
    m.soft = soft;
    m.parts = parts;
    return m;
}
// Colours what lies lower than level, given in leg lengths from the ground: 0.5 on a dog with
// 300-unit legs is 150 units up. The anchor and radius keep their defaults, since a height mark is
// described by level and soft.
TMark below(float level, unsigned color, float soft, unsigned parts = 0) {
    TMark m;
    m.kind = TMark::Below;
    m.level = level;
    m.color = hex(color);
    m.soft = soft;
    m.parts = parts;
    return m;
}
// Same fields as below(), with the kind switched afterwards so the colour goes on the upper side
// of the level.
TMark above(float level, unsigned color, float soft, unsigned parts = 0) {
    TMark m = below(level, color, soft, parts);
    m.kind = TMark::Above;
    return m;
}
// Paints whole parts in one flat colour by way of a height mark: a level 100 leg lengths under the
// ground lies beneath the entire dog, so the part mask alone decides where the colour lands. Do
// not pass 0 for parts, as that means the whole body.
TMark onParts(unsigned parts, unsigned color) { return above(-100, color, 0.01f, parts); }

// Short names for the recipes below. Body marks are measured in leg lengths, Skull marks in head
// radii and TailTip marks in tail lengths, so equal numbers on different anchors are different
// sizes.
constexpr TMark::Anchor Body = TMark::Body, Skull = TMark::Skull, TailTip = TMark::TailTip;

// Builds the recipes one after another; their order here is their order in breeds(). A recipe is a
// plain aggregate filled by position, so adding or moving a field in TBreed means changing the
// initialisers below.
std::vector<TBreed> makeBreeds() {
    std::vector<TBreed> list;
    // Takes its breed by value: add(b) copies the finished recipe and the copy is moved into the
    // list. Changes made to b after that call are lost, so it has to come last in a block.
    auto add = [&](TBreed b) { list.push_back(std::move(b)); };

    {  // Labrador: the friendly all-rounder, plain yellow coat.
        // The positions are id, file, title, description, sound, scale, five low-high trait
        // ranges, then an empty shape and coat that start from their defaults. A field not set
        // below keeps its TShape or TCoat value; here earW stays 60 and neckR stays 60.
        TBreed b{"LABRADOR", "labrador", "Labrador", "Cheerful, gentle and always up for a game. Loves water and fetching.", "duzy", 1.0f, {{50, 80}, {50, 75}, {55, 85}, {60, 95}, {40, 70}}, {}, {}};
        // Square: legs as long as the chest is deep, a back as level as a
        // table, a short coupling and a thick otter tail carried level.
        TShape& s = b.shape;
        s.legLen = 345; s.bodyLen = 325; s.chestW = 92; s.chestH = 108; s.hipW = 86; s.hipH = 104;
        s.neckLen = 140; s.neckAngle = 50; s.headR = 92; s.muzzleLen = 112; s.muzzleR = 43;
        s.legR = 27; s.pawR = 29;
        s.ears = EarKind::Floppy; s.earLen = 105;
        s.tail = TailKind::Otter; s.tailLen = 240; s.tailR = 34;
        // pant sets how far the jaw hangs at rest and tongueOut adds the tongue over the lip, so
        // the two are raised together.
        s.pant = 1.3f; s.tongueOut = true;
        b.coat.base = hex(0xDDAA60);
        b.coat.belly = hex(0xF3D9A8);
        // The ears have their own part bits, so this darker shade stops at the ear and leaves the
        // skull in the base colour.
        b.coat.marks.push_back(onParts(kEars, 0xD09A55));
        add(b);
    }
    {  // Dachshund: long and low, long ears, red-brown.
        TBreed b{"JAMNIK", "jamnik", "Dachshund", "Long, low and brave. A little tracker with a big heart and a will of its own.", "maly", 0.75f, {{30, 60}, {50, 80}, {40, 70}, {50, 85}, {60, 90}}, {}, {}};
        TShape& s = b.shape;
        // The low build comes from the ratio: a bodyLen of 580 over a legLen of 170 is about 3.4,
        // against 1.4 for the defaults. The scale in the initialiser sets the size in the game, so
        // leg lengths of two recipes compare build, not size.
        s.legLen = 170; s.bodyLen = 580; s.chestW = 80; s.chestH = 95; s.hipW = 70; s.hipH = 80;
        s.neckLen = 120; s.neckAngle = 40; s.headR = 85; s.muzzleLen = 140; s.muzzleR = 36;
        s.ears = EarKind::Long; s.earLen = 130; s.earW = 65;
        s.tail = TailKind::Straight; s.tailLen = 230; s.tailR = 18; s.legR = 28; s.pawR = 30;
        s.pant = 0;
        b.coat.base = hex(0xB5612D);
        b.coat.belly = hex(0xC9814A);
        b.coat.marks.push_back(onParts(kEars, 0x8E4521));
        add(b);
    }
    {  // German shepherd: erect ears, black saddle on tan.
        TBreed b{"OWCZAREK", "owczarek", "German Shepherd", "Clever, alert and loyal. Learns fast and loves to work with you.", "duzy", 1.0f, {{60, 95}, {60, 95}, {55, 90}, {40, 75}, {65, 100}}, {}, {}};
        TShape& s = b.shape;
        s.legLen = 320; s.bodyLen = 460; s.headR = 92; s.muzzleLen = 135; s.muzzleR = 38;
        s.ears = EarKind::Erect; s.earLen = 120; s.earW = 75;
        s.tail = TailKind::Low; s.tailLen = 300; s.tailR = 26; s.coat = 1;
        s.pant = 0;
        b.coat.base = hex(0xC98B4A);
        b.coat.belly = hex(0xE0B47A);
        b.coat.tongue = hex(0xC95F6E);
        // With 320-unit legs the edge lies about 346 units up, blurred over some 38 units. The
        // flanks under it keep the tan base.
        b.coat.marks.push_back(above(1.08f, 0x2F2520, 0.12f, kTorso | kNeck | kTail));  // saddle
        // Centred on the tip with a radius of half a tail length, 150 of 300 units, so it darkens
        // roughly the outer half even where the low tail hangs beneath the saddle's level.
        b.coat.marks.push_back(blob(TailTip, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0x2F2520, 0.1f, kTail));
        b.coat.marks.push_back(onParts(kMuzzle | kEars, 0x3A2C24));
        // A brown cap high on the skull, its edge spread over 0.3 of a head radius so it fades
        // into the tan face instead of ending in a line.
        b.coat.marks.push_back(blob(Skull, {0, 0.7f, -0.2f}, {0.8f, 0.5f, 0.8f}, 0x5A4030, 0.3f, kHead));
        add(b);
    }
    {  // Dalmatian: white with black spots.
        TBreed b{"DALMATYNCZYK", "dalmatynczyk", "Dalmatian", "An elegant runner in spots. Full of energy, needs plenty of exercise.", "duzy", 1.05f, {{40, 70}, {50, 80}, {65, 100}, {60, 90}, {50, 80}}, {}, {}};
        TShape& s = b.shape;
        s.legLen = 330; s.bodyLen = 440; s.chestH = 110; s.hipH = 85; s.ears = EarKind::Floppy; s.earLen = 95;
        s.tail = TailKind::Straight; s.tailLen = 280; s.tailR = 20;
        b.coat.base = hex(0xF7F4EE);
        b.coat.belly = hex(0xFFFFFF);
        b.coat.spot = hex(0x2A2A2E);
        // Both spot values must be above 0 for a spotted coat. The cell is in leg lengths and the
        // spot in cells: 0.2 * 330 gives a 66-unit grid, and 0.8 of that allows spots up to about
        // 53 units across.
        b.coat.spotCell = 0.2f;
        b.coat.spotSize = 0.8f;
        b.shape.pant = 0;
        // Set off to one side with no mirrored twin, to give an uneven face; the next mark
        // likewise darkens a single ear by naming bit 8 without bit 9.
        b.coat.marks.push_back(blob(Skull, {0.55f, 0.4f, 0.1f}, {0.3f, 0.3f, 0.3f}, 0x2A2A2E, 0.08f, kHead));
        b.coat.marks.push_back(onParts(bit(8), 0x2A2A2E));
        add(b);
    }
    {  // Pug: tiny, flat face, curled tail, black mask.
        TBreed b{"MOPS", "mops", "Pug", "A wrinkly little joker. Loves company and naps on the sofa.", "maly", 0.7f, {{30, 60}, {35, 65}, {25, 55}, {70, 100}, {30, 60}}, {}, {}};
        TShape& s = b.shape;
        s.legLen = 210; s.bodyLen = 330; s.chestW = 110; s.chestH = 115; s.hipW = 95; s.hipH = 95;
        // The muzzle is 30 long against a skull radius of 92, so the face marks below sit at z
        // near 1, on the front of the skull itself.
        s.neckLen = 80; s.neckR = 70; s.neckAngle = 60; s.headR = 92; s.muzzleLen = 30; s.muzzleR = 42;
        s.ears = EarKind::Rose; s.earLen = 60; s.earW = 55;
        s.tail = TailKind::Curled; s.tailLen = 170; s.tailR = 22; s.legR = 32; s.pawR = 30;
        s.pant = 0;  // shut: an open mouth in the dark mask is a black hole
        s.wrinkles = 1; s.eyeSize = 1.3f;
        b.coat.base = hex(0xDDBB88);
        b.coat.belly = hex(0xEDD8B4);
        b.coat.tongue = hex(0xCF5E72);
        b.coat.nose = hex(0x0A0808);
        // A short dark mask on the flat muzzle and round the eyes, a black
        // nose standing out of it, wrinkles on the fawn brow.
        b.coat.marks.push_back(onParts(kEars, 0x221C1A));
        // Covers the muzzle and jaw, whose bits the next mark lacks. That one carries the same
        // colour on over the skull, so the mask shows no seam where the parts meet.
        b.coat.marks.push_back(onParts(kMuzzle | kJaw, 0x3A302B));
        b.coat.marks.push_back(blob(Skull, {0, -0.22f, 1.2f}, {0.6f, 0.52f, 0.5f}, 0x3A302B, 0.07f, kHead));  // mask
        // Mirrored in x. The rims span y from -0.05 to 0.39 and the mask reaches up to 0.30, so
        // they overlap and join in one colour.
        for (float x : {-0.48f, 0.48f})  // dark rims round the eyes
            b.coat.marks.push_back(blob(Skull, {x, 0.17f, 1.05f}, {0.24f, 0.22f, 0.24f}, 0x3A302B, 0.06f, kHead));
        // Painted after the rims so the folds stay visible where the soft edges meet. The upper
        // fold is a little narrower: half width 0.45 at y = 0.4, and 0.45 - 0.2 * 0.16 = 0.418 at
        // y = 0.56.
        for (float y : {0.4f, 0.56f})  // brow wrinkles
            b.coat.marks.push_back(blob(Skull, {0, y, 1.0f}, {0.45f - 0.2f * (y - 0.4f), 0.035f, 0.4f}, 0x9A7650, 0.03f, kHead));
        add(b);
    }
    {  // Husky: erect ears, curled plume tail, grey with a white face mask.
        TBreed b{"HUSKY", "husky", "Siberian Husky", "A tireless wanderer with blue eyes. Loves to run and to howl at the moon.", "sredni", 1.0f, {{20, 50}, {50, 80}, {70, 100}, {60, 90}, {50, 80}}, {}, {}};
        TShape& s = b.shape;
        s.legLen = 300; s.bodyLen = 430; s.headR = 95; s.muzzleLen = 115; s.muzzleR = 40;
        s.ears = EarKind::Erect; s.earLen = 95; s.earW = 70;
        s.tail = TailKind::Plume; s.tailLen = 260; s.tailR = 24; s.coat = 1.2f;
        s.pant = 1.5f; s.tongueOut = true;
        b.coat.base = hex(0x565D69);
        b.coat.belly = hex(0xF4F4F2);
        b.coat.bellyAmount = 0.9f;
        b.coat.eye = hex(0x4A90C8);
        b.coat.tongue = hex(0xE58C9A);
        // White up to 0.95 of the leg length, 285 of 300 units, which leaves the grey as a cape
        // over the back. The head is not in the mask; its white comes from the marks that follow.
        b.coat.marks.push_back(below(0.95f, 0xF4F4F2, 0.15f, kTorso | kNeck | kLegs | kPaws | kTail));
        b.coat.marks.push_back(onParts(kMuzzle | kJaw, 0xF4F4F2));
        // The lower face, the two brow spots and the forehead stripe share one white with the
        // muzzle, so their order does not matter and overlaps leave no edge.
        b.coat.marks.push_back(blob(Skull, {0, -0.15f, 0.75f}, {0.95f, 0.45f, 0.6f}, 0xF4F4F2, 0.2f, kHead));
        b.coat.marks.push_back(blob(Skull, {0.4f, 0.3f, 0.75f}, {0.2f, 0.12f, 0.3f}, 0xF4F4F2, 0.08f, kHead));
        b.coat.marks.push_back(blob(Skull, {-0.4f, 0.3f, 0.75f}, {0.2f, 0.12f, 0.3f}, 0xF4F4F2, 0.08f, kHead));
        b.coat.marks.push_back(blob(Skull, {0, 0.5f, 0.7f}, {0.12f, 0.3f, 0.4f}, 0xF4F4F2, 0.08f, kHead));
        add(b);
    }
    {  // Poodle: tall, woolly, in a show clip, white.
        TBreed b{"PUDEL", "pudel", "Poodle", "A bright, curly charmer and one of the cleverest dogs around.", "sredni", 0.9f, {{60, 90}, {75, 100}, {50, 80}, {60, 90}, {50, 80}}, {}, {}};
        TShape& s = b.shape;
        s.legLen = 360; s.bodyLen = 360; s.chestW = 85; s.chestH = 105; s.hipW = 72; s.hipH = 80;
        s.neckLen = 80; s.neckAngle = 58; s.headR = 92; s.muzzleLen = 150; s.muzzleR = 32;
        s.ears = EarKind::Long; s.earLen = 150; s.earW = 75;
        s.tail = TailKind::Straight; s.tailLen = 150; s.tailR = 18; s.legR = 25; s.coat = 1.6f;
        // pompoms brings its own topknot, so the topknot field stays 0 here. No marks follow
        // either: the colour comes from base and belly, and the curls set below add the texture.
        s.pompoms = 1.3f; s.pant = 0;
        b.coat.base = hex(0xF4EEE4);
        b.coat.belly = hex(0xFBF8F2);
        b.coat.shine = 0.08f;
        b.coat.curls = 1;
        add(b);
    }
    {  // Chihuahua: tiny and slight, an apple-domed head, huge wide-set ears, big eyes, cream.
        TBreed b{"CHIHUAHUA", "chihuahua", "Chihuahua", "The smallest dog with the biggest courage. A loyal pocket guardian.", "maly", 0.4f, {{30, 60}, {45, 75}, {35, 65}, {50, 80}, {70, 100}}, {}, {}};
        TShape& s = b.shape;
        s.legLen = 230; s.bodyLen = 300; s.chestW = 68; s.chestH = 88; s.hipW = 58; s.hipH = 72;
        // dome stretches the skull's height alone, so 1.15 raises the crown while the width still
        // follows headR.
        s.neckLen = 100; s.neckR = 48; s.headR = 80; s.dome = 1.15f; s.muzzleLen = 62; s.muzzleR = 30;
        // The ears are 140 long on a skull of radius 80, and a spread of 0.75 leans them well out;
        // 1 would be 45 degrees and the default is 0.3.
        s.ears = EarKind::Erect; s.earLen = 140; s.earW = 100; s.earSpread = 0.75f;
        s.tail = TailKind::Curled; s.tailLen = 180; s.tailR = 14; s.legR = 18; s.pawR = 22;
        s.pant = 0;
        b.coat.base = hex(0xEBCDA0);
        b.coat.belly = hex(0xFAF0E0);
        b.coat.tongue = hex(0xEA95A2);
        // The cream reaches 0.85 * 230, about 196 units up. The head is left out and stays in the
        // base colour.
        b.coat.marks.push_back(below(0.85f, 0xFAF0E0, 0.15f, kTorso | kNeck | kLegs | kPaws));
        b.coat.marks.push_back(onParts(kEars, 0xE2BC8A));
        add(b);
    }
    {  // Bernese: big, long coat, tricolour.
        TBreed b{"BERNENCZYK", "bernenczyk", "Bernese Mountain Dog", "A gentle giant in a three-coloured coat. Patient, calm and devoted.", "duzy", 1.15f, {{55, 85}, {50, 80}, {40, 70}, {60, 90}, {45, 75}}, {}, {}};
        TShape& s = b.shape;
        s.legLen = 405; s.bodyLen = 480; s.chestW = 108; s.chestH = 118; s.hipW = 92; s.hipH = 95;
        s.neckLen = 110; s.neckAngle = 58; s.neckR = 66; s.headR = 105; s.muzzleLen = 115; s.muzzleR = 46;
        s.ears = EarKind::Floppy; s.earLen = 110; s.earW = 80;
        s.tail = TailKind::Low; s.tailLen = 320; s.tailR = 28; s.legR = 36; s.pawR = 36; s.coat = 1.2f;
        s.mane = 0.35f; s.pant = 1.6f; s.tongueOut = true;
        b.coat.base = hex(0x2B2522);
        b.coat.belly = hex(0x3A302B);
        b.coat.tongue = hex(0xC4566A);
        b.coat.shine = 0.35f;
        // Includes the paws, so the white paw mark has to come after it; swapped, the rust would
        // cover the white.
        b.coat.marks.push_back(below(0.55f, 0xB8642E, 0.12f, kLegs | kPaws));  // rust legs
        b.coat.marks.push_back(onParts(kPaws, 0xF6F2EA));
        b.coat.marks.push_back(blob(Body, {0, -0.1f, 0.9f}, {0.3f, 0.5f, 0.4f}, 0xF6F2EA, 0.1f, kTorso | kNeck));
        b.coat.marks.push_back(onParts(kMuzzle | kJaw, 0xF6F2EA));
        b.coat.marks.push_back(blob(Skull, {0, 0.6f, 0.6f}, {0.16f, 0.7f, 0.6f}, 0xF6F2EA, 0.08f, kHead));  // blaze
        // Brow spots, mirrored by the next mark. They begin at x = 0.42 - 0.14 = 0.28 while the
        // blaze ends at 0.16, so a dark strip remains between them before the edges soften.
        b.coat.marks.push_back(blob(Skull, {0.42f, 0.45f, 0.72f}, {0.14f, 0.1f, 0.2f}, 0xB8642E, 0.05f, kHead));
        b.coat.marks.push_back(blob(Skull, {-0.42f, 0.45f, 0.72f}, {0.14f, 0.1f, 0.2f}, 0xB8642E, 0.05f, kHead));
        add(b);
    }
    {  // Collie: long coat, narrow long muzzle, sable with white collar.
        TBreed b{"COLLIE", "collie", "Collie", "A herder with a long, shiny mane. Kind, clever and eager to please.", "sredni", 1.0f, {{60, 95}, {60, 95}, {50, 80}, {55, 85}, {55, 85}}, {}, {}};
        TShape& s = b.shape;
        // A flat skull running in a long wedge to a narrow muzzle.
        s.legLen = 345; s.bodyLen = 400; s.chestW = 90; s.headR = 76; s.dome = 0.85f; s.muzzleLen = 165; s.muzzleR = 34;
        s.neckLen = 160; s.neckR = 58; s.ears = EarKind::Rose; s.earLen = 80; s.earW = 60;
        s.tail = TailKind::Low; s.tailLen = 300; s.tailR = 30; s.coat = 2;
        s.mane = 0.8f; s.pant = 0;
        b.coat.base = hex(0xC27B3A);
        b.coat.belly = hex(0xF7F1E6);
        b.coat.bellyAmount = 0.8f;
        // The neck is missing from this mask because its sable starts higher, at 1.5 leg lengths,
        // and has a mark of its own.
        b.coat.marks.push_back(above(1.15f, 0x93541F, 0.2f, kTorso | kTail));  // darker sable along the back
        // The white frill spreads over chest and neck and goes on before the neck marks, so the
        // sable nape can be laid back over it.
        b.coat.marks.push_back(blob(Body, {0, 0.25f, 1.05f}, {0.8f, 0.65f, 0.5f}, 0xF7F1E6, 0.15f, kTorso | kNeck));
        // The mane: sable over the nape, a white collar round the throat
        // falling to the white frill on the chest.
        b.coat.marks.push_back(above(1.5f, 0x93541F, 0.2f, kNeck));
        // The white stops at 1.42 and the sable starts at 1.5, about 490 and 518 units up with
        // 345-unit legs; the narrow band between is where the two soft edges meet.
        b.coat.marks.push_back(below(1.42f, 0xF7F1E6, 0.12f, kNeck));
        b.coat.marks.push_back(below(0.45f, 0xF7F1E6, 0.1f, kLegs | kPaws));
        b.coat.marks.push_back(blob(TailTip, {0, 0, 0}, {0.3f, 0.3f, 0.3f}, 0xF7F1E6, 0.08f, kTail));
        // Names the muzzle too, so the blaze runs on down the nose. The muzzle's sides stay sable,
        // and the next mark whitens the jaw alone.
        b.coat.marks.push_back(blob(Skull, {0, 0.5f, 0.8f}, {0.14f, 0.7f, 0.7f}, 0xF7F1E6, 0.08f, kHead | kMuzzle));
        b.coat.marks.push_back(onParts(kJaw, 0xF7F1E6));
        add(b);
    }
    {  // Beagle: medium-small, tricolour with white tail tip.
        TBreed b{"BEAGLE", "beagle", "Beagle", "A merry tracker with its nose to the ground. Friendly and curious.", "sredni", 0.8f, {{30, 60}, {50, 80}, {55, 85}, {70, 100}, {60, 90}}, {}, {}};
        TShape& s = b.shape;
        s.legLen = 260; s.bodyLen = 380; s.headR = 92; s.muzzleLen = 105; s.muzzleR = 40;
        s.ears = EarKind::Long; s.earLen = 140; s.earW = 75;
        s.tail = TailKind::Straight; s.tailLen = 230; s.tailR = 20;
        b.coat.base = hex(0xC7833F);
        b.coat.belly = hex(0xFAF6EE);
        b.coat.bellyAmount = 1;
        // An ellipsoid rather than a height mark, so the black ends before the chest and rump: it
        // reaches 0.55 * 260 = 143 units to the front and back of its centre.
        b.coat.marks.push_back(blob(Body, {0, 0.25f, -0.15f}, {0.45f, 0.3f, 0.55f}, 0x2C2522, 0.1f, kTorso));  // saddle
        // The torso is in this mask as well, so the white takes in what hangs lower than 143 units
        // and not just the legs.
        b.coat.marks.push_back(below(0.55f, 0xFAF6EE, 0.12f, kLegs | kPaws | kTorso));
        b.coat.marks.push_back(onParts(kMuzzle | kJaw, 0xFAF6EE));
        b.coat.marks.push_back(blob(Skull, {0, 0.55f, 0.7f}, {0.14f, 0.7f, 0.6f}, 0xFAF6EE, 0.08f, kHead));
        b.coat.marks.push_back(blob(TailTip, {0, 0, 0}, {0.3f, 0.3f, 0.3f}, 0xFAF6EE, 0.06f, kTail));
        add(b);
    }
    {  // Yorkshire terrier: tiny, a flat skull with a topknot and small erect V ears, a silky
       // coat falling from a level back nearly to the ground, steel blue and tan.
        TBreed b{"YORK", "york", "Yorkshire Terrier", "A tiny rascal in a silky coat. Alert, lively and full of confidence.", "maly", 0.5f, {{30, 60}, {50, 80}, {40, 70}, {60, 90}, {70, 100}}, {}, {}};
        TShape& s = b.shape;
        s.legLen = 200; s.bodyLen = 300; s.chestW = 75; s.chestH = 90; s.hipW = 65; s.hipH = 75;
        s.neckLen = 110; s.neckR = 50; s.headR = 84; s.dome = 0.82f; s.muzzleLen = 60; s.muzzleR = 30;
        s.ears = EarKind::Erect; s.earLen = 80; s.earW = 50; s.earSpread = 0.15f; s.topknot = 0.8f;
        s.tail = TailKind::Straight; s.tailLen = 150; s.tailR = 18; s.legR = 22; s.pawR = 24; s.coat = 2;
        s.drape = 1; s.pant = 0; s.furnish = 1;
        b.coat.base = hex(0xC98E4E);
        // Equal to the base, so the underside gradient has nothing to blend toward and the tan
        // stays even.
        b.coat.belly = hex(0xC98E4E);
        b.coat.shine = 0.45f;
        b.coat.strands = 0.5f;
        // Steel blue from the nape to the tail, falling straight to the
        // ground; a golden tan head, chest and feet, the tan of the head
        // running down into the blue of the nape with no collar line.
        b.coat.marks.push_back(onParts(kTorso | kTail, 0x505C6E));
        // Blue down to 1.1 leg lengths on the neck; beneath that the tan base shows through. The
        // two tan blobs below are laid over this blue and the torso's, so they must stay after
        // both.
        b.coat.marks.push_back(above(1.1f, 0x505C6E, 0.25f, kNeck));
        // Lists the legs without the paws, so the feet keep the tan base. On 200-unit legs the
        // blue ends 90 units up.
        b.coat.marks.push_back(above(0.45f, 0x505C6E, 0.2f, kLegs));
        // Anchored on the skull but painted on the neck: the tan follows the head's position and
        // size, and an edge of 0.6 head radii lets it fade into the blue.
        b.coat.marks.push_back(blob(Skull, {0, -0.15f, -0.1f}, {1.0f, 1.1f, 0.95f}, 0xC98E4E, 0.6f, kNeck));
        b.coat.marks.push_back(blob(Body, {0, -0.05f, 1.2f}, {0.4f, 0.5f, 0.35f}, 0xC98E4E, 0.4f, kTorso | kNeck));
        b.coat.marks.push_back(onParts(kMuzzle | kJaw, 0xD9AE78));
        // Centred one head radius up, at the crown, so it colours the top of the skull and fades
        // out before the face.
        b.coat.marks.push_back(blob(Skull, {0, 1.0f, 0.15f}, {0.45f, 0.4f, 0.45f}, 0xE6BF7E, 0.15f, kHead));  // a golden topknot
        add(b);
    }
    {  // Border terrier style mixed breed: scruffy medium, patches.
        TBreed b{"KUNDELEK", "kundelek", "Mutt", "One of a kind, with a patch over one eye. Smart, hardy and grateful.", "sredni", 0.85f, {{40, 80}, {50, 90}, {50, 90}, {50, 90}, {50, 90}}, {}, {}};
        TShape& s = b.shape;
        s.legLen = 280; s.bodyLen = 400; s.headR = 95; s.muzzleLen = 95;
        s.ears = EarKind::Rose; s.earLen = 85; s.earW = 65;
        s.tail = TailKind::Curled; s.tailLen = 220; s.tailR = 20; s.coat = 0.6f;
        s.pant = 1.0f;
        b.coat.base = hex(0xF3ECE0);
        b.coat.belly = hex(0xFFFFFF);
        // The two body patches differ in place and size on purpose of the mask alone being
        // symmetric: one lies at x = 0.25 toward the rear, the other at x = -0.3 toward the front,
        // so the flanks do not match.
        b.coat.marks.push_back(blob(Body, {0.25f, 0.2f, -0.35f}, {0.3f, 0.3f, 0.35f}, 0x8A5A3A, 0.06f, kTorso));
        b.coat.marks.push_back(blob(Body, {-0.3f, 0.15f, 0.3f}, {0.25f, 0.25f, 0.25f}, 0x8A5A3A, 0.06f, kTorso));
        b.coat.marks.push_back(blob(Skull, {-0.45f, 0.25f, 0.7f}, {0.32f, 0.3f, 0.35f}, 0x6B4429, 0.08f, kHead));  // eye patch
        b.coat.marks.push_back(onParts(kEars, 0x8A5A3A));
        add(b);
    }
    {  // Corgi: long and very low, big upright ears, fox red and white.
        TBreed b{"CORGI", "corgi", "Corgi", "A short-legged herder with a big smile. Bold, playful and quick to learn.", "sredni", 0.75f, {{50, 80}, {55, 85}, {45, 75}, {65, 95}, {55, 85}}, {}, {}};
        TShape& s = b.shape;
        s.legLen = 170; s.bodyLen = 500; s.chestW = 95; s.chestH = 96; s.hipW = 85; s.hipH = 84;
        s.neckLen = 110; s.neckAngle = 50; s.headR = 95; s.muzzleLen = 95; s.muzzleR = 36;
        // A spread of 0.22, under the default 0.3, holds the large ears closer to upright.
        s.ears = EarKind::Erect; s.earLen = 115; s.earW = 78; s.earSpread = 0.22f;
        s.tail = TailKind::Stub; s.tailLen = 40; s.tailR = 15; s.legR = 30; s.pawR = 28; s.coat = 0.8f;
        s.pant = 1.2f;
        b.coat.base = hex(0xCC6622);
        b.coat.belly = hex(0xFAF3E6);
        b.coat.bellyAmount = 1;
        // Height marks follow the legs: 0.5 is 85 units on these 170-unit legs, where a dog with
        // 345-unit legs would get about 172.
        b.coat.marks.push_back(below(0.5f, 0xFAF3E6, 0.1f, kLegs | kPaws));
        b.coat.marks.push_back(blob(Body, {0, 0.05f, 1.0f}, {0.45f, 0.5f, 0.35f}, 0xFAF3E6, 0.12f, kTorso | kNeck));
        b.coat.marks.push_back(onParts(kMuzzle | kJaw, 0xFAF3E6));
        b.coat.marks.push_back(blob(Skull, {0, 0.55f, 0.65f}, {0.12f, 0.65f, 0.6f}, 0xFAF3E6, 0.08f, kHead));
        add(b);
    }
    {  // Greyhound: tall, slim and deep-chested, a thin low tail, brindle with a white chest.
        TBreed b{"CHART", "chart", "Greyhound", "The fastest runner of all, and a gentle couch lover at home.", "duzy", 1.05f, {{40, 70}, {45, 75}, {75, 100}, {45, 75}, {50, 80}}, {}, {}};
        TShape& s = b.shape;
        // The half depth falls from 130 at the chest to 70 at the hips, which gives the body its
        // tucked-up line.
        s.legLen = 370; s.bodyLen = 420; s.chestW = 70; s.chestH = 130; s.hipW = 60; s.hipH = 70;
        s.neckLen = 100; s.neckAngle = 45; s.neckR = 48; s.headR = 78; s.muzzleLen = 160; s.muzzleR = 28;
        s.pant = 0;
        s.ears = EarKind::Rose; s.earLen = 70; s.earW = 50;
        s.tail = TailKind::Low; s.tailLen = 330; s.tailR = 12; s.legR = 22; s.pawR = 24;
        b.coat.base = hex(0x7A5640);  // a dark brindle
        b.coat.stripe = hex(0x30241D);
        // The stripes need this strength above 0 as well as a colour; at 0.65 they are strong
        // without being at full contrast.
        b.coat.stripes = 0.65f;
        b.coat.belly = hex(0x9A7A62);
        b.coat.bellyAmount = 0.5f;
        b.coat.marks.push_back(blob(Body, {0, 0.0f, 1.0f}, {0.35f, 0.5f, 0.3f}, 0xF2F0EC, 0.1f, kTorso | kNeck));
        // White feet up to a quarter of the leg, about 93 of 370 units, painted over the brindle
        // colour.
        b.coat.marks.push_back(below(0.25f, 0xF2F0EC, 0.08f, kLegs | kPaws));
        add(b);
    }
    return list;
}

}  // namespace

// The list is built on the first call and then kept until the program ends, so references to its
// entries stay valid. The language runs that initialisation once even if several threads make the
// first call together. Callers get it const, and change a shape through the copies from scaled()
// or stylised().
const std::vector<TBreed>& breeds() {
    static const std::vector<TBreed> list = makeBreeds();
    return list;
}

}  // namespace dog
