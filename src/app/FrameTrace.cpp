#include "app/FrameTrace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/gui/Gui.h"
#include "engine/NumberText.h"
#include "game/core/Creature.h"
#include "game/core/GameContext.h"
#include "game/core/Grid.h"
#include "game/core/GridSize.h"
#include "game/core/TimeBar.h"
#include "game/Game.h"
#include "game/run/Sequencer.h"

std::string FrameTrace::quote(const std::string& text) {
    std::string out = "\"";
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
    return out + "\"";
}

std::string FrameTrace::number(double value) {
    if (!std::isfinite(value)) return "null";
    std::string s = NumberText::format(value);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string FrameTrace::cellRow(const Grid& grid, int row) {
    std::string out;
    char buf[8];
    for (int x = 0; x < kGridColumns; ++x) {
        const Color* c = grid.getColor(x, row);
        auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        std::snprintf(buf, sizeof buf, "%02x%02x%02x", byte(c->red), byte(c->green), byte(c->blue));
        if (x) out += ',';
        out += buf;
    }
    return out;
}

namespace {
std::string flag(bool on) { return on ? "true" : "false"; }

std::string creatureField(const Creature& creature, int faceSet) {
    return ",\"hero\":{\"x\":" + std::to_string(creature.currentX) + ",\"y\":" + std::to_string(creature.currentY) +
           ",\"visible\":" + flag(creature.visible) + ",\"faceSet\":" + std::to_string(faceSet) +
           ",\"emotion\":" + std::to_string(creature.emotion()) + "}";
}

std::string cellsField(const Grid& grid) {
    std::string out = ",\"cells\":[";
    for (int y = 0; y < kGridRows; ++y) {
        if (y) out += ',';
        out += FrameTrace::quote(FrameTrace::cellRow(grid, y));
    }
    return out + "]";
}

std::string labelsField(const Gui& gui) {
    std::string out = ",\"labels\":[";
    bool first = true;
    for (const auto& label : gui.labels()) {
        if (!label->visible || !label->txt) continue;
        if (!first) out += ',';
        out += "{\"text\":" + FrameTrace::quote(label->txt->text()) + ",\"alpha\":" + FrameTrace::number(label->txt->alpha) + '}';
        first = false;
    }
    return out + "]";
}

std::string eventsField(const std::vector<std::string>& events) {
    std::string out = ",\"events\":[";
    for (size_t i = 0; i < events.size(); ++i) {
        if (i) out += ',';
        out += FrameTrace::quote(events[i]);
    }
    return out + "]";
}
}  // namespace

std::string FrameTrace::line(const Game& game, int frame, const std::vector<std::string>& events) {
    const GameContext& ctx = game.context();
    const GameState* state = game.sequencer().activeState();
    std::string out = "{\"frame\":" + std::to_string(frame);
    out += ",\"state\":" + (state ? quote(state->className) : std::string("null"));
    out += ",\"stateValue\":" + (state ? std::to_string(state->stateValue()) : std::string("null"));
    out += ",\"isPlay\":" + (state ? flag(state->isPlaying) : std::string("null"));
    out += ",\"level\":" + std::to_string(ctx.run.level);
    out += ",\"progressPoints\":" + std::to_string(ctx.run.progressPoints);
    out += ",\"coins\":" + std::to_string(ctx.run.coins);
    out += ",\"levelCounter\":" + std::to_string(ctx.run.activations);
    out += creatureField(ctx.creature, ctx.run.faceSet);
    out += ",\"bar\":" + number(ctx.timeBar.value);
    out += cellsField(ctx.grid);
    out += labelsField(ctx.gui);
    out += eventsField(events);
    return out + "}";
}
