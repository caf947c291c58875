#pragma once
// Small helpers shared by the save-data tests: a scratch folder, whole-file access, hex bytes, and
// the save service running in a headless engine.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/AtomicFileWriter.h"
#include "core/save/FileReader.h"
#include "core/save/PlayerDataManagerScript.h"
#include "engine/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Scene.h"

namespace save_test {

using Bytes = std::vector<uint8_t>;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tp-save-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

inline Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The temporary files a writer left in `dir` ("PDATA.bin.tmp-..."), which should be none.
inline std::vector<std::string> TempFilesIn(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.find(".tmp") != std::string::npos) out.push_back(name);
    }
    return out;
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// "84 a9 53" or "84a953" to bytes.
inline Bytes Hex(std::string_view text) {
    Bytes out;
    int high = -1;
    for (char c : text) {
        int v = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

// A raw string key as the game writes it: 0xa0 + length, then the bytes.
inline Bytes Key(std::string_view name) {
    Bytes out;
    out.reserve(name.size() + 1);
    out.push_back(static_cast<uint8_t>(0xa0 + name.size()));
    for (char c : name) out.push_back(static_cast<uint8_t>(c));
    return out;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A file writer that fails at the step the test chooses, the way a full disk or a lost permission
// would; the step can be changed while the service holds the writer.
class FailingWriter : public AtomicFileWriter {
  public:
    enum class Step { None, WriteTemp, Replace };
    explicit FailingWriter(std::shared_ptr<Step> failAt) : failAt_(std::move(failAt)) {}

  protected:
    bool WriteTemp(int fd, std::span<const uint8_t> bytes) override {
        if (*failAt_ == Step::WriteTemp) {
            // The disk filled up half way: part of the bytes are there, and the write reports failure.
            AtomicFileWriter::WriteTemp(fd, bytes.first(bytes.size() / 2));
            return false;
        }
        return AtomicFileWriter::WriteTemp(fd, bytes);
    }
    bool Replace(const std::string& tempPath, const std::string& path) override {
        if (*failAt_ == Step::Replace) return false;
        return AtomicFileWriter::Replace(tempPath, path);
    }

  private:
    std::shared_ptr<Step> failAt_;
};

// A file reader whose open or read fails with the errno the test chooses (0: the real call), the way
// a lost permission, a failing disk or too many open files would, even for a test run as root.
class FailingReader : public FileReader {
  public:
    FailingReader(int openError, int readError) : openError_(openError), readError_(readError) {}

  protected:
    int Open(const char* path, int flags) override {
        if (openError_ == 0) return FileReader::Open(path, flags);
        errno = openError_;
        return -1;
    }
    ssize_t ReadSome(int fd, void* buffer, size_t size) override {
        if (readError_ == 0) return FileReader::ReadSome(fd, buffer, size);
        errno = readError_;
        return -1;
    }

  private:
    int openError_, readError_;
};

// The save service in a running headless engine whose data folder is `dir`, as the title scene
// creates it. `beforeAwake` runs on the new service before it wakes (and so before it loads).
class ServiceRun {
  public:
    explicit ServiceRun(const std::string& dir,
                        std::function<void(PlayerDataManagerScript&)> beforeAwake = nullptr)
        : platform_({640, 1136}, dir), app_(std::make_unique<engine::App>(platform_)) {
        app_->engine().scenes.Register("T", [beforeAwake](engine::Scene& s) {
            auto& svc = s.CreateObject("Svc").AddComponent<PlayerDataManagerScript>();
            if (beforeAwake) beforeAwake(svc);
        });
        app_->engine().scenes.LoadSceneNow("T");
    }

    PlayerDataManagerScript& Service() { return *PlayerDataManagerScript::Instance(); }
    engine::App& app() { return *app_; }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) app_->RunFrame(engine::App::kHeadlessFrameTicks);
    }

  private:
    engine::HeadlessPlatform platform_;
    std::unique_ptr<engine::App> app_;
};

}  // namespace save_test
