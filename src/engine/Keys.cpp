/*
 * Latches an Escape press until clear() lowers it, however many presses arrive meanwhile.
 */
#include "engine/Keys.h"

void Keys::keyDown(Key key) {
    switch (key) {
        case Key::Escape: escapeDown = true; break;
    }
}

void Keys::clear() { escapeDown = false; }
