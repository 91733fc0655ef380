#pragma once

// The keys a desktop player reaches for, polled like the pointer: a press raises an edge that lives until
// the end of the frame in which it was seen.
class Keys {
public:
    enum class Key { Escape };

    bool escapeDown = false;

    void keyDown(Key key);
    void clear();
};
