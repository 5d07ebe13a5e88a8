#pragma once
// Saves a TestWarp of three records through the JSON data file helper before its first frame, and
// reads it back.
#include <memory>
#include <string>
#include <vector>

#include "framework/IJson.h"
#include "platform/core/Component.h"

struct TestJson {
    int id = 0;
    std::string name;
};

struct TestWarp {
    std::vector<TestJson> tests;
};

class JsonTest : public bt::Component, public IJson {
public:
    // "<data directory>/TestWarp.Json"; empty without a data directory.
    std::string Path() const override;
    JsonData Data() const override { return data; }
    void SetData(JsonData value) override { data = std::move(value); }

    // Records read back after the save; -1 until one is read.
    int readBack = -1;

    void Run();

protected:
    void OnFirstFrame() override { Run(); }

private:
    JsonData data;
};
