#include "engine/engine.h"
#include "settings/settings.h"
#include "tools/probe/json_fields.h"
#include "tools/probe/probe_commands.h"

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

namespace {

// One scenario: a new engine on a new model and default settings.
struct Scenario {
    engine::GameModel model;
    settings::Settings settings;
    engine::Engine engine{model, settings};
};

std::string MovePointsJson(const engine::MovePointArray& movePoints) {
    std::ostringstream out;
    out << '[';
    for (int i = 0; i < engine::MovePointArray::Size; ++i) {
        const engine::CellPoint point = movePoints.Get(i);
        out << (i > 0 ? "," : "") << '[' << point.x << ',' << point.y << ']';
    }
    out << ']';
    return out.str();
}

engine::CardList ReadCard(const JsonValue& value) {
    engine::CardList card;
    for (const JsonValue& cell : RequireArray(value, "card").items) {
        if (RequireArray(cell, "card cell").items.size() != 3) {
            throw ProbeError("card cell must be [number,x,y]");
        }
        card.emplace_back(RequireInt32(cell.items[0], "cell number"),
                          RequireInt32(cell.items[1], "cell x"),
                          RequireInt32(cell.items[2], "cell y"));
    }
    return card;
}

engine::ReelList ReadReel(const JsonValue& value) {
    engine::ReelList reel;
    for (const JsonValue& symbol : RequireArray(value, "reel").items) {
        reel.push_back(RequireInt32(symbol, "reel symbol"));
    }
    return reel;
}

engine::PointList ReadPoints(const JsonValue& value) {
    engine::PointList points;
    for (const JsonValue& point : RequireArray(value, "mark_points").items) {
        if (RequireArray(point, "mark point").items.size() != 2) {
            throw ProbeError("mark point must be [x,y]");
        }
        points.push_back(
            {RequireInt32(point.items[0], "mark x"), RequireInt32(point.items[1], "mark y")});
    }
    return points;
}

// Settings named in the step change; the others keep their value.
void ApplyGameSettings(const JsonValue& value, settings::Settings& settings) {
    const std::pair<const char*, std::atomic<bool>*> fields[] = {
        {"PlayForVerticals", &settings.PlayForVerticals},
        {"PlayForHorizontals", &settings.PlayForHorizontals},
        {"PlayForDiagonals", &settings.PlayForDiagonals},
        {"StartPattern", &settings.StartPattern}};
    RequireObject(value, "settings");
    for (const auto& [name, setting] : fields) {
        if (const JsonValue* field = value.Find(name)) {
            setting->store(RequireBool(*field, name));
        }
    }
}

std::string Decide(const JsonValue& step, Scenario& scenario) {
    // Validate everything before changing anything, so a bad step changes nothing.
    engine::CardList card = scenario.model.Card;
    engine::ReelList reel = scenario.model.Reel;
    engine::PointList marks = scenario.model.MarkPoints;
    if (const JsonValue* field = step.Find("card")) {
        card = ReadCard(*field);
    }
    if (const JsonValue* field = step.Find("reel")) {
        reel = ReadReel(*field);
    }
    if (const JsonValue* field = step.Find("mark_points")) {
        marks = ReadPoints(*field);
    }
    const engine::ScreenStatus status = RequireString(RequireField(step, "status"), "status");
    bool setChanged = false;
    if (const JsonValue* field = step.Find("set_settings_changed")) {
        setChanged = RequireBool(*field, "set_settings_changed");
    }
    if (const JsonValue* field = step.Find("settings")) {
        ApplyGameSettings(*field, scenario.settings);
    }
    scenario.model.Card = std::move(card);
    scenario.model.Reel = std::move(reel);
    scenario.model.MarkPoints = std::move(marks);
    if (setChanged) {
        scenario.settings.SettingsChanged = true;
    }

    const engine::ActionList actions = scenario.engine.DecideActions(status);
    // Observe right after the call, in this order: a worker may finish at any moment.
    const bool busy = scenario.engine.EngineBusy.load(std::memory_order_acquire);
    const bool changed = scenario.settings.SettingsChanged.load();
    const std::string movePoints = MovePointsJson(scenario.model.MovePoints);

    std::ostringstream out;
    out << "{\"actions\":[";
    for (size_t i = 0; i < actions.size(); ++i) {
        out << (i > 0 ? "," : "") << actions[i];
    }
    out << "],\"engine_busy\":" << (busy ? "true" : "false")
        << ",\"settings_changed\":" << (changed ? "true" : "false")
        << ",\"move_points\":" << movePoints << '}';
    return out.str();
}

std::string FinishWorker(Scenario& scenario) {
    while (scenario.engine.EngineBusy.load(std::memory_order_acquire)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return "{\"engine_busy\":false,\"move_points\":" + MovePointsJson(scenario.model.MovePoints) +
           '}';
}

} // namespace

void RunEngineCommand(std::istream& in, std::ostream& out) {
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        const JsonValue request = ParseRequestLine(line, lineNumber);
        auto scenario = std::make_unique<Scenario>();
        for (const JsonValue& step : RequireArray(RequireField(request, "steps"), "steps").items) {
            RequireObject(step, "step");
            const std::string& op = RequireString(RequireField(step, "op"), "op");
            if (op == "decide") {
                out << Decide(step, *scenario) << '\n';
            } else if (op == "finish_worker") {
                out << FinishWorker(*scenario) << '\n';
            } else {
                throw ProbeError("unknown op \"" + op + "\"");
            }
        }
        out << "{\"end\":true}\n";
        out.flush();
    }
}
