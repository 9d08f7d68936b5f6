#pragma once
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The game's log, on spdlog. Lines the game writes ("StartGame", "EndGame",
// "---END LOADING-", ...) go through here so tests can capture them.
class Log {
public:
    static spdlog::logger& logger();

    template <class... Args> static void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        logger().info(fmt, std::forward<Args>(args)...);
    }
    template <class... Args> static void Warning(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        logger().warn(fmt, std::forward<Args>(args)...);
    }
    template <class... Args> static void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        logger().error(fmt, std::forward<Args>(args)...);
    }
    template <class... Args> static void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        logger().debug(fmt, std::forward<Args>(args)...);
    }
    static void Info(const std::string& line) { logger().info("{}", line); }
    static void Warning(const std::string& line) { logger().warn("{}", line); }
    static void Error(const std::string& line) { logger().error("{}", line); }

    // Console output on or off (tests keep the console quiet).
    static void SetConsoleLevel(spdlog::level::level_enum level);
};

struct LogLine {
    spdlog::level::level_enum level;
    std::string text;
};

// Records every line logged while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    bool Contains(const std::string& text) const;
    // Index of the first line equal to text, or -1.
    int IndexOf(const std::string& text) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> m_sink;
};

}  // namespace engine
