/*
 * Gives each persistence test an empty temporary data folder and collects the log lines written
 * meanwhile. The folder, the settings, the editor flag and the log sink are global, so SetUp and
 * TearDown must stay in balance.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/stored_settings.h"
#include "testkit/temp_dir.h"

namespace dw::testing {

// A test with its own empty data folder, the player's file names and the log captured.
class SaveFolderTest : public ::testing::Test {
  protected:
    // The folder is set before the reload, so the settings come from the empty folder. The sink
    // copies each line, because a string_view does not own its text.
    void SetUp() override {
        store::SetDataFolder(dir.Path());
        StoredSettings::Reload();
        Application::SetEditor(false);
        SetLogSink([this](std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this, so it must go before the fixture does.
        SetLogSink(nullptr);
        Application::SetEditor(false);
        store::SetDataFolder({});
        StoredSettings::Reload();
    }

    // The names of the files in the data folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Read(const std::string& name) const {
        // Binary mode keeps the bytes exact for comparisons.
        std::ifstream in(dir.Path() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool Logged(std::string_view part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    TempDir dir;
    std::vector<std::string> log;
};

}  // namespace dw::testing
