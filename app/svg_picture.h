// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSvgRenderer>
#include <QWidget>
#include <memory>

namespace orvalin {

/// A widget that paints one SVG picture at `size`, the picture's own size. The picture is
/// read when it is first painted, so a window that stays hidden never reads it. A left-button
/// click on it emits clicked().
class SvgPicture : public QWidget {
    Q_OBJECT
  public:
    SvgPicture(const QString& resource, QSize size, QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString resource_;
    std::unique_ptr<QSvgRenderer> renderer_;
};

} // namespace orvalin
