#include "help_viewer.h"

#include "app/help/help_file.h"
#include "help_window.h"

namespace orvalin {

HelpViewer::HelpViewer() = default;
HelpViewer::~HelpViewer() = default;

bool HelpViewer::showContext(const std::filesystem::path& folder, const std::string& fileName,
                             std::uint32_t context) {
    const auto path = findFileIgnoringCase(folder, fileName);
    if (!path) {
        return false;
    }
    auto file = HelpFile::open(*path);
    if (file == nullptr) {
        return false;
    }
    const auto topic = file->topicForContext(context);
    if (!topic) {
        return false;
    }
    if (window_ == nullptr) {
        window_ = std::make_unique<HelpWindow>();
    }
    window_->browser().showTopic(std::move(file), *topic);
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

} // namespace orvalin
