/*
 * Turns the engine's callbacks into strings, so that tests can compare their order or count them.
 * Each override hands its name to Note, which appends it to a journal that several recorders may
 * share, and Count reads that journal back.
 */
#pragma once
// A component that writes every entry moment it receives into a shared journal.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace dw::testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
  public:
    explicit Recorder(Journal* journal, std::string label = "")
        : journal_(journal), label_(std::move(label)) {}
    int valueSetAfterInstantiate = 0;
    // Stays -1 until Start has run.
    int valueSeenByStart = -1;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override {
        valueSeenByStart = valueSetAfterInstantiate;
        Note("Start");
    }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnTapped() override { Note("OnTapped"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "FocusLost"); }

    // How often `moment` is in the journal for this recorder.
    static int Count(const Journal& j, const std::string& entry) {
        // The whole entry must match, label included: "Start" does not count "tower:Start".
        int n = 0;
        for (auto& e : j) n += e == entry;
        return n;
    }

  private:
    void Note(const char* moment) {
        journal_->push_back(label_.empty() ? std::string(moment) : label_ + ":" + moment);
    }
    // Not owned; it must outlive the recorder.
    Journal* journal_;
    std::string label_;
};

}  // namespace dw::testing
