// The player's money: the balance, what was earned this run and one
// recorded balance per game day.
#pragma once

#include <deque>
#include <memory>

class TCash {
public:
    int level = 0;  // one recorded balance
};

class TCashManager {
public:
    static constexpr size_t kHistory = 500;

    std::deque<TCash> zmiany;  // balance history, oldest first
    int kasa = 0;              // balance; screens test it before a purchase
    int zarobione = 0;         // sum of the positive amounts added this run

    // Advances the loading screen by one step.
    void setup();
    // Adds (or with n < 0 spends) money with the cash sound; affordability
    // is the caller's test.
    void addCash(int n);
    // Records today's balance; called by the game clock after midnight.
    void update();
};
using TCashManagerPtr = std::shared_ptr<TCashManager>;

extern TCashManagerPtr gCashManager;
