#include "app/FrameTrace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/NumberText.h"
#include "engine/gui/Gui.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/Creature.h"
#include "game/core/TimeBar.h"
#include "game/core/Grid.h"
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
    for (int x = 0; x < DefsGame::GRID_COLUMNS; ++x) {
        const Color* c = grid.getColor(x, row);
        auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        std::snprintf(buf, sizeof buf, "%02x%02x%02x", byte(c->red), byte(c->green), byte(c->blue));
        if (x) out += ',';
        out += buf;
    }
    return out;
}

std::string FrameTrace::line(const Game& game, int frame, const std::vector<std::string>& events) {
    const GameContext& ctx = game.context();
    std::string out = "{\"frame\":" + std::to_string(frame);
    Creature* creature = ctx.creature;
    const GameState* state = game.sequencer().activeState();
    out += ",\"state\":" + (state ? quote(state->className) : std::string("null"));
    out += ",\"stateValue\":" + (state ? std::to_string(state->stateValue()) : std::string("null"));
    out += ",\"isPlay\":" + std::string(state ? (state->isPlaying ? "true" : "false") : "null");
    out += ",\"level\":" + std::to_string(ctx.gameProgressLevel);
    out += ",\"progressPoints\":" + std::to_string(ctx.gameProgressPoints);
    out += ",\"coins\":" + std::to_string(ctx.gamePoints);
    out += ",\"levelCounter\":" + std::to_string(ctx.activations);
    if (creature) {
        out += ",\"hero\":{\"x\":" + std::to_string(creature->currentX) + ",\"y\":" + std::to_string(creature->currentY) +
               ",\"visible\":" + (creature->visible ? "true" : "false") + ",\"faceSet\":" + std::to_string(ctx.sprZuboFaceID) +
               ",\"emotion\":" + std::to_string(creature->emotion()) + "}";
    } else {
        out += ",\"hero\":null";
    }
    out += ",\"bar\":" + (ctx.timeBar ? number(ctx.timeBar->value) : std::string("null"));
    if (ctx.grid) {
        out += ",\"cells\":[";
        for (int y = 0; y < DefsGame::GRID_ROWS; ++y) {
            if (y) out += ',';
            out += quote(cellRow(*ctx.grid, y));
        }
        out += "]";
    } else {
        out += ",\"cells\":null";
    }
    out += ",\"labels\":[";
    bool first = true;
    if (ctx.gui)
        for (const auto& label : ctx.gui->labels()) {
            if (!label->visible || !label->txt) continue;
            if (!first) out += ',';
            out += "{\"text\":";
            out += quote(label->txt->text());
            out += ",\"alpha\":";
            out += number(label->txt->alpha);
            out += '}';
            first = false;
        }
    out += "],\"events\":[";
    for (size_t i = 0; i < events.size(); ++i) {
        if (i) out += ',';
        out += quote(events[i]);
    }
    return out + "]}";
}
