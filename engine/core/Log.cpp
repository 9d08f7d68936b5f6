/*
 * Routes the game's log lines through one spdlog logger and lets captures listen in. The logger
 * and its console sink are created on first use and have separate levels, so a line can be hidden
 * from the console and still reach a LogCapture. A capture adds its own sink to the logger when
 * constructed and takes it out when destroyed.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {

namespace {
spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            break;
    }
    return spdlog::level::off;
}

// Folds spdlog's finer scale into LogLevel: trace becomes Debug and critical becomes Error.
LogLevel FromSpdlog(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace:
        case spdlog::level::debug:
            return LogLevel::Debug;
        case spdlog::level::info:
            return LogLevel::Info;
        case spdlog::level::warn:
            return LogLevel::Warning;
        case spdlog::level::err:
        case spdlog::level::critical:
            return LogLevel::Error;
        default:
            return LogLevel::Off;
    }
}

// Kept apart from the logger so that SetConsoleLevel can change the console alone.
std::shared_ptr<spdlog::sinks::sink>& ConsoleSink() {
    static std::shared_ptr<spdlog::sinks::sink> sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    return sink;
}

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("topdown", ConsoleSink());
        // Debug passes the logger while the console starts at info, so by default a debug line is
        // formatted and captured but not printed.
        l->set_level(spdlog::level::debug);
        l->set_pattern("[%l] %v");
        ConsoleSink()->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}
}  // namespace

bool Log::ShouldLog(LogLevel level) { return level != LogLevel::Off && Logger().should_log(ToSpdlog(level)); }

void Log::Write(LogLevel level, const std::string& line) {
    // The line goes in as an argument, so braces in its text are not read as a format.
    if (level != LogLevel::Off) Logger().log(ToSpdlog(level), "{}", line);
}

void Log::SetConsoleLevel(LogLevel level) {
    // Forces the first-use setup, which sets the console to info; run later, it would overwrite
    // the level chosen here.
    Logger();
    ConsoleSink()->set_level(ToSpdlog(level));
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogLine> lines;
    // Exposes the mutex that base_sink holds around sink_it_, so readers can copy or clear the
    // lines without racing a writer.
    std::mutex& lock() { return mutex_; }
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // Copies the text, because the payload is only a view that ends with the call.
        lines.push_back({FromSpdlog(msg.level), std::string(msg.payload.begin(), msg.payload.end())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : m_sink(std::make_shared<Sink>()) {
    m_sink->set_level(spdlog::level::trace);
    Logger().sinks().push_back(m_sink);
}

LogCapture::~LogCapture() {
    auto& sinks = Logger().sinks();
    // Removes by pointer, so other captures alive at the same time keep recording.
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
    // Compares whole lines: after "StartGame" and "EndGame", searching for "EndGame" gives 1 and
    // searching for "End" gives -1.
    auto it = std::find(t.begin(), t.end(), text);
    return it == t.end() ? -1 : static_cast<int>(it - t.begin());
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(m_sink->lock());
    m_sink->lines.clear();
}

}  // namespace engine
