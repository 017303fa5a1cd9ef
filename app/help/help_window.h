// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <memory>

class QPushButton;

namespace orvalin {

class HelpFile;

/// Shows the pages of a compiled help file. Links inside the file (pages, pictures, style
/// sheets) are read from the file itself; nothing is fetched from anywhere else, not even a
/// local file a page names (a pipe there would freeze the program, a device fill its memory).
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    ~HelpBrowser() override;

    /// Shows `topic` ("/index.html") of `file`; the browser keeps the file open.
    void showTopic(std::unique_ptr<HelpFile> file, const std::string& topic);
    /// Shows a short text saying that the help file `name` cannot be read.
    void showUnreadable(const QString& name);
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    std::unique_ptr<HelpFile> file_;
};

/// The help window: the page, with Back and Contents buttons above it.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    HelpBrowser& browser() { return *browser_; }

  private:
    void showPageTitle();

    HelpBrowser* browser_;
    QPushButton* back_;
    QPushButton* home_;
};

} // namespace orvalin
