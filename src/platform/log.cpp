/*
 * Sends each line to the sink if one is set, otherwise to stderr, under one mutex that also guards
 * replacing the sink.
 */
#include "platform/log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace dw {
namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

}  // namespace

void Log(std::string_view line) {
    std::lock_guard<std::mutex> lock(LogMutex());
    if (Sink()) {
        // Runs with the non-recursive mutex held, so a sink that calls SetLogSink would deadlock
        // as well.
        Sink()(line);
        return;
    }
    std::string text = "[dunewatch] ";
    text.append(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void SetLogSink(std::function<void(std::string_view)> sink) {
    std::lock_guard<std::mutex> lock(LogMutex());
    Sink() = std::move(sink);
}

}  // namespace dw
