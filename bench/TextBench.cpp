// Text as a frame lays it out with a warm glyph atlas: a money label on the canvas and a road's name
// of twenty Latin and CJK letters standing in the world. Then what the atlas holds once every text of
// the game's panels (at a 1080-wide canvas, one pixel a unit) and 200 CJK letters of typed road names
// are in it. Counters: heap allocations, the atlas's memory and side.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "platform/text/FontStack.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

namespace {

constexpr const char* RoadName = "Elm Road 路全部铺完 Lane!";  // twenty letters
constexpr float RoadNameRaster = 48.0f;                        // pixels a world unit where it is read

struct PanelText {
    std::string text;
    float fontSize = 0.0f;
};

void CollectTexts(const nlohmann::json& node, std::vector<PanelText>& out) {
    if (node.is_object()) {
        if (node.value("type", "") == "TextLabel" && node.contains("fields")) {
            const nlohmann::json& fields = node["fields"];
            out.push_back({fields.value("text", ""), fields.value("fontSize", 36.0f)});
        }
        for (const auto& [key, child] : node.items()) CollectTexts(child, out);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectTexts(child, out);
    }
}

std::vector<PanelText> PanelTexts() {
    std::vector<PanelText> texts;
    for (const auto& entry : std::filesystem::directory_iterator(BLACKTOP_ASSETS_DIR "/UI"))
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            CollectTexts(nlohmann::json::parse(in, nullptr, false), texts);
        }
    return texts;
}

bool FontsMissing(benchmark::State& state) {
    if (bt::FontStack::Default().FaceCount() == 2) return false;
    state.SkipWithError("the system fonts are not installed");
    return true;
}

void BM_TextLayoutMoneyAndRoadName(benchmark::State& state) {
    if (FontsMissing(state)) return;
    const bt::FontStack& fonts = bt::FontStack::Default();
    bt::GlyphAtlas atlas;
    bt::TextLayout money;
    bt::TextLayout road;
    bt::TextStyle moneyStyle;
    moneyStyle.fontSize = 64;
    bt::TextStyle roadStyle;
    roadStyle.fontSize = 1;
    roadStyle.wrap = false;
    roadStyle.pixelsPerUnit = RoadNameRaster;
    auto layOut = [&] {
        money.Build("12.5K", moneyStyle, {260, 90}, fonts, atlas);
        road.Build(RoadName, roadStyle, {0, 0}, fonts, atlas);
    };
    layOut();  // the atlas warm and the layouts' lists at their size

    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        atlas.BeginFrame();
        layOut();
        benchmark::DoNotOptimize(road.Quads().data());
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["quads"] = static_cast<double>(money.Quads().size() + road.Quads().size());
}
BENCHMARK(BM_TextLayoutMoneyAndRoadName)->Unit(benchmark::kMicrosecond);

// From a cold atlas each time, so the time is what filling it costs.
void BM_GlyphAtlasAfterPanelTextsAndCjkNames(benchmark::State& state) {
    if (FontsMissing(state)) return;
    const bt::FontStack& fonts = bt::FontStack::Default();
    const std::vector<PanelText> texts = PanelTexts();
    std::string cjk;
    for (char32_t c = U'一'; c < U'一' + 200; ++c) {  // 3-byte UTF-8, all in the fallback face
        cjk.push_back(static_cast<char>(0xE0 | (c >> 12)));
        cjk.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        cjk.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    bt::TextLayout layout;
    bt::TextStyle style;
    std::size_t bytes = 0;
    int side = 0;
    std::size_t glyphs = 0;
    for (auto _ : state) {
        bt::GlyphAtlas atlas;
        for (const PanelText& text : texts) {
            style.fontSize = text.fontSize;
            layout.Build(text.text, style, {1080, 400}, fonts, atlas);
        }
        style.fontSize = 56;  // the road name field's text
        layout.Build(cjk, style, {780, 120}, fonts, atlas);
        bytes = atlas.MemoryBytes();
        side = atlas.Width();
        glyphs = atlas.GlyphCount();
    }
    state.counters["texts"] = static_cast<double>(texts.size());
    state.counters["glyphs"] = static_cast<double>(glyphs);
    state.counters["atlasSide"] = side;
    state.counters["memoryKiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_GlyphAtlasAfterPanelTextsAndCjkNames)->Unit(benchmark::kMillisecond);

}  // namespace
