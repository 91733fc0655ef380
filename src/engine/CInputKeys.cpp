/*
 * Latches a press of Escape until clear() drops it.
 */
#include "engine/CInputKeys.h"

void CInputKeys::keyDown(Key key) {
    switch (key) {
        case Key::Escape: escapeDown = true; break;
    }
}

void CInputKeys::clear() { escapeDown = false; }
