/*
 * Builds a JSON object by appending to the caller's string, with no line break at its end.
 * appendLine sets the order of the keys and reads the game through const references. The helpers
 * for the creature, cells, labels and events each begin with a comma, so they must follow an
 * earlier member. The public quote, number and cellRow wrap the same appenders, so text made
 * through them matches what stands in a full line.
 */
#include "app/FrameTrace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/gui/Gui.h"
#include "engine/NumberText.h"
#include "game/core/Creature.h"
#include "game/core/GameContext.h"
#include "game/core/Grid.h"
#include "game/core/GridSize.h"
#include "game/core/TimeBar.h"
#include "game/Game.h"
#include "game/run/Sequencer.h"

namespace {
// The line is built by appending to one string: a frame's trace is about 1.5 KB and is written every frame.
void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

void appendInt(std::string& out, long long value) {
    char buf[24];
    // to_chars writes no terminator but returns the end of the digits, which bounds the append. A
    // 64-bit value needs at most 20 characters with its sign, so the buffer cannot run out.
    out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void appendNumber(std::string& out, double value) {
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    const std::string s = NumberText::format(value);
    out += s;
    // A whole value keeps the look of a fraction, so 3 is written 3.0, while text with a point or
    // an exponent stays as it is.
    if (s.find_first_of(".e") == std::string::npos) out += ".0";
}

// A colour channel in [0, 1] as a byte, rounded half up as lround does, without its call: exact, since a
// number below 256 less its whole part is a double too.
int channelByte(double v) {
    // Clamping first keeps the result within 0 to 255, two hex digits. For 0.5 the scaled value is
    // 127.5, the whole part 127 and the rest 0.5, so the byte is 128.
    const double scaled = std::clamp(v, 0.0, 1.0) * 255;
    const int whole = int(scaled);
    return whole + (scaled - whole >= 0.5);
}

void appendCellRow(std::string& out, const Grid& grid, int row) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Six hex digits and a comma for each cell; the first cell has no comma, so one character
    // stays spare. No terminator is written, and the length comes from how far the write position
    // has moved.
    char text[kGridColumns * 7];
    char* at = text;
    for (int x = 0; x < kGridColumns; ++x) {
        const Color* c = grid.getColor(x, row);
        if (x) *at++ = ',';
        for (double v : {c->red, c->green, c->blue}) {
            // The high half of the byte goes first: 0.16 scales to 40.8, rounds to 41 and is
            // written 29.
            const int byte = channelByte(v);
            *at++ = kHex[byte >> 4];
            *at++ = kHex[byte & 15];
        }
    }
    out.append(text, size_t(at - text));
}

void appendFlag(std::string& out, bool on) { out += on ? "true" : "false"; }

void appendCreature(std::string& out, const Creature& creature, int faceSet) {
    out += ",\"hero\":{\"x\":";
    appendInt(out, creature.currentX);
    out += ",\"y\":";
    appendInt(out, creature.currentY);
    out += ",\"visible\":";
    appendFlag(out, creature.visible);
    out += ",\"faceSet\":";
    appendInt(out, faceSet);
    out += ",\"emotion\":";
    appendInt(out, creature.emotion());
    out += '}';
}

void appendCells(std::string& out, const Grid& grid) {
    out += ",\"cells\":[";
    for (int y = 0; y < kGridRows; ++y) {
        if (y) out += ',';
        out += '"';  // colours need no escaping
        appendCellRow(out, grid, y);
        out += '"';
    }
    out += ']';
}

void appendLabels(std::string& out, const Gui& gui) {
    out += ",\"labels\":[";
    // A flag and not the index decides on the comma, because labels can be skipped: with the first
    // one hidden, an index test would put a comma right after the bracket.
    bool first = true;
    for (const auto& label : gui.labels()) {
        // The text object may be null, so it is tested before anything is read through it.
        if (!label->visible || !label->txt) continue;
        if (!first) out += ',';
        out += "{\"text\":";
        appendQuoted(out, label->txt->text());
        out += ",\"alpha\":";
        appendNumber(out, label->txt->alpha);
        out += '}';
        first = false;
    }
    out += ']';
}

void appendEvents(std::string& out, const std::vector<std::string>& events) {
    out += ",\"events\":[";
    for (size_t i = 0; i < events.size(); ++i) {
        if (i) out += ',';
        appendQuoted(out, events[i]);
    }
    out += ']';
}
}  // namespace

std::string FrameTrace::quote(const std::string& text) {
    std::string out;
    appendQuoted(out, text);
    return out;
}

std::string FrameTrace::number(double value) {
    std::string out;
    appendNumber(out, value);
    return out;
}

std::string FrameTrace::cellRow(const Grid& grid, int row) {
    std::string out;
    appendCellRow(out, grid, row);
    return out;
}

std::string FrameTrace::line(const Game& game, int frame, const std::vector<std::string>& events) {
    std::string out;
    appendLine(out, game, frame, events);
    return out;
}

void FrameTrace::appendLine(std::string& out, const Game& game, int frame, const std::vector<std::string>& events) {
    const GameContext& ctx = game.context();
    // With no active state the three members taken from it are written as null, not left out, so
    // each line has the same keys.
    const GameState* state = game.sequencer().activeState();
    out += "{\"frame\":";
    appendInt(out, frame);
    out += ",\"state\":";
    if (state) appendQuoted(out, state->className);
    else out += "null";
    out += ",\"stateValue\":";
    if (state) appendInt(out, state->stateValue());
    else out += "null";
    out += ",\"isPlay\":";
    if (state) appendFlag(out, state->isPlaying);
    else out += "null";
    out += ",\"level\":";
    appendInt(out, ctx.run.level);
    out += ",\"progressPoints\":";
    appendInt(out, ctx.run.progressPoints);
    out += ",\"coins\":";
    appendInt(out, ctx.run.coins);
    out += ",\"levelCounter\":";
    appendInt(out, ctx.run.activations);
    appendCreature(out, ctx.creature, ctx.run.faceSet);
    out += ",\"bar\":";
    appendNumber(out, ctx.timeBar.value);
    appendCells(out, ctx.grid);
    appendLabels(out, ctx.gui);
    appendEvents(out, events);
    out += '}';
}
