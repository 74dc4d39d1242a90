// The message window in place of gPopUp for as long as it lives: it keeps
// each text and the screen behind it, calls a test back at the moment it
// shows one, and shows it only when told to (set up, with `shows`).
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/shell/TPopUp.h"

class TKeptPopUp : public TPopUp {
public:
    std::vector<std::pair<UString, TEkran*>> shown;
    std::function<void(UStringView text, TEkran* behind)> onShown;
    bool shows = false;
    void mainLoop(UStringView text, TEkran* screen) override {
        shown.emplace_back(UString(text), screen);
        if (onShown) onShown(text, screen);
        if (shows) TPopUp::mainLoop(text, screen);
    }
};

class KeptMessages {
public:
    KeptMessages() : kept_(std::exchange(gPopUp, popUp_)) {}
    ~KeptMessages() { gPopUp = kept_; }
    KeptMessages(const KeptMessages&) = delete;
    KeptMessages& operator=(const KeptMessages&) = delete;
    TKeptPopUp& popUp() { return *popUp_; }
    size_t count() const { return popUp_->shown.size(); }
    size_t count(UStringView text) const {
        size_t n = 0;
        for (const auto& s : popUp_->shown) n += s.first == text;
        return n;
    }

private:
    std::shared_ptr<TKeptPopUp> popUp_ = std::make_shared<TKeptPopUp>();
    TPopUpPtr kept_;
};
