#include "app/FrameTrace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/Data.h"
#include "engine/gui/GUIInterface.h"
#include "game/core/DefsGame.h"
#include "game/core/GameContext.h"
#include "game/core/Hero.h"
#include "game/core/LocalProgressBar.h"
#include "game/core/Room.h"
#include "game/run/HeroStateManager.h"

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
    std::string s = Data::serialise(value);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string FrameTrace::cellRow(const Room& room, int row) {
    std::string out;
    char buf[8];
    for (int x = 0; x < DefsGame::ROOM_COUNT_X; ++x) {
        const Color4V* c = room.getColor(x, row);
        auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        std::snprintf(buf, sizeof buf, "%02x%02x%02x", byte(c->red), byte(c->green), byte(c->blue));
        if (x) out += ',';
        out += buf;
    }
    return out;
}

std::string FrameTrace::line(const GameContext& ctx, int frame, const std::vector<std::string>& events) {
    std::string out = "{\"frame\":" + std::to_string(frame);
    Hero* hero = ctx.hero;
    HeroState* state = hero ? hero->stateManager->activeState() : nullptr;
    out += ",\"state\":" + (state ? quote(state->className) : std::string("null"));
    out += ",\"stateValue\":" + (state ? std::to_string(state->stateValue()) : std::string("null"));
    out += ",\"isPlay\":" + std::string(state ? (state->isPlay ? "true" : "false") : "null");
    out += ",\"level\":" + std::to_string(ctx.gameProgressLevel);
    out += ",\"progressPoints\":" + std::to_string(ctx.gameProgressPoints);
    out += ",\"coins\":" + std::to_string(ctx.gamePoints);
    out += ",\"levelCounter\":" + std::to_string(ctx.LevelCounter);
    if (hero) {
        out += ",\"hero\":{\"x\":" + std::to_string(hero->currentX) + ",\"y\":" + std::to_string(hero->currentY) +
               ",\"visible\":" + (hero->visible ? "true" : "false") + ",\"faceSet\":" + std::to_string(ctx.sprZuboFaceID) +
               ",\"emotion\":" + std::to_string(hero->emotion()) + "}";
    } else {
        out += ",\"hero\":null";
    }
    out += ",\"bar\":" + (ctx.bar ? number(ctx.bar->value) : std::string("null"));
    if (ctx.room) {
        out += ",\"cells\":[";
        for (int y = 0; y < DefsGame::ROOM_COUNT_Y; ++y) {
            if (y) out += ',';
            out += quote(cellRow(*ctx.room, y));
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
