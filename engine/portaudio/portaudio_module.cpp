#include "engine/portaudio/portaudio_module.h"

#include <dlfcn.h>
#include <string>
#include <system_error>

namespace orvalin {

namespace {

/// Stands in for a stream whose module could not be loaded.
class UnavailableAudioStream final : public AudioStream {
  public:
    explicit UnavailableAudioStream(std::string reason) : reason_(std::move(reason)) {}
    bool prepare() override { return false; }
    bool start(StreamRenderer& /*renderer*/) override { return false; }
    void halt() override {}
    void stop() override {}
    bool isRunning() const override { return false; }
    double now() const override { return 0; }
    const std::string& lastError() const override { return reason_; }

  private:
    std::string reason_;
};

} // namespace

std::vector<std::filesystem::path> portAudioModuleFolders() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path bin = program.parent_path();
    return {bin, bin.parent_path() / "lib" / "orvalin"};
}

std::unique_ptr<AudioStream>
loadPortAudioStream(const std::vector<std::filesystem::path>& folders) {
    std::string reason = std::string(kPortAudioModuleName) + " was not found";
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path file = folder / kPortAudioModuleName;
        if (!std::filesystem::exists(file))
            continue;
        // Never closed: the stream's code lives in the module.
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            reason = dlerror();
            break;
        }
        auto* create =
            reinterpret_cast<AudioStream* (*)()>(dlsym(module, "orvalinCreatePortAudioStream"));
        if (create == nullptr) {
            reason = file.string() + " has no stream";
            break;
        }
        return std::unique_ptr<AudioStream>(create());
    }
    return std::make_unique<UnavailableAudioStream>("cannot load PortAudio: " + reason);
}

} // namespace orvalin
