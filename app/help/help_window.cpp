// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_window.h"

#include "app/help/help_file.h"
#include "help_image_handler.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvalin {

namespace {

constexpr auto kScheme = "chm";

QUrl topicUrl(const std::string& topic) {
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setPath(QString::fromStdString(topic));
    return url;
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Links to the outside world are not followed from inside the help file.
    setOpenExternalLinks(false);
    // Comfortable reading: a larger text than the desktop's small default and room around it.
    QFont text = font();
    text.setPointSizeF(11);
    setFont(text);
    document()->setDocumentMargin(18);
    // Pictures come from the help file only.
    document()->documentLayout()->registerHandler(QTextFormat::ImageObject,
                                                  new HelpImageHandler(this));
}

HelpBrowser::~HelpBrowser() = default;

void HelpBrowser::showTopic(std::unique_ptr<HelpFile> file, const std::string& topic) {
    file_ = std::move(file);
    clearHistory();
    setSource(topicUrl(topic));
}

void HelpBrowser::showUnreadable(const QString& name) {
    file_.reset();
    clearHistory();
    setHtml(tr("<html><head><title>Orvalin Help</title></head><body>"
               "<h3>The help cannot be shown</h3>"
               "<p>The help file <b>%1</b> is damaged or is not a help file.</p>"
               "<p>Delete it and start Orvalin again: a fresh copy is written at start-up.</p>"
               "</body></html>")
                .arg(name.toHtmlEscaped()));
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Never a null answer: the document would then read the address from disk by itself.
    const auto nothing = [type]() -> QVariant {
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
            return QString(QLatin1String(""));
        return QByteArray("");
    };
    if (file_ == nullptr || name.scheme() != QLatin1String(kScheme)) {
        return nothing();
    }
    const auto bytes = file_->read(name.path().toStdString());
    if (!bytes) {
        return nothing();
    }
    QByteArray content(reinterpret_cast<const char*>(bytes->data()),
                       static_cast<qsizetype>(bytes->size()));
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) {
        return QString::fromUtf8(content);
    }
    return content;
}

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new HelpBrowser(this)),
      back_(new QPushButton(tr("Back"), this)), home_(new QPushButton(tr("Contents"), this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Orvalin Help"));
    resize(760, 600);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(home_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    back_->setEnabled(false);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(home_, &QPushButton::clicked, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::showPageTitle);
}

void HelpWindow::showPageTitle() {
    // The title bar names the page shown, so the user sees where the links have led; the main
    // page is titled like the window itself.
    const QString window = QStringLiteral("Orvalin Help");
    const QString page = browser_->documentTitle().trimmed();
    setWindowTitle(page.isEmpty() || page == window ? window
                                                    : page + QStringLiteral(" - ") + window);
}

} // namespace orvalin
