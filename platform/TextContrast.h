// Readability of the texts drawn: while measuring is on, every DrawString
// first reads the pixels already drawn behind its box and rates the text's
// colour against them (WCAG contrast). The screen tests and the play-through
// use it to find texts a player cannot read.
#pragma once

#include <string>
#include <vector>

#include "Text.h"

struct TTextContrast {
    UString text;
    int r = 0, g = 0, b = 0;     // the colour drawn
    float alpha = 1;
    int x = 0, y = 0, w = 0, h = 0;  // the box, logical pixels
    int pixelSize = 0;           // the glyphs' height as drawn (font size times scale)
    int backR = 0, backG = 0, backB = 0;  // the commonest colour behind the box
    double ratio = 0;            // what nine in ten pixels behind the box reach
    double needed = 0;

    bool readable() const { return ratio + 1e-9 >= needed; }
    // "4.12 < 4.5 on #FFF4E0: #FFFF00 at 10,20 100x18 size 16 "Price:"": the
    // text itself after the colon.
    std::string describe() const;
};

double RelativeLuminance(int r, int g, int b);
double ContrastRatio(int r1, int g1, int b1, int r2, int g2, int b2);
// 3:1 for titles of 20 px and more, 4.5:1 for every other text.
double NeededContrast(int pixelSize);

// Texts drawn fainter than 0.9 alpha are fading in or out and not rated.
// Measuring also starts on its own when FURBEL_TEXT_CONTRAST names a file:
// every measure is then appended to it, one describe() line each.
void SetTextContrastMeasuring(bool on);
bool TextContrastMeasuring();
// Each text (its words, colour and place) since the last take, by its
// middle measure: what it shows for most of its time, not while a screen
// fades in or a name cross-fades.
std::vector<TTextContrast> TakeTextContrasts();

// Internal: DrawString's hook, before the glyphs are drawn.
void MeasureTextContrast(UStringView text, float x, float y, int w, int h, int pixelSize);
