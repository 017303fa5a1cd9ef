// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace orvalin {

class HelpWindow;

/// The program's help system: opens a context number of the help file in the data folder,
/// found without regard to case, through the file's own context map, and shows the topic in
/// the help window. A missing file or an unmapped number shows nothing; a file that is damaged
/// or not a help file shows a short text saying so in the help window.
class HelpViewer {
  public:
    HelpViewer();
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    /// Opens `context` of the file named `fileName` ("Orvalin.chm") in `folder`. Returns
    /// whether a topic is shown (false also when the window shows that the file is damaged).
    bool showContext(const std::filesystem::path& folder, const std::string& fileName,
                     std::uint32_t context);

    /// The help window, created on first use (null before).
    HelpWindow* window() const { return window_.get(); }

  private:
    std::unique_ptr<HelpWindow> window_;
};

} // namespace orvalin
