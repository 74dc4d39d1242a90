// A trick the dog is learning: its level grows with each successful
// training session and the trick is known at 100.
#pragma once

#include <memory>

class TSztuczka;

class TNauka {
public:
    float poziom = 0;
    std::shared_ptr<TSztuczka> trick;
};
using TNaukaPtr = std::shared_ptr<TNauka>;
