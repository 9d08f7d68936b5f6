#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace engine {

namespace {
std::shared_ptr<spdlog::sinks::sink>& ConsoleSink() {
    static std::shared_ptr<spdlog::sinks::sink> sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    return sink;
}
}  // namespace

spdlog::logger& Log::logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("topdown", ConsoleSink());
        l->set_level(spdlog::level::debug);
        l->set_pattern("[%l] %v");
        ConsoleSink()->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

void Log::SetConsoleLevel(spdlog::level::level_enum level) {
    logger();
    ConsoleSink()->set_level(level);
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogLine> lines;
    std::mutex& lock() { return mutex_; }
    void sink_it_(const spdlog::details::log_msg& msg) override {
        lines.push_back({msg.level, std::string(msg.payload.begin(), msg.payload.end())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : m_sink(std::make_shared<Sink>()) {
    m_sink->set_level(spdlog::level::trace);
    Log::logger().sinks().push_back(m_sink);
}

LogCapture::~LogCapture() {
    auto& sinks = Log::logger().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), m_sink), sinks.end());
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(m_sink->lock());
    return m_sink->lines;
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (auto& l : lines()) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(const std::string& text) const { return IndexOf(text) >= 0; }

int LogCapture::IndexOf(const std::string& text) const {
    auto t = texts();
    auto it = std::find(t.begin(), t.end(), text);
    return it == t.end() ? -1 : static_cast<int>(it - t.begin());
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(m_sink->lock());
    m_sink->lines.clear();
}

}  // namespace engine
