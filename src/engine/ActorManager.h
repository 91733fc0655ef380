#pragma once
#include <vector>

class Actor;

// Numbers the actors and runs their updates, in registration order.
class ActorManager {
public:
    void add(Actor* actor);
    void update();
    const std::vector<Actor*>& actorsAll() const { return actorsAll_; }

private:
    std::vector<Actor*> actorsAll_;
    int idCounter_ = 0;
};
