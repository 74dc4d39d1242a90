// The calendar's day texts and the numbered message texts, with their
// placeholders filled from the game of the moment: the dog's breed and name
// in day texts, today's contest kind and level in messages.
#pragma once

#include <memory>
#include <vector>

#include "platform/Text.h"

class TTekstManager {
public:
    static constexpr int kMessages = 100;
    UString txt[kMessages];             // message line n is txt[n - 1]
    std::vector<UString> KalendarzTxt;  // every day text; line 1 is a new game's day

    virtual ~TTekstManager() = default;
    virtual void setup(UStringView popUpPath = u"txt/popUpTxt.txt",
                       UStringView kalendarzPath = u"txt/teksty.txt");
    // Line 1, or "" for an empty file.
    virtual UString getKalendarzStartTxt() const;
    // Line k for k drawn from 2..lines (both included); "" when there is no
    // line k, so a one-line file gives line 1 or "" with equal chance.
    virtual UString getKalendarzRandomTxt() const;
    // Message line n (1..100) with today's contest filled in.
    virtual UString getPopUpText(int n) const;
    // "#RASA#" -> the dog's breed, "#IMIE#" -> its name. Day texts are stored
    // with their placeholders and filled when drawn.
    virtual UString przetworzTekst2(UStringView text) const;
    // "#KONKURS#" -> today's kind, "#POZIOM#" -> today's level,
    // "#POZIOM_MNIEJ#" / "#POZIOM_WIECEJ#" -> the level below / above
    // ("" where there is none).
    virtual UString przetworzTekst(UStringView text) const;
};
using TTekstManagerPtr = std::shared_ptr<TTekstManager>;

extern TTekstManagerPtr gTekstManager;
