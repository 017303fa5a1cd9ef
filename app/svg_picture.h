#pragma once

#include <QSvgRenderer>
#include <QWidget>

namespace orvalin {

/// A widget that paints one SVG picture at exactly its own size. A left-button click on it
/// emits clicked().
class SvgPicture : public QWidget {
    Q_OBJECT
  public:
    SvgPicture(const QString& resource, QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QSvgRenderer renderer_;
};

} // namespace orvalin
