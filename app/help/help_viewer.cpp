// SPDX-License-Identifier: GPL-3.0-or-later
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
    const auto topic = file != nullptr ? file->topicForContext(context) : std::nullopt;
    // An intact file that does not map the number shows nothing, like a missing file; a file
    // that cannot be read says so in the help window.
    if (file != nullptr && !topic && file->hasContextMap()) {
        return false;
    }
    const bool readable = topic && file->read(*topic);
    if (window_ == nullptr) {
        window_ = std::make_unique<HelpWindow>();
    }
    if (readable) {
        window_->browser().showTopic(std::move(file), *topic);
    } else {
        window_->browser().showUnreadable(QString::fromStdString(path->filename().string()));
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return readable;
}

} // namespace orvalin
