#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/Actor.h"

// Owns a game's actors, numbers them and runs their updates, in the order they were made.
class ActorManager {
public:
    ActorManager() = default;
    ~ActorManager() { clear(); }
    ActorManager(const ActorManager&) = delete;
    ActorManager& operator=(const ActorManager&) = delete;

    template <typename T, typename... Args>
    T& make(Args&&... args) {
        auto actor = std::make_unique<T>(std::forward<Args>(args)...);
        T& made = *actor;
        adopt(std::move(actor));
        return made;
    }
    void update();
    void clear();  // the first made goes first, as they were made

    const std::vector<std::unique_ptr<Actor>>& actorsAll() const { return actorsAll_; }

private:
    void adopt(std::unique_ptr<Actor> actor);

    std::vector<std::unique_ptr<Actor>> actorsAll_;
    int idCounter_ = 0;
};
